#pragma once

#include "app/analysis/analysis.h"

#include <string>
#include <string_view>
#include <vector>

namespace quenlith {

// The segments of a Transcription as two transcribers' versions are compared: those of the
// analysis (a diphthong one segment, tied or not), without omission signs (they mark a sound
// that is not there).
std::vector<PhoneSegment> transcribedSegmentsOf(std::string_view codes);

// One place of two aligned Transcriptions: a segment of each, or one against nothing (-1).
struct AgreementPlace {
    int first = -1;
    int second = -1;
    bool agrees = false;
};

// A word both transcribers transcribed, with its aligned places.
struct ComparedWord {
    int number = 0; // from 1
    std::string gloss;
    std::string first; // the Transcriptions as stored (phonetic codes)
    std::string second;
    std::vector<PhoneSegment> firstSegments;
    std::vector<PhoneSegment> secondSegments;
    std::vector<AgreementPlace> places;
    bool agrees = false; // every place agrees
};

enum class NotComparedReason {
    GlossDiffers,    // the same number holds another word in the second sample
    NoFirst,         // the first sample's Transcription is empty
    NoSecond,        // the second sample's Transcription is empty
    NoTranscription, // both are empty
    OnlyInFirst,     // the second sample has no word of that number
    OnlyInSecond,    // the first sample has no word of that number
    Deleted,         // marked deleted in either sample
};

struct NotComparedWord {
    int number = 0;
    std::string gloss;       // the first sample's, else the second's
    std::string secondGloss; // when the glosses differ
    NotComparedReason reason = NotComparedReason::GlossDiffers;
};

// The point-by-point agreement of two transcriptions of one sample.
struct Agreement {
    Ratio words;      // words whose places all agree, of the words compared
    Ratio segments;   // places that agree, of all places
    Ratio consonants; // places where either side has a consonant
    Ratio vowels;     // places where either side has a vowel
    Ratio features;   // features that agree, of those compared where both sides have a segment
    std::vector<ComparedWord> compared;
    std::vector<NotComparedWord> notCompared;
};

// Pairs the words by number and gloss and compares the Transcriptions of each pair.
Agreement compareTranscriptions(const std::vector<AnalysisWord>& first,
                                const std::vector<AnalysisWord>& second);

// The features compared at a place where both sides have a segment (place, manner and voicing
// of consonants; height, backness and rounding of vowels), and how many of them agree.
inline constexpr int kFeaturesPerPlace = 3;
int agreeingFeatures(const PhoneSegment& first, const PhoneSegment& second);

// A percentage to one decimal, rounded half up ("n/a" when nothing was counted).
std::string agreementPercent(const Ratio& ratio);

// "the glosses differ", "no Transcription in the first sample", ...
std::string notComparedText(const NotComparedWord& word);

} // namespace quenlith
