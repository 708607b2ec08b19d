#pragma once

#include <array>
#include <optional>
#include <string>

namespace quenlith {

// A stretch of the recording, in milliseconds from its start; start < end.
struct Segment {
    long long startMs = 0;
    long long endMs = 0;
    bool operator==(const Segment&) const = default;
};

// One word of the sample. Texts are bytes: the gloss, code and remark Windows-1252, the
// target and transcription phonetic codes.
struct WordEntry {
    std::string gloss;
    std::string target;
    std::string transcription;
    std::string code;
    std::string remark;
    // The five fields joined, as they were when the sample was last read or saved.
    std::string snapshot;
    // The word's stretch of the recording; kept beside the sample file, never in it.
    std::optional<Segment> segment = std::nullopt;

    std::string joined() const { return gloss + target + transcription + code + remark; }
    void clearFields();
};

inline constexpr int kMaxEntries = 401;
inline constexpr int kLastSlot = kMaxEntries - 1;
inline constexpr unsigned char kDeletedMark = 0xD7;

// The one speech sample the program works on.
struct SampleDocument {
    std::array<WordEntry, kMaxEntries> entries;
    int lastIndex = 0;
    int currentIndex = 0;

    std::string flagLine1;
    std::string flagLine2;
    std::string dateLine;
    std::string wordListLine = "Word List: none";
    std::string formatMarker;
    std::string codeLine;
    std::string headerLine7 = "ir";
    std::string headerLine8;

    std::string samplePath;
    std::string sampleTitle; // the file's name as shown, UTF-8
    std::string openStartDir;

    // The recording the segments belong to (a full path; the segment file names it relative
    // to the sample's folder, so Save As elsewhere takes it along).
    std::string recordingPath;
    // A segment was set or cleared since the sample was last read or saved.
    bool segmentsChanged = false;

    int change = 0;
    // The sample is being left (Exit, or another sample in its place): the word on show is
    // stored without its required fields.
    bool exiting = false;

    // Sets `change` to 1 when an entry of the sample differs from its snapshot, else 0.
    void checkForChanges();
    // The number of entries of the sample (0 only after reading a file without words).
    int count() const { return lastIndex + 1; }
    bool isFull() const { return lastIndex >= kLastSlot; }
};

// A gloss whose last byte is the deleted mark.
bool isMarkedDeleted(const std::string& gloss);

} // namespace quenlith
