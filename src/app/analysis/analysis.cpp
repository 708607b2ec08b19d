/*
 * Turns the words of a sample into phone segments, aligns each target with its transcription, and
 * scores the sample. segmentsOf groups phonetic codes into PhoneSegments, joining diacritics, tied
 * codes, diphthongs and keyboard affricates, and setFeatures then gives each segment its kind,
 * place, manner and voicing. alignSegments finds a least-cost alignment by dynamic programming and
 * lets a target affricate match a stop and fricative typed apart. analyseSample leaves out words
 * that cannot be scored, sums the per-word ratios and PMLU points, fills a consonant inventory by
 * word position, and counts phonological patterns through PatternCounter.
 */
#include "app/analysis/analysis.h"

#include "core/checked_cast.h"
#include "kt/sample_document.h"
#include "kt/sample_file.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace quenlith {

namespace {

// The diacritics setFeatures reads: the devoicing and voicing marks override a consonant's
// voicing, and the trill mark makes r a trill.
constexpr unsigned char kVoicedMark = 0xA4;
constexpr unsigned char kDevoicedMark = 0xA5;
constexpr unsigned char kTrillMark = 0xDC;

// The keyboard's C and J keys enter tʃ and dʒ as two codes without a tie bar.
bool formsAffricate(const PhoneSegment& before, unsigned char next) {
    // The previous segment must be exactly one code, so a t that already carries a diacritic or
    // tie bar is not joined.
    return before.codes.size() == 1 &&
           ((before.bases == "t" && next == 'S') || (before.bases == "d" && next == 'Z'));
}

// The manners that count as obstruents for the voicing patterns.
bool isObstruent(Manner manner) {
    return manner == Manner::Plosive || manner == Manner::Fricative ||
           manner == Manner::Affricate || manner == Manner::LateralFricative;
}

void setFeatures(PhoneSegment& segment) {
    // Sorting makes the same diacritics typed in any order give the same marks string.
    std::sort(segment.marks.begin(), segment.marks.end());
    // Features come from the first base, so bases must not be empty.
    const CodeFeatures first = featuresOfCode(static_cast<unsigned char>(segment.bases[0]));
    segment.kind = first.kind;
    segment.place = first.place;
    segment.manner = first.manner;
    segment.voicing = first.voicing;
    // A plosive base followed by a fricative base becomes an affricate with the fricative's place
    // and voicing. Any other two-base segment, such as a diphthong, keeps the features of its
    // first base.
    if (segment.bases.size() > 1) {
        const CodeFeatures second = featuresOfCode(static_cast<unsigned char>(segment.bases[1]));
        if (first.kind == CodeKind::Consonant && second.kind == CodeKind::Consonant &&
            first.manner == Manner::Plosive &&
            (second.manner == Manner::Fricative || second.manner == Manner::LateralFricative)) {
            segment.manner = Manner::Affricate;
            segment.place = second.place;
            segment.voicing = second.voicing;
        }
    }
    // The marks below change only consonants.
    if (segment.kind != CodeKind::Consonant) return;
    if (segment.bases == "r" &&
        segment.marks.find(static_cast<char>(kTrillMark)) != std::string::npos)
        segment.manner = Manner::Trill;
    // When both marks are present, the devoicing mark wins.
    if (segment.marks.find(static_cast<char>(kDevoicedMark)) != std::string::npos)
        segment.voicing = Voicing::Voiceless;
    else if (segment.marks.find(static_cast<char>(kVoicedMark)) != std::string::npos)
        segment.voicing = Voicing::Voiced;
}

// Costs of the alignment. A substitution within a class always costs less than leaving a
// target segment out and adding another (2 × kGap); pairing a consonant with a vowel costs
// more, so it is never chosen.
constexpr int kExact = 0;
constexpr int kOmissionSign = 1;
constexpr int kDistortion = 2;
constexpr int kSubstitution = 4; // plus one per differing place, manner, voicing
constexpr int kVowelSubstitution = 5;
constexpr int kOtherSubstitution = 7;
constexpr int kAcrossClasses = 9;
constexpr int kGap = 4;

// The checks run in a fixed order. A produced omission sign costs 1 whatever the target was.
// Identical sounds cost 0, and the same bases with different marks count as a distortion. A
// consonant substitution costs 4 to 7: for example, one that differs in place and voicing costs 6,
// which is still below the 8 of two gaps.
int pairCost(const PhoneSegment& target, const PhoneSegment& produced) {
    if (produced.kind == CodeKind::Omission) return kOmissionSign;
    if (target.sameSound(produced)) return kExact;
    if (target.bases == produced.bases) return kDistortion;
    if (target.isConsonant() && produced.isConsonant())
        return kSubstitution + (target.place != produced.place) +
               (target.manner != produced.manner) + (target.voicing != produced.voicing);
    if (target.isVowel() && produced.isVowel()) return kVowelSubstitution;
    if ((target.isConsonant() && produced.isVowel()) ||
        (target.isVowel() && produced.isConsonant()))
        return kAcrossClasses;
    return kOtherSubstitution;
}

Match matchOf(const PhoneSegment& target, const PhoneSegment& produced) {
    // These checks run in the same order as pairCost's, so each label agrees with the cost the
    // alignment used.
    if (produced.kind == CodeKind::Omission) return Match::Omission;
    if (target.sameSound(produced)) return Match::Exact;
    if (target.bases == produced.bases) return Match::Distortion;
    return Match::Substitution;
}

// A stop and a fricative typed apart, as one segment: the keyboard has no key for a tie bar
// alone, so tʃ said as [ts] is typed "ts".
PhoneSegment joined(const PhoneSegment& stop, const PhoneSegment& fricative) {
    // Codes, bases and marks are concatenated and the features recomputed, so a plosive joined to
    // a fricative is classed as an affricate.
    PhoneSegment s;
    s.codes = stop.codes + fricative.codes;
    s.bases = stop.bases + fricative.bases;
    s.marks = stop.marks + fricative.marks;
    setFeatures(s);
    return s;
}

bool isAffricatePair(const PhoneSegment& target, const PhoneSegment& first,
                     const PhoneSegment& second) {
    // The target must be an affricate, and the production a single-base plosive followed by a
    // single-base fricative.
    return target.isConsonant() && target.manner == Manner::Affricate && first.isConsonant() &&
           first.bases.size() == 1 && first.manner == Manner::Plosive && second.isConsonant() &&
           second.bases.size() == 1 &&
           (second.manner == Manner::Fricative || second.manner == Manner::LateralFricative);
}

bool isLiquid(const PhoneSegment& s) {
    // A liquid here is a lateral approximant or the base "r", whatever its marks.
    return s.isConsonant() && (s.manner == Manner::LateralApproximant || s.bases == "r");
}

// Syllables by their nuclei: each vowel segment is one, a diphthong (tied or not) included;
// two vowels that make no diphthong are two.
int syllablesOf(const std::vector<PhoneSegment>& segments) {
    return static_cast<int>(std::count_if(segments.begin(), segments.end(),
                                          [](const PhoneSegment& s) { return s.isVowel(); }));
}

// Counts the segments for which the given member test returns true.
int countIf(const std::vector<PhoneSegment>& segments, bool (PhoneSegment::*test)() const) {
    return static_cast<int>(std::count_if(segments.begin(), segments.end(),
                                          [test](const PhoneSegment& s) { return (s.*test)(); }));
}

// The patterns in the order they are reported.
enum Pattern {
    kFinalConsonantDeletion,
    kInitialConsonantDeletion,
    kClusterReduction,
    kStopping,
    kVelarFronting,
    kPalatalFronting,
    kGliding,
    kDeaffrication,
    kPrevocalicVoicing,
    kFinalDevoicing,
    kWeakSyllableDeletion,
    kPatternCount
};

// The names are indexed by Pattern, so this list must stay in the enum's order.
constexpr const char* kPatternNames[kPatternCount] = {
    "final_consonant_deletion",
    "initial_consonant_deletion",
    "cluster_reduction",
    "stopping",
    "velar_fronting",
    "palatal_fronting",
    "gliding",
    "deaffrication",
    "prevocalic_voicing",
    "final_devoicing",
    "weak_syllable_deletion",
};

// Holds a reference to the results, which must be sized kPatternCount and outlive the counter.
class PatternCounter {
  public:
    explicit PatternCounter(std::vector<ProcessResult>& results) : results_(results) {}
    void count(Pattern pattern, int word, bool occurred) {
        // Every call is one opportunity. An occurrence also records the word number, and only once
        // per word, because all calls for a word come together and the check against the last
        // entry drops repeats.
        ProcessResult& r = results_[pattern];
        ++r.opportunities;
        if (!occurred) return;
        ++r.occurrences;
        if (r.words.empty() || r.words.back() != word) r.words.push_back(word);
    }

  private:
    std::vector<ProcessResult>& results_;
};

void countPatterns(const WordAnalysis& w, PatternCounter& counter) {
    const auto& target = w.target;
    const int n = static_cast<int>(target.size());
    // The produced segment each target segment became; nothing when it was left out.
    std::vector<std::optional<PhoneSegment>> sounds(target.size());
    // Addition pairs have no target and are skipped. A target that was omitted stays empty.
    for (const AlignedPair& pair : w.pairs)
        if (pair.target >= 0) sounds[toIndex(pair.target)] = producedSound(w.produced, pair);
    // These pointers point into sounds, which must not be resized after this loop.
    std::vector<const PhoneSegment*> became(target.size(), nullptr);
    for (std::size_t i = 0; i < target.size(); ++i)
        if (sounds[i]) became[i] = &*sounds[i];
    const auto producedConsonant = [&](int i) {
        // Gives null both when the target was left out and when it became something other than a
        // consonant.
        return became[toIndex(i)] && became[toIndex(i)]->isConsonant() ? became[toIndex(i)] : nullptr;
    };
    // A consonant left out with the vowel of its syllable, in a word that lost a syllable,
    // is counted once: as weak syllable deletion, not as a consonant deletion too.
    const int targetSyllables = syllablesOf(target);
    // A word can lose a syllable only if its target has at least two.
    const bool syllableLost = targetSyllables >= 2 && syllablesOf(w.produced) < targetSyllables;
    // True when this vowel vanished in a word that lost a syllable.
    const auto withLostSyllable = [&](int vowel) { return syllableLost && !became[toIndex(vowel)]; };

    int firstVowel = -1, lastVowel = -1;
    for (int i = 0; i < n; ++i)
        if (target[toIndex(i)].isVowel()) {
            if (firstVowel < 0) firstVowel = i;
            lastVowel = i;
        }

    if (firstVowel >= 0) {
        // Counts only when exactly one consonant comes before the first vowel; the final check
        // likewise needs exactly one consonant after the last vowel.
        if (firstVowel == 1 && target[0].isConsonant())
            counter.count(kInitialConsonantDeletion, w.number,
                          !became[0] && !withLostSyllable(firstVowel));
        if (lastVowel == n - 2 && target[toIndex(n - 1)].isConsonant())
            counter.count(kFinalConsonantDeletion, w.number,
                          !became[toIndex(n - 1)] && !withLostSyllable(lastVowel));
        // Clusters at the word's edges; consonants between vowels belong to two syllables.
        const auto cluster = [&](int from, int to, int vowel) {
            if (to - from < 2) return;
            for (int i = from; i < to; ++i)
                if (!target[toIndex(i)].isConsonant()) return;
            int kept = 0;
            for (int i = from; i < to; ++i)
                kept += producedConsonant(i) != nullptr;
            counter.count(kClusterReduction, w.number,
                          kept < to - from && !(kept == 0 && withLostSyllable(vowel)));
        };
        // The onset cluster runs up to the first vowel and the coda cluster from after the last
        // vowel. A target with no vowel is skipped here entirely.
        cluster(0, firstVowel, firstVowel);
        cluster(lastVowel + 1, n, lastVowel);
    }

    for (int i = 0; i < n; ++i) {
        const PhoneSegment& t = target[toIndex(i)];
        if (!t.isConsonant()) continue;
        const PhoneSegment* p = producedConsonant(i);
        // Stopping is a fricative or affricate target produced as a plosive that is not glottal.
        if (t.manner == Manner::Fricative || t.manner == Manner::LateralFricative ||
            t.manner == Manner::Affricate)
            counter.count(kStopping, w.number,
                          p && p->manner == Manner::Plosive && p->place != Place::Glottal);
        // Fronting keeps the manner: tʃ said as t is stopping, not fronting.
        const bool fronted = p && p->place == Place::Alveolar && p->manner == t.manner;
        if (t.place == Place::Velar) counter.count(kVelarFronting, w.number, fronted);
        if (t.place == Place::Postalveolar) counter.count(kPalatalFronting, w.number, fronted);
        if (isLiquid(t))
            counter.count(kGliding, w.number, p && (p->bases == "w" || p->bases == "j"));
        if (t.manner == Manner::Affricate)
            counter.count(
                kDeaffrication, w.number,
                p && (p->manner == Manner::Fricative || p->manner == Manner::LateralFricative));
        // A voiceless obstruent counts only when a vowel comes directly after it in the target.
        if (isObstruent(t.manner) && t.voicing == Voicing::Voiceless && i + 1 < n &&
            target[toIndex(i + 1)].isVowel())
            counter.count(kPrevocalicVoicing, w.number,
                          p && isObstruent(p->manner) && p->voicing == Voicing::Voiced);
        // Only the very last target segment is tested for final devoicing.
        if (isObstruent(t.manner) && t.voicing == Voicing::Voiced && i == n - 1)
            counter.count(kFinalDevoicing, w.number,
                          p && isObstruent(p->manner) && p->voicing == Voicing::Voiceless);
    }

    // A word with two or more target syllables is one opportunity for this pattern.
    if (targetSyllables >= 2) counter.count(kWeakSyllableDeletion, w.number, syllableLost);
}

// A transcription made only of spaces counts as absent.
bool isPresent(std::string_view text) {
    return text.find_first_not_of(' ') != std::string_view::npos;
}

} // namespace

bool formsDiphthong(unsigned char first, unsigned char second) {
    static constexpr std::string_view kNuclei = "eoaA\x8D"; // e o a ɑ ɔ
    static constexpr std::string_view kGlides = "IUiu";     // ɪ ʊ i u
    return kNuclei.find(static_cast<char>(first)) != std::string_view::npos &&
           kGlides.find(static_cast<char>(second)) != std::string_view::npos;
}

// The tied flag is set by a tie bar and joins only the next base code to the current segment.
std::vector<PhoneSegment> segmentsOf(std::string_view codes) {
    std::vector<PhoneSegment> segments;
    bool tied = false;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const auto code = static_cast<unsigned char>(codes[i]);
        const char c = codes[i];
        switch (featuresOfCode(code).kind) {
        // Junctures are dropped. The diphthong check below still looks at the previous code, so a
        // juncture between two vowels keeps them apart.
        case CodeKind::Juncture:
            continue;
        case CodeKind::Diacritic:
            // A diacritic before any segment is dropped. Prosodic marks stay in codes but are left
            // out of marks, so they do not change the features.
            if (segments.empty()) continue;
            segments.back().codes += c;
            if (!isProsodicMark(code)) segments.back().marks += c;
            continue;
        case CodeKind::TieBar:
            if (segments.empty()) continue;
            segments.back().codes += c;
            tied = true;
            continue;
        default:
            break;
        }
        // A diphthong forms only on a segment of one base. A vowel that already joined another
        // stays as it is.
        const bool diphthong =
            !segments.empty() && segments.back().bases.size() == 1 &&
            featuresOfCode(static_cast<unsigned char>(codes[i - 1])).kind != CodeKind::Juncture &&
            formsDiphthong(static_cast<unsigned char>(segments.back().bases[0]), code);
        // The affricate join needs the previous code to be the segment's last code, so a juncture
        // between t and the fricative keeps them apart.
        if (!segments.empty() && (tied || diphthong ||
                                  (i > 0 && codes[i - 1] == segments.back().codes.back() &&
                                   formsAffricate(segments.back(), code)))) {
            segments.back().codes += c;
            segments.back().bases += c;
        } else {
            // The features are placeholders here; the loop after this one sets them once all codes
            // are in.
            segments.push_back(PhoneSegment{std::string(1, c),
                                            std::string(1, c),
                                            {},
                                            CodeKind::Other,
                                            Place::None,
                                            Manner::None,
                                            Voicing::None});
        }
        // The tie has been used, so it is cleared and cannot reach the following base.
        tied = false;
    }
    for (PhoneSegment& segment : segments)
        setFeatures(segment);
    return segments;
}

std::optional<PhoneSegment> producedSound(const std::vector<PhoneSegment>& produced,
                                          const AlignedPair& pair) {
    // Gives nothing for an addition pair or an omission. Otherwise pair.produced must index a
    // produced segment.
    if (pair.produced < 0 || pair.match == Match::Omission) return std::nullopt;
    const PhoneSegment& first = produced[static_cast<std::size_t>(pair.produced)];
    // A pair that covers two produced segments gives them as one joined segment.
    if (pair.producedCount < 2) return first;
    return joined(first, produced[static_cast<std::size_t>(pair.produced) + 1]);
}

std::vector<AlignedPair> alignSegments(const std::vector<PhoneSegment>& target,
                                       const std::vector<PhoneSegment>& produced) {
    const std::size_t n = target.size(), m = produced.size();
    const std::size_t width = m + 1;
    // The table is flattened to (n + 1) × (m + 1) cells. Cell (i, j) is the least cost of aligning
    // the first i targets with the first j produced segments.
    std::vector<int> cost((n + 1) * width, 0);
    const auto at = [&](std::size_t i, std::size_t j) -> int& { return cost[i * width + j]; };
    // The cost of target i - 1 produced as the stop and fricative j - 2, j - 1; nothing when
    // they are no such pair.
    const auto spanCost = [&](std::size_t i, std::size_t j) -> std::optional<int> {
        if (j < 2 || !isAffricatePair(target[i - 1], produced[j - 2], produced[j - 1]))
            return std::nullopt;
        return pairCost(target[i - 1], joined(produced[j - 2], produced[j - 1]));
    };
    // The edges are all gaps: aligning i targets with nothing costs 4 × i.
    for (std::size_t i = 1; i <= n; ++i)
        at(i, 0) = at(i - 1, 0) + kGap;
    for (std::size_t j = 1; j <= m; ++j)
        at(0, j) = at(0, j - 1) + kGap;
    for (std::size_t i = 1; i <= n; ++i)
        for (std::size_t j = 1; j <= m; ++j) {
            int best = std::min({at(i - 1, j - 1) + pairCost(target[i - 1], produced[j - 1]),
                                 at(i - 1, j) + kGap, at(i, j - 1) + kGap});
            // A target affricate can also consume two produced segments at once. For example, with
            // one target and two produced segments, cell (1, 2) weighs the joined pair's cost
            // against 4 plus a single pairing.
            if (const auto span = spanCost(i, j)) best = std::min(best, at(i - 1, j - 2) + *span);
            at(i, j) = best;
        }

    std::vector<AlignedPair> pairs;
    std::size_t i = n, j = m;
    // Tracing back from (n, m), each step takes the first move whose cost reproduces the cell:
    // diagonal, then the two-segment span, then an omission. Otherwise it records an addition.
    // Ties are broken in that order.
    while (i > 0 || j > 0) {
        if (i > 0 && j > 0 &&
            at(i, j) == at(i - 1, j - 1) + pairCost(target[i - 1], produced[j - 1])) {
            pairs.push_back({static_cast<int>(i - 1), static_cast<int>(j - 1),
                             matchOf(target[i - 1], produced[j - 1])});
            --i;
            --j;
        } else if (const auto span = i > 0 && j > 1 ? spanCost(i, j) : std::nullopt;
                   span && at(i, j) == at(i - 1, j - 2) + *span) {
            pairs.push_back({static_cast<int>(i - 1), static_cast<int>(j - 2),
                             matchOf(target[i - 1], joined(produced[j - 2], produced[j - 1])), 2});
            --i;
            j -= 2;
        } else if (i > 0 && at(i, j) == at(i - 1, j) + kGap) {
            pairs.push_back({static_cast<int>(i - 1), -1, Match::Omission});
            --i;
        } else {
            pairs.push_back({-1, static_cast<int>(j - 1), Match::Addition});
            --j;
        }
    }
    // Pairs were collected from the end of the word, so they are reversed into word order.
    std::reverse(pairs.begin(), pairs.end());
    return pairs;
}

std::string_view positionName(WordPosition position) {
    switch (position) {
    case WordPosition::Initial:
        return "initial";
    case WordPosition::Medial:
        return "medial";
    case WordPosition::Final:
        return "final";
    }
    // No listed position reaches this line.
    return "";
}

// Everything before the first vowel is initial, everything after the last vowel is final, and the
// rest, vowels included, is medial. A word with no vowel is all initial. For example, in s t r a
// p, s, t and r are initial, a is medial and p is final.
std::vector<WordPosition> positionsOf(const std::vector<PhoneSegment>& segments) {
    int firstVowel = -1, lastVowel = -1;
    for (int i = 0; i < static_cast<int>(segments.size()); ++i)
        if (segments[toIndex(i)].isVowel()) {
            if (firstVowel < 0) firstVowel = i;
            lastVowel = i;
        }
    std::vector<WordPosition> positions;
    positions.reserve(segments.size());
    for (int i = 0; i < static_cast<int>(segments.size()); ++i) {
        if (firstVowel < 0 || i < firstVowel)
            positions.push_back(WordPosition::Initial);
        else if (i > lastVowel)
            positions.push_back(WordPosition::Final);
        else
            positions.push_back(WordPosition::Medial);
    }
    return positions;
}

std::vector<AnalysisWord> analysisWordsOf(const SampleFile& file) {
    std::vector<AnalysisWord> words;
    words.reserve(file.words.size());
    for (std::size_t i = 0; i < file.words.size(); ++i) {
        const SampleWord& w = file.words[i];
        // The code comes from codeLine at the word's index, and is a space when the line is
        // shorter.
        const char code = i < file.codeLine.size() ? file.codeLine[i] : ' ';
        words.push_back({static_cast<int>(i) + 1, w.gloss, w.target, w.transcription, code});
    }
    return words;
}

// Walks the entries 0 to lastIndex. An entry with no code gets a space, and any other gets its
// abbreviation from the table.
std::vector<AnalysisWord> analysisWordsOf(const SampleDocument& sample, const CodeTable& codes) {
    std::vector<AnalysisWord> words;
    for (int i = 0; i <= sample.lastIndex; ++i) {
        const WordEntry& e = sample.entries[static_cast<std::size_t>(i)];
        words.push_back({i + 1, e.gloss, e.target, e.transcription,
                         e.code.empty() ? ' ' : codeAbbreviationFor(codes, e.code)});
    }
    return words;
}

std::optional<double> Ratio::percent() const {
    // A ratio with nothing counted has no percent.
    if (total == 0) return std::nullopt;
    return 100.0 * hits / total;
}

namespace {

// Why a word is left out, or nothing when it is analysed.
std::string leftOutReason(const AnalysisWord& word, const std::vector<PhoneSegment>& target,
                          const std::vector<PhoneSegment>& produced,
                          const AnalysisOptions& options) {
    // The checks run in order, and only the first reason that applies is reported.
    if (isMarkedDeleted(word.gloss)) return "marked deleted";
    if (word.gloss.empty()) return "no gloss";
    if (target.empty()) return "no target";
    if (!isPresent(word.transcription)) return "no transcription";
    // A space means "no code" and never matches a left-out code.
    if (word.code != ' ' && options.leaveOutCodes.find(word.code) != std::string::npos)
        return std::string("coded ") + word.code;
    if (target.size() > kLongestAnalysedWord || produced.size() > kLongestAnalysedWord)
        return "longer than " + std::to_string(kLongestAnalysedWord) + " sounds";
    return {};
}

// The inventory's row for a consonant: its symbol, diacritics set aside, so that a voicing mark
// or a distortion files the sound under its symbol (the trill mark makes another sound).
PhoneSegment inventorySound(const PhoneSegment& s) {
    PhoneSegment sound;
    sound.codes = sound.bases = s.bases;
    // Only the trill mark survives, so a trilled r gets its own inventory row.
    if (s.manner == Manner::Trill) sound.marks = std::string(1, static_cast<char>(kTrillMark));
    setFeatures(sound);
    return sound;
}

} // namespace

SampleAnalysis analyseSample(const std::vector<AnalysisWord>& words,
                             const AnalysisOptions& options) {
    SampleAnalysis result;
    result.leaveOutCodes = options.leaveOutCodes;
    result.processes.resize(kPatternCount);
    for (int p = 0; p < kPatternCount; ++p)
        result.processes[toIndex(p)].name = kPatternNames[p];
    PatternCounter counter(result.processes);
    // The map is keyed on manner, place, voicing and bases, so the rows come out in that order.
    // rowFor creates a row the first time a sound appears.
    std::map<std::tuple<Manner, Place, Voicing, std::string>, ConsonantRow> consonants;
    const auto rowFor = [&](const PhoneSegment& segment) -> ConsonantRow& {
        const PhoneSegment s = inventorySound(segment);
        ConsonantRow& row = consonants[{s.manner, s.place, s.voicing, s.bases}];
        if (row.bases.empty()) {
            row.bases = s.bases;
            row.place = s.place;
            row.manner = s.manner;
            row.voicing = s.voicing;
        }
        return row;
    };
    double wordRatioSum = 0;

    for (const AnalysisWord& word : words) {
        WordAnalysis w;
        w.number = word.number;
        w.gloss = word.gloss;
        // Omission signs are removed from the target. In the production they stay, so they align
        // as omission signs.
        for (PhoneSegment& s : segmentsOf(word.target))
            if (s.kind != CodeKind::Omission) w.target.push_back(std::move(s));
        w.produced = segmentsOf(word.transcription);
        if (std::string reason = leftOutReason(word, w.target, w.produced, options);
            !reason.empty()) {
            ++result.wordsLeftOut;
            result.leftOut.push_back({word.number, word.gloss, std::move(reason)});
            continue;
        }
        ++result.wordsAnalysed;
        w.pairs = alignSegments(w.target, w.produced);

        const auto targetPositions = positionsOf(w.target);
        bool allExact = true;
        // Added segments are no error of PCC, PVC or PPC (Shriberg & Kwiatkowski 1982): a
        // target sound next to an addition is scored by itself. The word is no longer whole.
        for (const AlignedPair& pair : w.pairs) {
            // An addition makes the word not whole but changes none of the ratios.
            if (pair.target < 0) {
                allExact = false;
                continue;
            }
            const PhoneSegment& t = w.target[toIndex(pair.target)];
            const bool exact = pair.match == Match::Exact;
            allExact = allExact && exact;
            // PPC counts every target segment, PVC only vowels, and PCC only consonants. PCC
            // revised also accepts distortions as correct.
            ++w.ppc.total;
            w.ppc.hits += exact;
            if (t.isVowel()) {
                ++w.pvc.total;
                w.pvc.hits += exact;
            }
            if (!t.isConsonant()) continue;
            ++w.pcc.total;
            w.pcc.hits += exact;
            ++w.pccRevised.total;
            w.pccRevised.hits += exact || pair.match == Match::Distortion;
            ConsonantRow& row = rowFor(t);
            // Attempts and correct productions are filed under the target consonant's position.
            const auto pos = static_cast<std::size_t>(targetPositions[toIndex(pair.target)]);
            ++row.attempts[pos];
            row.correct[pos] += exact;
        }
        w.wholeWordCorrect = allExact;
        result.pcc += w.pcc;
        result.pccRevised += w.pccRevised;
        result.pvc += w.pvc;
        result.ppc += w.ppc;
        // Each analysed word adds one to PWC's total, and a hit only when all of its pairs were
        // exact.
        result.pwc += Ratio{allExact ? 1 : 0, 1};

        std::vector<PhoneSegment> sounds; // the production without its omission signs
        for (const PhoneSegment& s : w.produced)
            if (s.kind != CodeKind::Omission) sounds.push_back(s);
        const auto producedPositions = positionsOf(sounds);
        // Produced consonants are counted by their own position in the production, whether or not
        // they match a target.
        for (std::size_t i = 0; i < sounds.size(); ++i)
            if (sounds[i].isConsonant())
                ++rowFor(sounds[i]).produced[static_cast<std::size_t>(producedPositions[i])];

        // PMLU (Ingram 2002): a point per produced segment, no more than the target has, and
        // a point per target consonant produced correctly.
        const int targetSize = static_cast<int>(w.target.size());
        // For example, a target of 3 segments with 2 consonants has a targetPmlu of 5. A
        // production of 2 sounds with 1 consonant correct scores 2 + 1 = 3, so the word's ratio is
        // 3/5. The target is never empty here, so the division is defined.
        w.pmlu = std::min(static_cast<int>(sounds.size()), targetSize) + w.pcc.hits;
        w.targetPmlu = targetSize + countIf(w.target, &PhoneSegment::isConsonant);
        // pmluPoints sums points over words. pwpPoints sums points against target points, while
        // wordRatioSum averages the per-word ratios instead.
        result.pmluPoints += Ratio{w.pmlu, 1};
        result.pwpPoints += Ratio{w.pmlu, w.targetPmlu};
        wordRatioSum += static_cast<double>(w.pmlu) / w.targetPmlu;

        countPatterns(w, counter);
        result.words.push_back(std::move(w));
    }

    // With no analysed word, pmlu, pwp and pwpWordMean keep their defaults.
    if (result.wordsAnalysed > 0) {
        result.pmlu = static_cast<double>(result.pmluPoints.hits) / result.pmluPoints.total;
        result.pwp = static_cast<double>(result.pwpPoints.hits) / result.pwpPoints.total;
        result.pwpWordMean = wordRatioSum / result.wordsAnalysed;
    }
    // The inventory rows come out in the map's key order.
    for (auto& [key, row] : consonants)
        result.consonants.push_back(std::move(row));
    return result;
}

} // namespace quenlith
