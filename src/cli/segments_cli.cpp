/*
 * Implements the segments, segment and export commands, and the loadSegmentedSample helper that
 * other commands share. Each command loads the sample file and the segment file beside it through
 * loadSample. The segment command either finds pauses in a decoded recording or pairs a TextGrid
 * tier with the words, then prints the proposed spans; with --write it changes only the segment
 * file, through writeSegments. Before writing, it checks that any stored recording path matches
 * the recording it was given. Export hands the loaded sample to exportInterchange and writes the
 * resulting bytes to `out`.
 */
#include "cli/segments_cli.h"

#include "cli/command_options.h"
#include "cli/usage.h"

#include "app/audio/recording.h"
#include "app/audio/segments.h"
#include "core/cp1252.h"
#include "core/file_util.h"
#include "kt/interchange.h"
#include "kt/sample_file.h"
#include "kt/segment_file.h"
#include "kt/textgrid.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <ostream>
#include <span>

namespace quenlith {

namespace {

// Exit status for wrong arguments and for every failure after them.
constexpr int kFailed = 2;

// Parses a segment command's arguments; false, with the reason on `err`, when they are wrong.
// --help prints the usage and ends the command with `status` 0.
bool parse(const std::vector<std::string>& args, std::span<const CommandOption> options,
           CommandLine* out, std::ostream& usageOut, std::ostream& err, int* status) {
    // `status` is set to failure before any check, so every false return except --help gives exit
    // status 2, and callers return `status` whenever this returns false.
    std::string error;
    auto parsed = parseCommandLine(args, options, &error);
    *status = kFailed;
    if (!parsed) {
        err << "quenlith-cli: " << error << "\nTry 'quenlith-cli --help'.\n";
        return false;
    }
    if (parsed->help) {
        usageOut << kUsage;
        *status = 0;
        return false;
    }
    // Exactly one sample file is required; every caller then relies on parsed.files[0].
    if (parsed->files.size() != 1) {
        err << "quenlith-cli: name one sample file (FILE.qen)\n";
        return false;
    }
    *out = std::move(*parsed);
    return true;
}

// Milliseconds as seconds with three decimals, the remainder padded with zeros, e.g. 61005 gives
// "61.005".
std::string seconds(long long ms) {
    std::string fraction = std::to_string(ms % 1000);
    fraction.insert(0, 3 - fraction.size(), '0');
    return std::to_string(ms / 1000) + "." + fraction;
}

// `number` is the word's 1-based number, as the commands print it.
void printLine(std::ostream& out, int number, const std::string& gloss, const Segment& span) {
    out << number << '\t' << utf8From1252(gloss) << '\t' << seconds(span.startMs) << '\t'
        << seconds(span.endMs) << '\n';
}

// The sample and its segment file, read whole; a segment file that cannot be read is an error.
// With `codes`, a word's code is shown as the code table names it; `looksSpanish` tells
// whether a Target holds a sound only Spanish uses.
bool loadSample(const std::string& path, SampleDocument* sample, std::ostream& err,
                const CodeTable& codes = {}, bool* looksSpanish = nullptr) {
    std::string reason;
    // The read is capped at kMaxSampleFileBytes, so an oversized file fails with a reason instead
    // of being loaded.
    const auto bytes = readWholeFile(path, &reason, kMaxSampleFileBytes);
    if (!bytes) {
        err << "quenlith-cli: " << path << ": " << reason << '\n';
        return false;
    }
    const auto file = readSampleFile(*bytes);
    if (!file) {
        err << "quenlith-cli: " << path << ", line " << file.error().line << ": "
            << file.error().message << '\n';
        return false;
    }
    loadSampleInto(*sample, file.value(), codes);
    if (looksSpanish) *looksSpanish = file->looksSpanish;
    // Stored as an absolute path so it does not depend on the working directory.
    sample->samplePath = std::filesystem::absolute(path).string();

    const std::string segmentPath = segmentPathFor(path);
    // A missing segment file is not an error, and the sample then loads with no segments. A folder
    // of that name is not treated as absent; it goes on to readWholeFile, whose reason is
    // reported.
    if (!fileExists(segmentPath) && !folderExists(segmentPath)) return true;
    const auto segmentBytes = readWholeFile(segmentPath, &reason, kMaxSegmentFileBytes);
    if (!segmentBytes) {
        err << "quenlith-cli: " << segmentPath << ": " << reason << '\n';
        return false;
    }
    const auto segments = readSegmentFile(*segmentBytes);
    if (!segments) {
        err << "quenlith-cli: " << segmentPath << ", line " << segments.error().line << ": "
            << segments.error().message << '\n';
        return false;
    }
    // A segment line whose gloss does not match its word is dropped with a warning, and loading
    // still succeeds.
    for (const SegmentLine& line : applySegmentFile(*sample, segments.value()))
        err << "quenlith-cli: " << segmentPath << ": word " << line.number << " is not "
            << utf8From1252(line.gloss) << "; its segment is left out\n";
    return true;
}

// Stores the sample's segments in its segment file; the sample file is not written, so its
// words keep the numbers they have.
bool writeSegments(const std::string& samplePath, const SampleDocument& sample,
                   std::ostream& err) {
    std::string error;
    const std::string segmentPath = segmentPathFor(samplePath);
    // The bytes are checked before anything touches the disk, and the atomic write leaves the old
    // segment file in place on failure.
    const auto bytes =
        checkedSegmentFile(segmentFileFrom(sample, SegmentNumbers::AsRead), &error);
    if (!bytes || !writeFileAtomically(segmentPath, *bytes, &error)) {
        err << "quenlith-cli: " << segmentPath << ": " << error << '\n';
        return false;
    }
    return true;
}

// A label from outside for a message: control characters (an escape sequence for the
// terminal, a line break) show as '?'.
std::string printable(std::string text) {
    // Only bytes below 0x20 and DEL are replaced, while bytes from 0x80 up are kept, e.g. "a\nb"
    // becomes "a?b".
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return text;
}

// A span as "start-end s", e.g. {1500, 2250} gives "1.500-2.250 s".
std::string seconds(const Segment& span) {
    return seconds(span.startMs) + "-" + seconds(span.endMs) + " s";
}

int segmentFromTextGrid(const CommandLine& parsed, std::ostream& out, std::ostream& err) {
    // These options belong to pause-based segmenting and are refused with a TextGrid, rather than
    // being silently ignored.
    for (const char* option : {"--from", "--min-pause", "--min-speech"}) {
        if (parsed.values.count(option)) {
            err << "quenlith-cli: " << option << " is not taken with --textgrid\n";
            return kFailed;
        }
    }
    // at() cannot throw here, because the caller only comes here when --textgrid is present.
    const std::string& gridPath = parsed.values.at("--textgrid");
    std::string reason;
    const auto bytes = readWholeFile(gridPath, &reason, kMaxTextGridFileBytes);
    if (!bytes) {
        err << "quenlith-cli: " << gridPath << ": " << reason << '\n';
        return kFailed;
    }
    const auto grid = readTextGrid(*bytes);
    if (!grid) {
        err << "quenlith-cli: " << gridPath;
        // A line of 0 means the error has no line, so none is printed.
        if (grid.error().line > 0) err << ", line " << grid.error().line;
        err << ": " << grid.error().message << '\n';
        return kFailed;
    }
    // Without --tier the first tier in the grid is taken; with --tier, the first tier whose name
    // matches exactly.
    const TextGridTier* tier = nullptr;
    const auto name = parsed.values.find("--tier");
    for (const TextGridTier& candidate : grid->tiers) {
        if (name == parsed.values.end() || candidate.name == name->second) {
            tier = &candidate;
            break;
        }
    }
    if (!tier) {
        err << "quenlith-cli: " << gridPath << " has no interval tier";
        // When a name was given, every tier name is listed to help choose; a grid with no tiers
        // gets neither the list nor the closing parenthesis.
        if (name != parsed.values.end()) {
            err << " named " << printable(name->second);
            for (std::size_t i = 0; i < grid->tiers.size(); ++i)
                err << (i == 0 ? " (its interval tiers: " : ", ") << printable(grid->tiers[i].name);
            if (!grid->tiers.empty()) err << ')';
        }
        err << '\n';
        return kFailed;
    }

    SampleDocument sample;
    // The sample is loaded only after the grid and tier are known to be usable, so grid errors are
    // reported first.
    if (!loadSample(parsed.files[0], &sample, err)) return kFailed;
    // The segments belong to a recording: the sample's own, or the one --audio names.
    if (const auto audio = parsed.values.find("--audio"); audio != parsed.values.end()) {
        // Normalised to an absolute path so it compares with the stored recording path in the same
        // form.
        const std::string recording =
            std::filesystem::absolute(audio->second).lexically_normal().string();
        // A sample with no recording yet takes the one named; a different stored recording is
        // refused, so segments of two recordings never mix.
        if (!sample.recordingPath.empty() && sample.recordingPath != recording) {
            err << "quenlith-cli: " << segmentPathFor(parsed.files[0])
                << " holds segments of the recording " << sample.recordingPath << ", not of "
                << recording << '\n';
            return kFailed;
        }
        sample.recordingPath = recording;
    } else if (parsed.has("--write") && sample.recordingPath.empty()) {
        err << "quenlith-cli: " << parsed.files[0]
            << " has no recording yet: name the one the TextGrid belongs to with --audio "
               "REC.wav|REC.mp3\n";
        return kFailed;
    }
    const TextGridPairing pairing = pairTierWithWords(sample, *tier);
    // Intervals that pair with no word are reported and skipped, and they do not fail the command.
    for (const TextGridInterval& interval : pairing.unmatched)
        err << "quenlith-cli: " << gridPath << ": \"" << printable(interval.text) << "\" at "
            << seconds(Segment{interval.startMs, interval.endMs})
            << " pairs with no word; it is left out\n";
    // No pair at all is a failure even without --write, since there is nothing to show.
    if (pairing.paired.empty()) {
        err << "quenlith-cli: no interval of the tier \"" << printable(tier->name)
            << "\" pairs with a word of " << parsed.files[0] << "; nothing is written\n";
        return kFailed;
    }
    // Pair indexes are 0-based word indexes, printed as 1-based numbers.
    for (const auto& [index, span] : pairing.paired)
        printLine(out, index + 1, sample.entries[static_cast<std::size_t>(index)].gloss, span);
    if (!parsed.has("--write")) return 0;

    // A word the TextGrid does not name keeps its segment, unless it now overlaps one taken
    // from the TextGrid.
    for (const ClearedSegment& cleared : applyPairing(sample, pairing))
        err << "quenlith-cli: word " << cleared.index + 1 << "'s segment ("
            << seconds(cleared.segment) << ") overlaps word " << cleared.overlapped + 1
            << "'s from the TextGrid; it is cleared\n";
    // Only the segment file is written, so the sample file and its word numbers stay as they were.
    return writeSegments(parsed.files[0], sample, err) ? 0 : kFailed;
}

} // namespace

int runInterchangeExport(const std::string& samplePath, const InterchangeOptions& options,
                         RecordingDecoder& decoder, std::ostream& out, std::ostream& err) {
    SampleDocument sample;
    bool looksSpanish = false;
    // The code table is passed so codes show by their table names, and `looksSpanish` is filled
    // for the language guess.
    if (!loadSample(samplePath, &sample, err, options.codes, &looksSpanish)) return kFailed;
    InterchangeRequest request;
    request.format = options.format;
    request.documentPath = options.outputPath;
    // An explicit language wins; otherwise Spanish is chosen when a Target holds a Spanish-only
    // sound.
    request.spanish = options.spanish.value_or(looksSpanish);
    request.dateTime = options.dateTime;
    // Only a TextGrid spans the recording; the others hold the segments alone.
    if (options.format == InterchangeFormat::TextGrid && !sample.recordingPath.empty()) {
        std::string error;
        if (const auto envelope = analyseRecording(decoder, sample.recordingPath, {}, &error))
            request.lengthMs = envelope->lengthMs();
        else {
            while (!error.empty() && (error.back() == '.' || error.back() == ' ')) error.pop_back();
            err << "quenlith-cli: " << sample.recordingPath << ": " << error
                << "; the TextGrid ends where the last segment does\n";
        }
    }
    const InterchangeExport exported = exportInterchange(sample, request);
    for (const std::string& note : exported.notes)
        err << "quenlith-cli: " << note << '\n';
    // A refusal means no bytes go to `out` and the status is 2. The hint about setting segments is
    // left out for CHAT, which holds no segments.
    if (!exported.refusal.empty()) {
        err << "quenlith-cli: " << samplePath << ": " << exported.refusal;
        if (options.format != InterchangeFormat::Chat)
            err << " (set them with F9 or quenlith-cli segment)";
        err << "; nothing is written\n";
        return kFailed;
    }
    out << exported.bytes;
    return 0;
}

// Lists the stored segments; --kt is accepted like the other commands.
int runSegmentsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    constexpr CommandOption kOptions[] = {{"--kt", true}};
    CommandLine parsed;
    if (int status = 0; !parse(args, kOptions, &parsed, out, err, &status)) return status;
    SampleDocument sample;
    if (!loadSample(parsed.files[0], &sample, err)) return kFailed;
    int number = 0;
    // Every word from index 0 to lastIndex is counted, so a word without a segment still takes its
    // number, and the numbers printed match the word positions.
    for (int i = 0; i <= sample.lastIndex; ++i) {
        const WordEntry& word = sample.entries[static_cast<std::size_t>(i)];
        ++number;
        if (word.segment) printLine(out, number, word.gloss, *word.segment);
    }
    return 0;
}

int runSegmentCommand(const std::vector<std::string>& args, RecordingDecoder& decoder,
                      std::ostream& out, std::ostream& err) {
    constexpr CommandOption kOptions[] = {
        {"--kt", true},        {"--audio", true},    {"--from", true}, {"--min-pause", true},
        {"--min-speech", true}, {"--textgrid", true}, {"--tier", true}, {"--write", false}};
    CommandLine parsed;
    if (int status = 0; !parse(args, kOptions, &parsed, out, err, &status)) return status;
    // --textgrid takes precedence and selects the TextGrid route, which checks its own options.
    if (parsed.values.count("--textgrid")) return segmentFromTextGrid(parsed, out, err);
    if (parsed.values.count("--tier")) {
        err << "quenlith-cli: --tier names a tier of the TextGrid given with --textgrid\n";
        return kFailed;
    }
    const auto audio = parsed.values.find("--audio");
    if (audio == parsed.values.end()) {
        err << "quenlith-cli: segment needs the recording (--audio REC.wav|REC.mp3) or a "
               "TextGrid (--textgrid GRID.TextGrid)\n";
        return kFailed;
    }
    PauseSettings settings;
    // Each pause setting must be a whole number of at least 10 ms, e.g. --min-pause 5 is refused;
    // an option that is not given keeps PauseSettings' default.
    for (auto [option, value] : {std::pair{"--min-pause", &settings.minPauseMs},
                                 std::pair{"--min-speech", &settings.minSpeechMs}}) {
        if (const auto it = parsed.values.find(option); it != parsed.values.end()) {
            const auto ms = wholeNumber(it->second);
            if (!ms || *ms < 10) {
                err << "quenlith-cli: " << option << " takes milliseconds (10 or more), not "
                    << it->second << '\n';
                return kFailed;
            }
            *value = *ms;
        }
    }

    SampleDocument sample;
    if (!loadSample(parsed.files[0], &sample, err)) return kFailed;
    int from = 1;
    if (const auto it = parsed.values.find("--from"); it != parsed.values.end()) {
        const auto n = wholeNumber(it->second);
        // --from must name an existing word, from 1 to the sample's word count.
        if (!n || *n < 1 || *n > sample.count()) {
            err << "quenlith-cli: --from takes a word number from 1 to " << sample.count()
                << ", not " << it->second << '\n';
            return kFailed;
        }
        from = *n;
    }
    const std::string recording =
        std::filesystem::absolute(audio->second).lexically_normal().string();
    // A recording mismatch matters only when some word already has a segment, so a sample without
    // segments can take a new recording.
    bool anySegment = false;
    for (int i = 0; i <= sample.lastIndex; ++i)
        anySegment = anySegment || sample.entries[static_cast<std::size_t>(i)].segment.has_value();
    if (anySegment && !sample.recordingPath.empty() && sample.recordingPath != recording) {
        err << "quenlith-cli: " << segmentPathFor(parsed.files[0])
            << " holds segments of the recording " << sample.recordingPath << ", not of "
            << recording << '\n';
        return kFailed;
    }

    std::string error;
    // The recording is decoded before anything is proposed, and a decode failure names the path as
    // the user typed it.
    const auto envelope = analyseRecording(decoder, recording, {}, &error);
    if (!envelope) {
        err << "quenlith-cli: " << audio->second << ": " << error << '\n';
        return kFailed;
    }
    const SegmentAssignment proposal =
        assignStretches(sample, from - 1, findSpeech(*envelope, settings));
    for (const auto& [index, span] : proposal)
        printLine(out, index + 1, sample.entries[static_cast<std::size_t>(index)].gloss, span);

    if (!parsed.has("--write")) return 0;
    // The proposed spans replace those words' segments, and the recording path is stored with them
    // so later runs can check it.
    for (const auto& [index, span] : proposal)
        sample.entries[static_cast<std::size_t>(index)].segment = span;
    sample.recordingPath = recording;
    return writeSegments(parsed.files[0], sample, err) ? 0 : kFailed;
}

} // namespace quenlith

namespace quenlith {

bool loadSegmentedSample(const std::string& path, SampleDocument* sample, std::ostream& err) {
    // Loads the sample with no code table and no language flag, for the speech commands.
    return loadSample(path, sample, err);
}

} // namespace quenlith
