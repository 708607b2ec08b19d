#pragma once

#include "kt/sample_document.h"

#include <optional>
#include <string>
#include <vector>

namespace quenlith {

// The sample's words as the annotation tools take them: Praat's TextGrid, ELAN's EAF and the
// CHAT transcripts of CLAN and PhonBank.

// One word, its texts in UTF-8, Target and Transcription in IPA, its Code as shown.
struct InterchangeWord {
    int number = 0; // from 1
    std::string gloss, target, transcription, code, remark;
    // Only a segment that starts where the one before it ended or later.
    std::optional<Segment> segment;
};

struct InterchangeWords {
    std::vector<InterchangeWord> words;
    // Words whose segment is not used: marked deleted, or overlapping an earlier word's.
    std::vector<int> segmentsLeftOut;
};

// The words of the sample that are not marked deleted and not empty, in order.
InterchangeWords interchangeWords(const SampleDocument& sample);

enum class InterchangeFormat { TextGrid, Eaf, Chat };

struct InterchangeRequest {
    InterchangeFormat format = InterchangeFormat::TextGrid;
    // The recording's length; 0 when it is not known (a TextGrid then ends with the last
    // segment).
    long long lengthMs = 0;
    // Where the document will be written (ELAN finds the recording relative to it); empty:
    // beside the sample.
    std::string documentPath;
    bool spanish = false;
    // When the document was made, as xsd:dateTime ("2026-12-14T20:13:53+00:00").
    std::string dateTime;
};

struct InterchangeExport {
    std::string bytes;
    // What the document leaves out or changes, a line each (UTF-8), for the user to read.
    std::vector<std::string> notes;
    // Why no document was made; empty when there is one.
    std::string refusal;
};

// The document of `request.format` for the sample, whose recording is `sample.recordingPath`.
InterchangeExport exportInterchange(const SampleDocument& sample,
                                    const InterchangeRequest& request);

} // namespace quenlith
