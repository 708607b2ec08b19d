/*
 * Runs the refine-segments command, which parses --words and --dry-run, loads the sample with the
 * segment file beside it, and decodes the recording only when some stretch of words is up for
 * refining. It then takes the moved boundaries from refineSegments, prints them, and stores them
 * unless nothing moved or --dry-run is given. Words that refineSegments leaves alone come back as
 * notes and go to `err`, and the changed segments go to `out`.
 */
#include "cli/refine_cli.h"

#include "app/speech/draft_transcription.h"
#include "app/speech/segment_refiner.h"
#include "cli/command_options.h"
#include "cli/segments_cli.h"
#include "cli/speech_recording.h"
#include "core/cp1252.h"
#include "core/file_util.h"
#include "kt/segment_file.h"

#include <optional>
#include <ostream>

namespace quenlith {

namespace {

// Exit status for every failure here, the same value the usage errors return.
constexpr int kFailed = 2;

constexpr const char* kRefineUsage =
    "Usage: quenlith-cli refine-segments [--words N-M] [--dry-run] FILE.qen\n"
    "Where words follow each other without a pause (a gap under 250 ms between their\n"
    "segments), moves the boundaries between their segments to where the speech engine\n"
    "(CMU PocketSphinx, US English model) hears one word end and the next begin, by\n"
    "aligning the words' Targets to the recording. A stretch of words keeps its first\n"
    "start and its last end; no segment becomes empty or overlaps another. Prints one\n"
    "line per word whose segment moves: number, gloss, old start, old end, new start,\n"
    "new end (seconds), separated by tabs, and stores the segments in FILE.qseg.\n"
    "Words left as they were (a Target the model cannot say, a stretch it cannot\n"
    "align) are named on standard error.\n"
    "  --words N-M   only the words numbered N to M (N alone: that word)\n"
    "  --dry-run     print the changes without storing them\n";

int usageError(std::ostream& err, const std::string& message) {
    return speechUsageError(err, "refine-segments", message);
}

// Formats milliseconds as seconds with three decimals by left-padding the remainder with zeros,
// e.g. 1234 gives "1.234" and 5 gives "0.005".
std::string seconds(long long ms) {
    std::string fraction = std::to_string(ms % 1000);
    fraction.insert(0, 3 - fraction.size(), '0');
    return std::to_string(ms / 1000) + "." + fraction;
}

} // namespace

int runRefineSegmentsCommand(const std::vector<std::string>& args, RecordingDecoder& decoder,
                             const std::string& modelFolder, std::ostream& out,
                             std::ostream& err) {
    RefineOptions options;
    options.modelFolder = modelFolder;
    // Only --words takes a value; --dry-run is a plain switch.
    static constexpr CommandOption kOptions[] = {{"--dry-run"}, {"--words", true}};
    std::string error;
    const auto parsed = parseCommandLine(args, kOptions, &error);
    if (!parsed) return usageError(err, error);
    if (parsed->help) {
        out << kRefineUsage;
        return 0;
    }
    const bool dryRun = parsed->has("--dry-run");
    // speechCommandWords writes its own message to `err`, so a failure here only needs the exit
    // status.
    const auto words = speechCommandWords(*parsed, "refine-segments", err);
    if (!words) return kFailed;
    options.firstNumber = words->firstNumber;
    options.lastNumber = words->lastNumber;
    const std::string& file = words->file;

    SampleDocument sample;
    if (!loadSegmentedSample(file, &sample, err)) return kFailed;
    std::vector<std::int16_t> audio;
    // The recording is decoded only when at least one stretch would be refined, so a sample with
    // nothing to refine needs no recording, model or speech library, and refineSegments then gets
    // an empty `audio`.
    if (!stretchesToRefine(sample, options, nullptr).empty()) {
        if (!recordingForSpeech(sample, file, decoder, modelFolder, &audio, err)) return kFailed;
    }
    RefineResult result;
    if (!refineSegments(sample, audio, options, &result, &error)) {
        err << "quenlith-cli: " << error << '\n';
        return kFailed;
    }
    // Notes and glosses are held as Windows-1252 and converted to UTF-8 for the terminal.
    for (const RefineNote& note : result.notes)
        err << "quenlith-cli: " << utf8From1252(noteText(sample, note)) << '\n';
    for (const SegmentChange& change : result.changes)
        out << change.number << '\t' << utf8From1252(change.gloss) << '\t'
            << seconds(change.before.startMs) << '\t' << seconds(change.before.endMs) << '\t'
            << seconds(change.after.startMs) << '\t' << seconds(change.after.endMs) << '\n';
    // With --dry-run or no change at all, the segment file is left exactly as it was.
    if (dryRun || result.changes.empty()) return 0;
    // The changes go into the in-memory sample first, because the segment file is rebuilt from the
    // whole sample; SegmentNumbers::AsRead keeps the word numbers the file was read with.
    applySegmentChanges(sample, result.changes);
    const std::string segmentPath = segmentPathFor(file);
    const auto bytes = checkedSegmentFile(segmentFileFrom(sample, SegmentNumbers::AsRead), &error);
    // A failed check or a failed atomic write both report against the segment file's path, not the
    // sample's.
    if (!bytes || !writeFileAtomically(segmentPath, *bytes, &error)) {
        err << "quenlith-cli: " << segmentPath << ": " << error << '\n';
        return kFailed;
    }
    return 0;
}

} // namespace quenlith
