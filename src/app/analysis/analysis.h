#pragma once

#include "phonetic/features.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quenlith {

struct SampleDocument;
struct SampleFile;

// One sound of a word: a base code with the diacritics after it, or two bases joined by a tie
// bar (or the keyboard's tʃ and dʒ, which it enters without one).
struct PhoneSegment {
    std::string codes;               // as stored, blanks left out
    std::string bases;               // the base codes, without tie bar
    std::string marks;               // the diacritics that change the sound, sorted
    CodeKind kind = CodeKind::Other; // Consonant, Vowel, Omission or Other
    Place place = Place::None;
    Manner manner = Manner::None;
    Voicing voicing = Voicing::None; // after the voiced and devoiced marks

    bool sameSound(const PhoneSegment& other) const {
        return bases == other.bases && marks == other.marks;
    }
    bool isConsonant() const { return kind == CodeKind::Consonant; }
    bool isVowel() const { return kind == CodeKind::Vowel; }
};

// The segments of a Target or Transcription. Blanks separate nothing; a diacritic with no
// segment before it is dropped. Omission signs come back as segments of kind Omission.
std::vector<PhoneSegment> segmentsOf(std::string_view codes);

enum class Match { Exact, Distortion, Substitution, Omission, Addition };

// One step of a word's alignment: a target segment with the produced segment it became, or a
// target segment left out (produced -1, or an omission sign), or a produced segment added
// (target -1).
struct AlignedPair {
    int target = -1;
    int produced = -1;
    Match match = Match::Exact;
};

// Global alignment of a target with a production, least total cost; ties go to pairing, then
// to leaving out a target segment, then to an added segment, looked at from the word's end.
std::vector<AlignedPair> alignSegments(const std::vector<PhoneSegment>& target,
                                       const std::vector<PhoneSegment>& produced);

enum class WordPosition { Initial = 0, Medial = 1, Final = 2 };
inline constexpr int kPositionCount = 3;
std::string_view positionName(WordPosition position);

// Positions by the vowels: before the first vowel initial, after the last final, between
// them medial; a word without vowels is all initial. Omission signs have no position.
std::vector<WordPosition> positionsOf(const std::vector<PhoneSegment>& segments);

// A word of the sample as the analysis takes it.
struct AnalysisWord {
    int number = 0; // from 1, as the program counts words
    std::string gloss;
    std::string target;
    std::string transcription; // a gloss ending in the deleted mark leaves the word out
};

std::vector<AnalysisWord> analysisWordsOf(const SampleFile& file);
std::vector<AnalysisWord> analysisWordsOf(const SampleDocument& sample);

struct Ratio {
    int hits = 0;
    int total = 0;
    // Nothing when there was nothing to count.
    std::optional<double> percent() const;
};

struct ProcessResult {
    std::string name;
    int opportunities = 0;
    int occurrences = 0;
    std::vector<int> words; // word numbers, ascending, each once
};

// A consonant sound by its bases (diacritics set aside), for the inventory.
struct ConsonantRow {
    std::string bases;
    Place place = Place::None;
    Manner manner = Manner::None;
    Voicing voicing = Voicing::None;
    std::array<int, kPositionCount> produced{};
    std::array<int, kPositionCount> correct{};  // target consonant produced exactly
    std::array<int, kPositionCount> attempts{}; // target consonant in that position
};

struct WordAnalysis {
    int number = 0;
    std::string gloss;
    std::vector<PhoneSegment> target;
    std::vector<PhoneSegment> produced;
    std::vector<AlignedPair> pairs;
    double pmlu = 0;
    double targetPmlu = 0;
};

struct SampleAnalysis {
    int wordsAnalysed = 0;
    int wordsLeftOut = 0;
    Ratio pcc, pccRevised, pvc, ppc, pwc;
    std::optional<double> pmlu; // mean over the analysed words
    std::optional<double> pwp;
    std::vector<ProcessResult> processes; // always the eleven patterns, in a fixed order
    std::vector<ConsonantRow> consonants; // produced or targeted, in chart order
    std::vector<WordAnalysis> words;
};

SampleAnalysis analyseSample(const std::vector<AnalysisWord>& words);

} // namespace quenlith
