#pragma once

#include "core/result.h"
#include "kt/sample_document.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quenlith {

// The largest segment file read: one line for each of 401 words and the recording's name.
inline constexpr std::size_t kMaxSegmentFileBytes = std::size_t{1} << 20;

// One line of a segment file: the word's number from 1, its gloss (Windows-1252, as the
// sample holds it) and its stretch of the recording.
struct SegmentLine {
    int number = 0;
    std::string gloss;
    Segment span;
    bool operator==(const SegmentLine&) const = default;
};

// The segments kept beside a sample (NAME.qseg): UTF-8 text, a header line naming the
// recording relative to the sample's folder, then one tab-separated line per word that has a
// segment. The sample file itself never changes for them.
struct SegmentFile {
    std::string recording; // UTF-8
    std::vector<SegmentLine> lines;
};

// Reads the whole file into a new object; a malformed or truncated file fails with its line.
Parsed<SegmentFile> readSegmentFile(std::string_view bytes);
std::string writeSegmentFile(const SegmentFile& file);
// The bytes to write, read back first: nothing when they would not give the same segments
// (a recording whose name holds a line break, a gloss the file cannot keep), `problem`
// saying why. Tabs and line breaks in a gloss become blanks, as the writer keeps them.
std::optional<std::string> checkedSegmentFile(const SegmentFile& file, std::string* problem);

// NAME.qseg beside NAME.qen.
std::string segmentPathFor(const std::string& samplePath);

// How the lines are numbered: as Save numbers the words it writes (leaving out deleted and
// incomplete ones), or as the words stand when the sample file is not written.
enum class SegmentNumbers { AsSaved, AsRead };

// The segments of the sample's words, the recording named relative to the sample's folder.
SegmentFile segmentFileFrom(const SampleDocument& sample,
                            SegmentNumbers numbers = SegmentNumbers::AsSaved);

// Puts each line's segment on the word at its number. Lines whose gloss is not that word's
// gloss, or whose number is past the sample, are left out and returned. The recording's path
// is taken relative to the sample's folder.
std::vector<SegmentLine> applySegmentFile(SampleDocument& sample, const SegmentFile& file);

// The recording as the segment file names it: relative to the sample's folder.
std::string recordingNameFor(const std::string& samplePath, const std::string& recordingPath);
// The recording's path from the name a segment file gives it.
std::string recordingPathFor(const std::string& samplePath, const std::string& recordingName);

} // namespace quenlith
