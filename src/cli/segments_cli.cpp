#include "cli/segments_cli.h"

#include "app/audio/recording.h"
#include "app/audio/segments.h"
#include "core/cp1252.h"
#include "core/file_util.h"
#include "kt/sample_file.h"
#include "kt/segment_file.h"

#include <filesystem>
#include <map>
#include <ostream>
#include <set>

namespace quenlith {

namespace {

constexpr int kFailed = 2;

struct CommandLine {
    std::map<std::string, std::string> values;
    std::set<std::string> flags;
    std::vector<std::string> files;
};

bool parse(const std::vector<std::string>& args, const std::set<std::string>& withValue,
           const std::set<std::string>& flags, CommandLine* out, std::ostream& err) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--") { // what follows names files, even when it starts with -
            out->files.insert(out->files.end(), args.begin() + static_cast<long>(i) + 1,
                              args.end());
            break;
        }
        if (withValue.count(arg)) {
            if (i + 1 == args.size()) {
                err << "quenlith-cli: " << arg << " needs a value\n";
                return false;
            }
            out->values[arg] = args[++i];
        } else if (flags.count(arg)) {
            out->flags.insert(arg);
        } else if (arg.size() > 1 && arg[0] == '-') {
            err << "quenlith-cli: unknown option " << arg << "\nTry 'quenlith-cli --help'.\n";
            return false;
        } else {
            out->files.push_back(arg);
        }
    }
    if (out->files.size() != 1) {
        err << "quenlith-cli: name one sample file (FILE.qen)\n";
        return false;
    }
    return true;
}

std::string seconds(long long ms) {
    std::string fraction = std::to_string(ms % 1000);
    fraction.insert(0, 3 - fraction.size(), '0');
    return std::to_string(ms / 1000) + "." + fraction;
}

void printLine(std::ostream& out, int number, const std::string& gloss, const Segment& span) {
    out << number << '\t' << utf8From1252(gloss) << '\t' << seconds(span.startMs) << '\t'
        << seconds(span.endMs) << '\n';
}

// The sample and its segment file, read whole; a segment file that cannot be read is an error.
bool loadSample(const std::string& path, SampleDocument* sample, std::ostream& err) {
    std::string reason;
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
    loadSampleInto(*sample, file.value(), {});
    sample->samplePath = std::filesystem::absolute(path).string();

    const std::string segmentPath = segmentPathFor(path);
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
    for (const SegmentLine& line : applySegmentFile(*sample, segments.value()))
        err << "quenlith-cli: " << segmentPath << ": word " << line.number << " is not "
            << utf8From1252(line.gloss) << "; its segment is left out\n";
    return true;
}

std::optional<int> wholeNumber(const std::string& text) {
    if (text.empty() || text.size() > 9 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoi(text);
}

} // namespace

int runSegmentsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CommandLine parsed;
    if (!parse(args, {"--kt"}, {}, &parsed, err)) return kFailed;
    SampleDocument sample;
    if (!loadSample(parsed.files[0], &sample, err)) return kFailed;
    int number = 0;
    for (int i = 0; i <= sample.lastIndex; ++i) {
        const WordEntry& word = sample.entries[static_cast<std::size_t>(i)];
        ++number;
        if (word.segment) printLine(out, number, word.gloss, *word.segment);
    }
    return 0;
}

int runSegmentCommand(const std::vector<std::string>& args, RecordingDecoder& decoder,
                      std::ostream& out, std::ostream& err) {
    CommandLine parsed;
    if (!parse(args, {"--kt", "--audio", "--from", "--min-pause", "--min-speech"}, {"--write"},
               &parsed, err))
        return kFailed;
    const auto audio = parsed.values.find("--audio");
    if (audio == parsed.values.end()) {
        err << "quenlith-cli: segment needs the recording: --audio REC.wav|REC.mp3\n";
        return kFailed;
    }
    PauseSettings settings;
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
        if (!n || *n < 1 || *n > sample.count()) {
            err << "quenlith-cli: --from takes a word number from 1 to " << sample.count()
                << ", not " << it->second << '\n';
            return kFailed;
        }
        from = *n;
    }
    const std::string recording =
        std::filesystem::absolute(audio->second).lexically_normal().string();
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
    const auto envelope = analyseRecording(decoder, recording, {}, &error);
    if (!envelope) {
        err << "quenlith-cli: " << audio->second << ": " << error << '\n';
        return kFailed;
    }
    const SegmentAssignment proposal =
        assignStretches(sample, from - 1, findSpeech(*envelope, settings));
    for (const auto& [index, span] : proposal)
        printLine(out, index + 1, sample.entries[static_cast<std::size_t>(index)].gloss, span);

    if (!parsed.flags.count("--write")) return 0;
    for (const auto& [index, span] : proposal)
        sample.entries[static_cast<std::size_t>(index)].segment = span;
    sample.recordingPath = recording;
    const std::string segmentPath = segmentPathFor(parsed.files[0]);
    // The sample file is not written, so its words keep the numbers they have.
    const auto bytes =
        checkedSegmentFile(segmentFileFrom(sample, SegmentNumbers::AsRead), &error);
    if (!bytes || !writeFileAtomically(segmentPath, *bytes, &error)) {
        err << "quenlith-cli: " << segmentPath << ": " << error << '\n';
        return kFailed;
    }
    return 0;
}

} // namespace quenlith
