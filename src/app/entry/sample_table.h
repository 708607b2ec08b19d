#pragma once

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

// Whether a word has its recorded clip beside the sample (as the form's play button shows).
bool wordHasClip(const std::string& samplePath, const std::string& gloss);

// Moves the form to word `index` as the arrows do: the entry on show must pass the rules and
// is stored first.
void goToWord(Quenlith& q, int index);

} // namespace quenlith
