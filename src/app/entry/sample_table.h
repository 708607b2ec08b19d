#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace quenlith {

struct Quenlith;
struct SampleDocument;

// What the sample table's search box and filters ask for.
struct SampleTableFilter {
    // Matched against the gloss (ignoring case) and against the Target and Transcription as
    // the user sees them in IPA.
    std::u16string search;
    bool differsOnly = false;
    bool hasCode = false;
    bool hasRemark = false;
};

struct SampleTableRow {
    int index = 0;
    bool deleted = false;
    bool differs = false; // the Transcription is not the Target
    bool clip = false;
    bool segment = false; // a stretch of the recording is marked for it
    bool draft = false;   // its Transcription is a draft not yet confirmed
};

// The stored words of the sample that pass the filter, in order. `hasClip` tells whether a
// word has a recorded clip beside the sample.
std::vector<SampleTableRow> sampleTableRows(const SampleDocument& sample,
                                            const SampleTableFilter& filter,
                                            const std::function<bool(int)>& hasClip);

// The table's columns, in the order shown, and their headings.
enum class SampleTableColumn { Number, Gloss, Target, Transcription, Code, Remark, Marks };
inline constexpr int kSampleTableColumns = 7;
inline constexpr std::array<const char*, kSampleTableColumns> kSampleTableHeadings = {
    "No.", "Gloss", "Target", "Transcription", "Code", "Remark", "Marks"};

// One row as the table shows it: the word's index and the text of each column, the Target
// and Transcription in IPA.
struct SampleTableLine {
    int index = 0;
    std::array<std::u16string, kSampleTableColumns> cells;
    bool operator==(const SampleTableLine&) const = default;
};

// The lines of the stored words that pass the filter. Whether a word has a clip comes from
// the sample's clip cache, so that a table kept up to date on every key checks no file.
std::vector<SampleTableLine> sampleTableLines(Quenlith& q, const SampleTableFilter& filter);

// Moves the form to word `index` as the arrows do: the entry on show must pass the rules and
// is stored first.
void goToWord(Quenlith& q, int index);

} // namespace quenlith
