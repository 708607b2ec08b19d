#include "app/analysis/analysis.h"

#include "kt/sample_document.h"
#include "kt/sample_file.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace quenlith {

namespace {

constexpr unsigned char kVoicedMark = 0xA4;
constexpr unsigned char kDevoicedMark = 0xA5;
constexpr unsigned char kTrillMark = 0xDC;

// The keyboard's C and J keys enter tʃ and dʒ as two codes without a tie bar.
bool formsAffricate(const PhoneSegment& before, unsigned char next) {
    return before.codes.size() == 1 &&
           ((before.bases == "t" && next == 'S') || (before.bases == "d" && next == 'Z'));
}

bool isObstruent(Manner manner) {
    return manner == Manner::Plosive || manner == Manner::Fricative ||
           manner == Manner::Affricate || manner == Manner::LateralFricative;
}

void setFeatures(PhoneSegment& segment) {
    std::sort(segment.marks.begin(), segment.marks.end());
    const CodeFeatures first = featuresOfCode(static_cast<unsigned char>(segment.bases[0]));
    segment.kind = first.kind;
    segment.place = first.place;
    segment.manner = first.manner;
    segment.voicing = first.voicing;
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
    if (segment.kind != CodeKind::Consonant) return;
    if (segment.bases == "r" &&
        segment.marks.find(static_cast<char>(kTrillMark)) != std::string::npos)
        segment.manner = Manner::Trill;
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
    if (produced.kind == CodeKind::Omission) return Match::Omission;
    if (target.sameSound(produced)) return Match::Exact;
    if (target.bases == produced.bases) return Match::Distortion;
    return Match::Substitution;
}

bool isLiquid(const PhoneSegment& s) {
    return s.isConsonant() && (s.manner == Manner::LateralApproximant || s.bases == "r");
}

// Syllables by their nuclei: a run of vowels counts once, since the keyboard enters the
// diphthongs it has no key for as vowels in sequence (eɪ, oʊ).
int syllablesOf(const std::vector<PhoneSegment>& segments) {
    int count = 0;
    bool inVowel = false;
    for (const PhoneSegment& s : segments) {
        if (s.kind == CodeKind::Omission) continue;
        count += s.isVowel() && !inVowel;
        inVowel = s.isVowel();
    }
    return count;
}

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

class PatternCounter {
  public:
    explicit PatternCounter(std::vector<ProcessResult>& results) : results_(results) {}
    void count(Pattern pattern, int word, bool occurred) {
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
    std::vector<const PhoneSegment*> became(target.size(), nullptr);
    for (const AlignedPair& pair : w.pairs)
        if (pair.target >= 0 && pair.produced >= 0 && pair.match != Match::Omission)
            became[pair.target] = &w.produced[pair.produced];
    const auto producedConsonant = [&](int i) {
        return became[i] && became[i]->isConsonant() ? became[i] : nullptr;
    };

    int firstVowel = -1, lastVowel = -1;
    for (int i = 0; i < n; ++i)
        if (target[i].isVowel()) {
            if (firstVowel < 0) firstVowel = i;
            lastVowel = i;
        }

    if (firstVowel >= 0) {
        if (firstVowel == 1 && target[0].isConsonant())
            counter.count(kInitialConsonantDeletion, w.number, !became[0]);
        if (lastVowel == n - 2 && target[n - 1].isConsonant())
            counter.count(kFinalConsonantDeletion, w.number, !became[n - 1]);
        // Clusters at the word's edges; consonants between vowels belong to two syllables.
        const auto cluster = [&](int from, int to) {
            if (to - from < 2) return;
            for (int i = from; i < to; ++i)
                if (!target[i].isConsonant()) return;
            int kept = 0;
            for (int i = from; i < to; ++i)
                kept += producedConsonant(i) != nullptr;
            counter.count(kClusterReduction, w.number, kept < to - from);
        };
        cluster(0, firstVowel);
        cluster(lastVowel + 1, n);
    }

    for (int i = 0; i < n; ++i) {
        const PhoneSegment& t = target[i];
        if (!t.isConsonant()) continue;
        const PhoneSegment* p = producedConsonant(i);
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
        if (isObstruent(t.manner) && t.voicing == Voicing::Voiceless && i + 1 < n &&
            target[i + 1].isVowel())
            counter.count(kPrevocalicVoicing, w.number,
                          p && isObstruent(p->manner) && p->voicing == Voicing::Voiced);
        if (isObstruent(t.manner) && t.voicing == Voicing::Voiced && i == n - 1)
            counter.count(kFinalDevoicing, w.number,
                          p && isObstruent(p->manner) && p->voicing == Voicing::Voiceless);
    }

    const int targetSyllables = syllablesOf(target);
    if (targetSyllables >= 2)
        counter.count(kWeakSyllableDeletion, w.number, syllablesOf(w.produced) < targetSyllables);
}

bool isPresent(std::string_view text) {
    return text.find_first_not_of(' ') != std::string_view::npos;
}

} // namespace

std::vector<PhoneSegment> segmentsOf(std::string_view codes) {
    std::vector<PhoneSegment> segments;
    bool tied = false;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const auto code = static_cast<unsigned char>(codes[i]);
        const char c = codes[i];
        switch (featuresOfCode(code).kind) {
        case CodeKind::Juncture:
            continue;
        case CodeKind::Diacritic:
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
        if (!segments.empty() && (tied || (i > 0 && codes[i - 1] == segments.back().codes.back() &&
                                           formsAffricate(segments.back(), code)))) {
            segments.back().codes += c;
            segments.back().bases += c;
        } else {
            segments.push_back(PhoneSegment{std::string(1, c),
                                            std::string(1, c),
                                            {},
                                            CodeKind::Other,
                                            Place::None,
                                            Manner::None,
                                            Voicing::None});
        }
        tied = false;
    }
    for (PhoneSegment& segment : segments)
        setFeatures(segment);
    return segments;
}

std::vector<AlignedPair> alignSegments(const std::vector<PhoneSegment>& target,
                                       const std::vector<PhoneSegment>& produced) {
    const std::size_t n = target.size(), m = produced.size();
    std::vector<std::vector<int>> cost(n + 1, std::vector<int>(m + 1, 0));
    for (std::size_t i = 1; i <= n; ++i)
        cost[i][0] = cost[i - 1][0] + kGap;
    for (std::size_t j = 1; j <= m; ++j)
        cost[0][j] = cost[0][j - 1] + kGap;
    for (std::size_t i = 1; i <= n; ++i)
        for (std::size_t j = 1; j <= m; ++j)
            cost[i][j] = std::min({cost[i - 1][j - 1] + pairCost(target[i - 1], produced[j - 1]),
                                   cost[i - 1][j] + kGap, cost[i][j - 1] + kGap});

    std::vector<AlignedPair> pairs;
    std::size_t i = n, j = m;
    while (i > 0 || j > 0) {
        if (i > 0 && j > 0 &&
            cost[i][j] == cost[i - 1][j - 1] + pairCost(target[i - 1], produced[j - 1])) {
            pairs.push_back({static_cast<int>(i - 1), static_cast<int>(j - 1),
                             matchOf(target[i - 1], produced[j - 1])});
            --i;
            --j;
        } else if (i > 0 && cost[i][j] == cost[i - 1][j] + kGap) {
            pairs.push_back({static_cast<int>(i - 1), -1, Match::Omission});
            --i;
        } else {
            pairs.push_back({-1, static_cast<int>(j - 1), Match::Addition});
            --j;
        }
    }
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
    return "";
}

std::vector<WordPosition> positionsOf(const std::vector<PhoneSegment>& segments) {
    int firstVowel = -1, lastVowel = -1;
    for (int i = 0; i < static_cast<int>(segments.size()); ++i)
        if (segments[i].isVowel()) {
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
        words.push_back({static_cast<int>(i) + 1, w.gloss, w.target, w.transcription});
    }
    return words;
}

std::vector<AnalysisWord> analysisWordsOf(const SampleDocument& sample) {
    std::vector<AnalysisWord> words;
    for (int i = 0; i <= sample.lastIndex; ++i) {
        const WordEntry& e = sample.entries[static_cast<std::size_t>(i)];
        words.push_back({i + 1, e.gloss, e.target, e.transcription});
    }
    return words;
}

std::optional<double> Ratio::percent() const {
    if (total == 0) return std::nullopt;
    return 100.0 * hits / total;
}

SampleAnalysis analyseSample(const std::vector<AnalysisWord>& words) {
    SampleAnalysis result;
    result.processes.resize(kPatternCount);
    for (int p = 0; p < kPatternCount; ++p)
        result.processes[p].name = kPatternNames[p];
    PatternCounter counter(result.processes);
    std::map<std::tuple<Manner, Place, Voicing, std::string>, ConsonantRow> consonants;
    const auto rowFor = [&](const PhoneSegment& s) -> ConsonantRow& {
        ConsonantRow& row = consonants[{s.manner, s.place, s.voicing, s.bases}];
        if (row.bases.empty()) {
            row.bases = s.bases;
            row.place = s.place;
            row.manner = s.manner;
            row.voicing = s.voicing;
        }
        return row;
    };
    double pmluSum = 0, pwpSum = 0;

    for (const AnalysisWord& word : words) {
        WordAnalysis w;
        w.number = word.number;
        w.gloss = word.gloss;
        for (PhoneSegment& s : segmentsOf(word.target))
            if (s.kind != CodeKind::Omission) w.target.push_back(std::move(s));
        w.produced = segmentsOf(word.transcription);
        if (isMarkedDeleted(word.gloss) || w.target.empty() || !isPresent(word.transcription)) {
            ++result.wordsLeftOut;
            continue;
        }
        ++result.wordsAnalysed;
        w.pairs = alignSegments(w.target, w.produced);

        const auto targetPositions = positionsOf(w.target);
        int correctConsonants = 0;
        bool allExact = true;
        for (const AlignedPair& pair : w.pairs) {
            if (pair.target < 0) {
                allExact = false;
                continue;
            }
            const PhoneSegment& t = w.target[pair.target];
            const bool exact = pair.match == Match::Exact;
            allExact = allExact && exact;
            ++result.ppc.total;
            result.ppc.hits += exact;
            if (t.isVowel()) {
                ++result.pvc.total;
                result.pvc.hits += exact;
            }
            if (!t.isConsonant()) continue;
            ++result.pcc.total;
            result.pcc.hits += exact;
            ++result.pccRevised.total;
            result.pccRevised.hits += exact || pair.match == Match::Distortion;
            correctConsonants += exact;
            ConsonantRow& row = rowFor(t);
            const auto pos = static_cast<std::size_t>(targetPositions[pair.target]);
            ++row.attempts[pos];
            row.correct[pos] += exact;
        }
        ++result.pwc.total;
        result.pwc.hits += allExact;

        std::vector<PhoneSegment> sounds; // the production without its omission signs
        for (const PhoneSegment& s : w.produced)
            if (s.kind != CodeKind::Omission) sounds.push_back(s);
        const auto producedPositions = positionsOf(sounds);
        for (std::size_t i = 0; i < sounds.size(); ++i)
            if (sounds[i].isConsonant())
                ++rowFor(sounds[i]).produced[static_cast<std::size_t>(producedPositions[i])];

        const int targetSize = static_cast<int>(w.target.size());
        w.pmlu = std::min(static_cast<int>(sounds.size()), targetSize) + correctConsonants;
        w.targetPmlu = targetSize + countIf(w.target, &PhoneSegment::isConsonant);
        pmluSum += w.pmlu;
        pwpSum += w.pmlu / w.targetPmlu;

        countPatterns(w, counter);
        result.words.push_back(std::move(w));
    }

    if (result.wordsAnalysed > 0) {
        result.pmlu = pmluSum / result.wordsAnalysed;
        result.pwp = pwpSum / result.wordsAnalysed;
    }
    for (auto& [key, row] : consonants)
        result.consonants.push_back(std::move(row));
    return result;
}

} // namespace quenlith
