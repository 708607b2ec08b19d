/*
 * Keeps each word's stretch of the recording in a tab-separated text file beside the sample. The
 * file has a header line naming the recording, then one line per segmented word with its number,
 * gloss, start and end in milliseconds. segmentFileFrom collects the segments of a SampleDocument,
 * and checkedSegmentFile writes them but refuses the result unless reading it back gives the same
 * lines. applySegmentFile puts lines read by readSegmentFile back onto entries whose number and
 * gloss still match. The recording is named relative to the sample's folder where possible and
 * resolved against that folder when applied.
 */
#include "kt/segment_file.h"

#include "core/cp1252.h"
#include "core/text_io.h"
#include "kt/sample_file.h"

#include <algorithm>
#include <filesystem>
#include <set>

namespace quenlith {

namespace {

constexpr std::string_view kHeaderKey = "recording\t";
// Twelve digits reach past 31 years of milliseconds and stay far from overflow.
constexpr std::size_t kMaxDigits = 12;

// A gloss on one line of the file: tabs and line ends would split it.
std::string flatGloss(std::string_view gloss) {
    std::string out(gloss);
    for (char& c : out)
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    return out;
}

// Digits only, with no sign or blank: "1500" gives 1500, while "", "-5" and anything longer than
// twelve digits give nothing.
std::optional<long long> wholeNumber(std::string_view text) {
    if (text.empty() || text.size() > kMaxDigits) return std::nullopt;
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Empty pieces are kept, so "a\t\tb" gives three parts with an empty middle one, and an empty line
// gives one empty part.
std::vector<std::string_view> split(std::string_view line, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = line.find(separator, start);
        parts.push_back(line.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

ParseError errorAt(int line, std::string message) {
    return ParseError{line, std::move(message)};
}

} // namespace

Parsed<SegmentFile> readSegmentFile(std::string_view bytes) {
    if (bytes.empty()) return errorAt(1, "the file is empty");
    // Every line the program writes ends with a line end; a file cut short does not.
    if (bytes.back() != '\n')
        return errorAt(static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n')) + 1,
                       "the file is cut short: this line, its last, is incomplete");
    // With the final line end removed, splitting does not produce an empty last line.
    bytes.remove_suffix(1);

    SegmentFile file;
    std::set<int> numbers;
    int lineNumber = 0;
    for (std::string_view line : split(bytes, '\n')) {
        ++lineNumber;
        // CR LF line ends are accepted as well as LF.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (lineNumber == 1) {
            // The header must be the key followed by a non-empty name.
            if (!line.starts_with(kHeaderKey) || line.size() == kHeaderKey.size())
                return errorAt(1, "the first line must name the recording (recording, a tab, "
                                  "its file name)");
            const std::string_view name = line.substr(kHeaderKey.size());
            // A line feed cannot reach here because the split already cut at it. The set is given
            // an explicit length of three so that the zero byte is part of it.
            if (name.find_first_of(std::string_view("\t\r\0", 3)) != std::string_view::npos)
                return errorAt(1, "the recording's name holds a tab, a line break or a zero "
                                  "byte");
            file.recording = std::string(name);
            continue;
        }
        // Blank lines after the header are skipped rather than refused.
        if (line.empty()) continue;
        const auto fields = split(line, '\t');
        if (fields.size() != 4)
            return errorAt(lineNumber, "a segment line has four fields separated by tabs "
                                       "(number, gloss, start ms, end ms)");
        // A line of 3, dog, 1500 and 2300 separated by tabs becomes word 3 with the span 1500 to
        // 2300 ms.
        const auto number = wholeNumber(fields[0]);
        if (!number || *number < 1 || *number > kMaxEntries)
            return errorAt(lineNumber,
                           "the word number must be from 1 to " + std::to_string(kMaxEntries));
        bool refused = false;
        // The gloss is UTF-8 in this file but Windows-1252 in the sample, so it is converted back,
        // and refused when a character has no Windows-1252 form.
        const std::u16string gloss16 = utf16FromUtf8(fields[1]);
        std::string gloss = encode1252(gloss16, &refused);
        if (refused || gloss.find('\r') != std::string::npos)
            return errorAt(lineNumber, "the gloss is not text a sample can hold");
        const auto start = wholeNumber(fields[2]);
        const auto end = wholeNumber(fields[3]);
        if (!start || !end) return errorAt(lineNumber, "start and end must be whole milliseconds");
        // A zero-length segment is refused too, since the end must be strictly greater than the
        // start.
        if (*end <= *start) return errorAt(lineNumber, "the segment ends before it starts");
        // The set of numbers already seen refuses a second line for the same word, whatever the
        // order of the lines.
        if (!numbers.insert(static_cast<int>(*number)).second)
            return errorAt(lineNumber, "word " + std::to_string(*number) + " has a second segment");
        file.lines.push_back({static_cast<int>(*number), std::move(gloss), {*start, *end}});
    }
    return file;
}

std::string writeSegmentFile(const SegmentFile& file) {
    std::string out;
    // Every line, the header included, ends with LF, which readSegmentFile requires of the last
    // byte.
    out += kHeaderKey;
    out += file.recording;
    out += '\n';
    for (const SegmentLine& line : file.lines) {
        out += std::to_string(line.number);
        out += '\t';
        // Glosses are flattened before conversion so that tabs or line ends in them cannot split
        // the line.
        out += utf8From1252(flatGloss(line.gloss));
        out += '\t';
        out += std::to_string(line.span.startMs);
        out += '\t';
        out += std::to_string(line.span.endMs);
        out += '\n';
    }
    return out;
}

std::optional<std::string> checkedSegmentFile(const SegmentFile& file, std::string* problem) {
    auto refuse = [problem](std::string why) -> std::optional<std::string> {
        if (problem) *problem = std::move(why);
        return std::nullopt;
    };
    // The recording name is written unflattened, so a name the line format cannot carry is refused
    // before writing.
    if (file.recording.find_first_of(std::string_view("\t\r\n\0", 4)) != std::string::npos)
        return refuse("the recording's name " + excerpt(file.recording) +
                      " holds a tab, a line break or a zero byte, which the segment file "
                      "cannot keep; rename the recording");
    std::string bytes = writeSegmentFile(file);
    const auto again = readSegmentFile(bytes);
    if (!again)
        return refuse("line " + std::to_string(again.error().line) +
                      " would not read back: " + again.error().message);
    // The bytes are read back as opening would read them, and a different recording or line count
    // refuses the file at once.
    if (again->recording != file.recording || again->lines.size() != file.lines.size())
        return refuse("the segments would not read back as they are");
    for (std::size_t i = 0; i < file.lines.size(); ++i) {
        SegmentLine meant = file.lines[i];
        // The meant gloss is flattened, as the writer stored it, before it is compared with the
        // line read back.
        meant.gloss = flatGloss(meant.gloss);
        if (again->lines[i] != meant)
            return refuse("the segment of word " + std::to_string(meant.number) +
                          " would not read back as it is");
    }
    return bytes;
}

std::string segmentPathFor(const std::string& samplePath) {
    const std::size_t dot = samplePath.find_last_of('.');
    const std::size_t slash = samplePath.find_last_of("/\\");
    // A dot counts only after the last slash or backslash: "a/b.qen" gives "a/b.qseg", while
    // "dir.v2/sample" has no extension and gives "dir.v2/sample.qseg".
    const bool hasExtension =
        dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? samplePath.substr(0, dot) : samplePath) + ".qseg";
}

SegmentFile segmentFileFrom(const SampleDocument& sample, SegmentNumbers numbers) {
    SegmentFile file;
    if (!sample.recordingPath.empty())
        file.recording = recordingNameFor(sample.samplePath, sample.recordingPath);
    int number = 0;
    for (int i = 0; i <= sample.lastIndex && i < kMaxEntries; ++i) {
        const WordEntry& entry = sample.entries[static_cast<std::size_t>(i)];
        // With AsSaved, left-out entries are skipped before counting, so the numbers match word
        // positions in the saved file; otherwise they are slot positions from 1. Entries without a
        // segment still take a number.
        if (numbers == SegmentNumbers::AsSaved && isLeftOut(entry)) continue;
        ++number;
        if (entry.segment) file.lines.push_back({number, entry.gloss, *entry.segment});
    }
    return file;
}

std::vector<SegmentLine> applySegmentFile(SampleDocument& sample, const SegmentFile& file) {
    std::vector<SegmentLine> dropped;
    for (const SegmentLine& line : file.lines) {
        const int index = line.number - 1;
        // A line is dropped when its number lies past the last entry or the entry's gloss no
        // longer matches, both sides compared flattened, so a segment never lands on a different
        // word.
        if (index > sample.lastIndex ||
            flatGloss(sample.entries[static_cast<std::size_t>(index)].gloss) !=
                flatGloss(line.gloss)) {
            dropped.push_back(line);
            continue;
        }
        sample.entries[static_cast<std::size_t>(index)].segment = line.span;
    }
    // The recording path is set from the file even when some or all lines were dropped.
    sample.recordingPath = recordingPathFor(sample.samplePath, file.recording);
    return dropped;
}

std::string recordingNameFor(const std::string& samplePath, const std::string& recordingPath) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path folder = fs::absolute(fs::path(samplePath), error).parent_path();
    const fs::path recording = fs::absolute(fs::path(recordingPath), error);
    // lexically_relative gives an empty path when no relative route exists, and then the absolute
    // path is kept. Otherwise the relative path is written with forward slashes.
    const fs::path relative = recording.lexically_relative(folder);
    return relative.empty() ? recording.string() : relative.generic_string();
}

std::string recordingPathFor(const std::string& samplePath, const std::string& recordingName) {
    namespace fs = std::filesystem;
    const fs::path name(recordingName);
    // A relative name is resolved from the sample's folder: sample /data/s/x.qen and name
    // ../rec/a.wav give /data/rec/a.wav.
    if (name.is_absolute()) return recordingName;
    return (fs::path(samplePath).parent_path() / name).lexically_normal().string();
}

} // namespace quenlith
