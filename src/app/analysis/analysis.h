#pragma once

#include "kt/config_files.h"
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
// bar (or the keyboard's tʃ and dʒ, which it enters without one), or a diphthong typed as two
// vowels without a tie (eɪ, oʊ, aɪ, aʊ, ɔɪ and their like).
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

// The segments of a Target or Transcription, as every count of the analysis takes them: a
// diphthong, tied or not, is one vowel segment. Blanks separate nothing (but a blank between
// two vowels keeps them two); a diacritic with no segment before it is dropped. Omission signs
// come back as segments of kind Omission.
std::vector<PhoneSegment> segmentsOf(std::string_view codes);

// Whether two vowel codes typed one after the other make one diphthong: e, o, a, ɑ or ɔ
// gliding to ɪ, ʊ, i or u.
bool formsDiphthong(unsigned char first, unsigned char second);

enum class Match { Exact, Distortion, Substitution, Omission, Addition };

// One step of a word's alignment: a target segment with the produced segment it became, or a
// target segment left out (produced -1, or an omission sign), or a produced segment added
// (target -1). A target affricate produced as a stop and a fricative typed apart (tʃ as "ts")
// is one step over two produced segments: producedCount 2.
struct AlignedPair {
    int target = -1;
    int produced = -1;
    Match match = Match::Exact;
    int producedCount = 1; // produced segments from `produced` on, when produced >= 0
};

// Words longer than this (in segments, Target or Transcription) are left out of the analysis:
// the alignment takes memory in the product of the two lengths.
inline constexpr std::size_t kLongestAnalysedWord = 256;

// Global alignment of a target with a production, least total cost; ties go to pairing, then
// to leaving out a target segment, then to an added segment, looked at from the word's end.
// Memory grows with target × produced: keep both within kLongestAnalysedWord.
std::vector<AlignedPair> alignSegments(const std::vector<PhoneSegment>& target,
                                       const std::vector<PhoneSegment>& produced);

// The segment a step of the alignment produced: the produced segment, or the stop and
// fricative of a two-segment step joined as one affricate. Empty for a left-out target.
std::optional<PhoneSegment> producedSound(const std::vector<PhoneSegment>& produced,
                                          const AlignedPair& pair);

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
    char code = ' ';           // the code's abbreviation, as the sample file keeps it
};

std::vector<AnalysisWord> analysisWordsOf(const SampleFile& file);
// `codes` turns the words' codes (as the window shows them) into their abbreviations.
std::vector<AnalysisWord> analysisWordsOf(const SampleDocument& sample, const CodeTable& codes);

// The codes of the shipped code list that leave a word out by default: Unintelligible, Gloss
// uncertain, Not attempted, Excluded from analysis.
inline constexpr std::string_view kDefaultLeaveOutCodes = "UGNX";

struct AnalysisOptions {
    std::string leaveOutCodes{kDefaultLeaveOutCodes}; // abbreviations, one character each
};

struct Ratio {
    int hits = 0;
    int total = 0;
    // Nothing when there was nothing to count.
    std::optional<double> percent() const;
    Ratio& operator+=(const Ratio& other) {
        hits += other.hits;
        total += other.total;
        return *this;
    }
};

// A word the analysis leaves out, and why ("marked deleted", "no gloss", "coded U", ...).
struct LeftOutWord {
    int number = 0;
    std::string gloss;
    std::string reason;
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
    // The word's share of each count.
    Ratio pcc, pccRevised, pvc, ppc;
    bool wholeWordCorrect = false;
    int pmlu = 0;       // the child's points
    int targetPmlu = 0; // the target's points
};

struct SampleAnalysis {
    std::string leaveOutCodes; // the set the words were left out by
    int wordsAnalysed = 0;
    int wordsLeftOut = 0;
    std::vector<LeftOutWord> leftOut;
    Ratio pcc, pccRevised, pvc, ppc, pwc;
    // PMLU: the child's points over the words analysed; PWP: the child's points over the
    // target's (Ingram 2002: a ratio of sums).
    Ratio pmluPoints; // hits = child's points, total = words analysed
    Ratio pwpPoints;  // hits = child's points, total = target's points
    std::optional<double> pmlu;
    std::optional<double> pwp;
    std::optional<double> pwpWordMean;    // the mean of the words' own ratios, for comparison
    std::vector<ProcessResult> processes; // always the eleven patterns, in a fixed order
    std::vector<ConsonantRow> consonants; // produced or targeted, in chart order
    std::vector<WordAnalysis> words;
};

SampleAnalysis analyseSample(const std::vector<AnalysisWord>& words,
                             const AnalysisOptions& options = {});

} // namespace quenlith
