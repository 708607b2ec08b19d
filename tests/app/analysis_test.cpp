#include "app/analysis/analysis.h"
#include "app/analysis/analysis_report.h"

#include "core/file_util.h"
#include "kt/sample_document.h"
#include "kt/sample_file.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace quenlith {
namespace {

// Codes used below: A ɑ, I ɪ, U ʊ, E ɛ, Q æ, S ʃ, Z ʒ, T θ, D ð, N ŋ, O ø (omission),
// \x83 tie bar, \xAB ə, \xC3 ʌ, \x35 dentalized, \xA5 devoiced, \xDB stress, \xDC trill mark.

std::string describe(const std::vector<PhoneSegment>& segments) {
    std::string out;
    for (const PhoneSegment& s : segments) {
        if (!out.empty()) out += ' ';
        out += s.codes;
        out += s.isConsonant()                ? ":C"
               : s.isVowel()                  ? ":V"
               : s.kind == CodeKind::Omission ? ":O"
                                              : ":?";
    }
    return out;
}

TEST(Segments, DiacriticsTieBarsAndTheKeyboardsAffricatesMakeOneSegment) {
    struct Case {
        const char* codes;
        const char* expected;
    };
    const Case cases[] = {
        {"pIg", "p:C I:V g:C"},
        {"tHA", "tH:C A:V"},                 // aspiration stays with its consonant
        {"hA\x83Us", "h:C A\x83U:V s:C"},    // tie-bar diphthong: one vowel
        {"t\x83SEr", "t\x83S:C E:V r:C"},    // tie-bar affricate
        {"tSEr", "tS:C E:V r:C"},            // the C key's tʃ, entered without a tie bar
        {"dZ\xC3mp", "dZ:C \xC3:V m:C p:C"}, // the J key's dʒ
        {"t SE", "t:C S:C E:V"},             // a blank keeps t and ʃ apart
        {"tHS", "tH:C S:C"},                 // so does a diacritic between them
        {"wIn doU", "w:C I:V n:C d:C oU:V"}, // juncture separates nothing
        {"HpA", "p:C A:V"},                  // a mark with nothing before it is dropped
        {"kAO", "k:C A:V O:O"},              // the omission sign is a segment of its own
        // Diphthongs: one vowel, tied or not; other vowels side by side stay two.
        {"beIbi", "b:C eI:V b:C i:V"},
        {"e\xDBI", "e\xDBI:V"}, // a stress mark does not split it
        {"o U", "o:V U:V"},     // a blank does
        {"lA\x83I\xABn", "l:C A\x83I:V \xAB:V n:C"},
        {"piQnoU", "p:C i:V Q:V n:C oU:V"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codes);
        EXPECT_EQ(describe(segmentsOf(c.codes)), c.expected);
    }
}

TEST(Segments, MarksDecideVoicingAndTrillButStressDoesNotChangeTheSound) {
    const auto devoiced = segmentsOf("d\xA5");
    ASSERT_EQ(devoiced.size(), 1u);
    EXPECT_EQ(devoiced[0].voicing, Voicing::Voiceless);
    const auto trill = segmentsOf("r\xDC");
    ASSERT_EQ(trill.size(), 1u);
    EXPECT_EQ(trill[0].manner, Manner::Trill);
    const auto affricate = segmentsOf("dZ");
    EXPECT_EQ(affricate[0].manner, Manner::Affricate);
    EXPECT_EQ(affricate[0].place, Place::Postalveolar);
    EXPECT_EQ(affricate[0].voicing, Voicing::Voiced);
    EXPECT_TRUE(segmentsOf("a\xDB")[0].sameSound(segmentsOf("a")[0]));
    EXPECT_TRUE(segmentsOf("t\x83S")[0].sameSound(segmentsOf("tS")[0]));
    EXPECT_FALSE(segmentsOf("s\x35")[0].sameSound(segmentsOf("s")[0]));
}

TEST(Positions, ConsonantsBeforeTheFirstVowelAreInitialAfterTheLastFinal) {
    const auto positions = positionsOf(segmentsOf("sp\xC3nts")); // s p ʌ n t s
    const std::vector<WordPosition> expected = {WordPosition::Initial, WordPosition::Initial,
                                                WordPosition::Medial,  WordPosition::Final,
                                                WordPosition::Final,   WordPosition::Final};
    EXPECT_EQ(positions, expected);
    EXPECT_EQ(positionsOf(segmentsOf("St")),
              (std::vector<WordPosition>{WordPosition::Initial, WordPosition::Initial}));
}

// The alignment as one letter per step: Exact, Distortion, Substitution, Omission (left out
// or ø), Addition.
std::string alignment(const char* target, const char* produced) {
    std::string out;
    for (const AlignedPair& p : alignSegments(segmentsOf(target), segmentsOf(produced)))
        out += "EDSOA"[static_cast<int>(p.match)];
    return out;
}

TEST(Alignment, WorkedExamples) {
    struct Case {
        const char* target;
        const char* produced;
        const char* expected;
    };
    const Case cases[] = {
        {"pIg", "pIg", "EEE"},
        {"s\xC3n", "s\x35\xC3n", "DEE"}, // dentalized s: same base, a distortion
        {"kUki", "tUti", "SESE"},        // velar fronting: consonant for consonant
        {"spun", "pun", "OEEE"},         // the s is left out, not p substituted for it
        {"spun", "Opun", "OEEE"},        // ø stands for the s it replaces
        {"kAt", "kAO", "EEO"},
        {"bu", "bju", "EAE"},        // an added segment
        {"tSEr", "t\x83SEr", "EEE"}, // tie-bar and keyboard affricates are the same
        {"tSEr", "tEr", "SEE"},      // affricate for stop: substitution
        {"hA\x83Us", "hAs", "ESE"},  // diphthong for vowel
        {"noUz", "noz", "ESE"},      // the same, untied
        {"noUz", "no\x83Uz", "EEE"}, // tied and untied are the same diphthong
        {"tSEr", "tsEr", "SEE"},     // tʃ typed as t and s: one step, a substitution
        {"tSEr", "t SEr", "EEE"},    // t and ʃ kept apart by a blank are still tʃ
        {"tEl", "tEo", "EEAO"},      // o for l: never a vowel for a consonant
        {"", "pa", "AA"},
        {"pa", "", "OO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.target) + " / " + c.produced);
        EXPECT_EQ(alignment(c.target, c.produced), c.expected);
    }
}

TEST(Alignment, PairsTheSegmentsThatCorrespond) {
    // television tɛləvɪʒən said as tɛvɪʒən: l and ə are the segments left out.
    const auto target = segmentsOf("tEl\xABvIZ\xABn");
    const auto produced = segmentsOf("tEvIZ\xABn");
    const auto pairs = alignSegments(target, produced);
    std::vector<int> leftOut;
    for (const AlignedPair& p : pairs)
        if (p.match == Match::Omission) leftOut.push_back(p.target);
    EXPECT_EQ(leftOut, (std::vector<int>{2, 3}));
}

std::map<std::string, const ProcessResult*> byName(const SampleAnalysis& a) {
    std::map<std::string, const ProcessResult*> m;
    for (const ProcessResult& p : a.processes)
        m[p.name] = &p;
    return m;
}

TEST(Patterns, EachWorkedExampleShowsItsPatternAndNoOther) {
    struct Case {
        const char* pattern;
        const char* target;
        const char* produced;
    };
    const Case cases[] = {
        {"final_consonant_deletion", "bEd", "bE"},
        {"initial_consonant_deletion", "bEd", "Ed"},
        {"cluster_reduction", "spun", "pun"},
        {"cluster_reduction", "j\xC3mp", "j\xC3m"}, // a final cluster
        {"stopping", "s\xC3n", "t\xC3n"},
        {"stopping", "tSEr", "tEr"}, // an affricate said as a stop
        {"velar_fronting", "k\xC3p", "t\xC3p"},
        {"palatal_fronting", "Su", "su"},
        {"gliding", "lif", "wif"},
        {"gliding", "rIN", "wIN"},
        {"deaffrication", "tSu", "Su"},
        {"prevocalic_voicing", "pIg", "bIg"},
        {"final_devoicing", "bEd", "bEt"},
        {"final_devoicing", "bEd", "bEd\xA5"}, // a devoiced d
        {"weak_syllable_deletion", "b\xABlun", "blun"},
        // The keyboard types tʃ produced as [ts] as two symbols: palatal fronting, not
        // deaffrication (t͡s is still an affricate).
        {"palatal_fronting", "tSu", "tsu"},
        {"palatal_fronting", "dZ\xC3mp", "dz\xC3mp"},
        // banana bənænə → [nænə]: b goes with its syllable, so no initial consonant deletion;
        // rabbit ræbət → [ræb]: t goes with ə, so no final consonant deletion.
        {"weak_syllable_deletion", "b\xABnQn\xAB", "nQn\xAB"},
        {"weak_syllable_deletion", "rQb\xABt", "rQb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + ": " + c.target + " / " + c.produced);
        const auto analysis = analyseSample({{7, "w", c.target, c.produced}});
        ASSERT_EQ(analysis.processes.size(), 11u);
        for (const ProcessResult& p : analysis.processes) {
            SCOPED_TRACE(p.name);
            if (p.name == c.pattern) {
                EXPECT_EQ(p.occurrences, 1);
                EXPECT_EQ(p.words, std::vector<int>{7});
            } else {
                EXPECT_EQ(p.occurrences, 0);
            }
        }
    }
}

TEST(Patterns, DistortionsAndCorrectWordsShowNoPattern) {
    const auto analysis =
        analyseSample({{1, "sun", "s\xC3n", "s\x35\xC3n"}, {2, "chair", "tSEr", "tSEr"}});
    for (const ProcessResult& p : analysis.processes)
        EXPECT_EQ(p.occurrences, 0) << p.name;
    auto patterns = byName(analysis);
    EXPECT_EQ(patterns["stopping"]->opportunities, 2); // s and tʃ
    EXPECT_EQ(patterns["deaffrication"]->opportunities, 1);
    EXPECT_EQ(patterns["gliding"]->opportunities, 1); // r
    EXPECT_EQ(patterns["final_consonant_deletion"]->opportunities, 2);
}

TEST(Measures, DistortionOmissionAdditionAndWordsLeftOut) {
    const std::vector<AnalysisWord> words = {
        {1, "sun", "s\xC3n", "s\x35\xC3n"}, // s̪: a distortion
        {2, "cat", "kAt", "kAO"},           // t left out, marked with ø
        {3, "boo", "bu", "bju"},            // j added
        {4, "dog\xD7", "dAg", "dAg"},       // marked deleted by its gloss
        {5, "cup", "", "k\xC3p"},           // no target
        {6, "pig", "pIg", " "},             // no transcription
        {7, "", "pIg", "pIg"},              // no gloss: Save would not keep it
    };
    const auto a = analyseSample(words);
    EXPECT_EQ(a.wordsAnalysed, 3);
    EXPECT_EQ(a.wordsLeftOut, 4);
    std::vector<std::string> reasons;
    for (const LeftOutWord& w : a.leftOut)
        reasons.push_back(std::to_string(w.number) + " " + w.reason);
    EXPECT_EQ(reasons, (std::vector<std::string>{"4 marked deleted", "5 no target",
                                                 "6 no transcription", "7 no gloss"}));
    // Consonants s n | k t | b: exact n, k, b.
    EXPECT_EQ(a.pcc.hits, 3);
    EXPECT_EQ(a.pcc.total, 5);
    EXPECT_EQ(a.pccRevised.hits, 4); // s̪ counts
    EXPECT_EQ(a.pvc.hits, 3);
    EXPECT_EQ(a.pvc.total, 3);
    EXPECT_EQ(a.ppc.hits, 6);
    EXPECT_EQ(a.ppc.total, 8);
    EXPECT_EQ(a.pwc.hits, 0);
    EXPECT_EQ(a.pwc.total, 3);
    // PMLU: sun 3 segments + 1 (n) = 4; cat 2 produced + 1 (k) = 3; boo 2 (capped at the
    // target's 2) + 1 (b) = 3; 10 points over 3 words. Target points: sun 3 + 2, cat 3 + 2,
    // boo 2 + 1 = 13; PWP = 10/13 (the words' own ratios 4/5, 3/5, 3/3 would average 0.8).
    ASSERT_TRUE(a.pmlu && a.pwp && a.pwpWordMean);
    EXPECT_EQ(a.pmluPoints.hits, 10);
    EXPECT_EQ(a.pmluPoints.total, 3);
    EXPECT_EQ(a.pwpPoints.hits, 10);
    EXPECT_EQ(a.pwpPoints.total, 13);
    EXPECT_NEAR(*a.pmlu, 10.0 / 3, 1e-9);
    EXPECT_NEAR(*a.pwp, 10.0 / 13, 1e-9);
    EXPECT_NEAR(*a.pwpWordMean, 0.8, 1e-9);

    std::map<std::string, const ConsonantRow*> rows;
    for (const ConsonantRow& r : a.consonants)
        rows[r.bases] = &r;
    const auto at = [](const std::array<int, 3>& v, WordPosition p) {
        return v[static_cast<std::size_t>(p)];
    };
    ASSERT_TRUE(rows.count("s") && rows.count("t") && rows.count("j"));
    EXPECT_EQ(at(rows["s"]->produced, WordPosition::Initial), 1); // s̪ is filed under s
    EXPECT_EQ(at(rows["s"]->attempts, WordPosition::Initial), 1);
    EXPECT_EQ(at(rows["s"]->correct, WordPosition::Initial), 0);
    EXPECT_EQ(at(rows["t"]->attempts, WordPosition::Final), 1);
    EXPECT_EQ(at(rows["t"]->produced, WordPosition::Final), 0);
    EXPECT_EQ(at(rows["j"]->produced, WordPosition::Initial), 1); // bju: j before the vowel
    EXPECT_EQ(at(rows["j"]->attempts, WordPosition::Initial), 0);
    EXPECT_EQ(rows.count("d"), 0u); // the deleted word's consonants are not counted
}

// One word's counts, as "PCC n/of PVC n/of PPC n/of PWC n/of".
std::string wordCounts(const char* target, const char* produced) {
    const auto a = analyseSample({{1, "w", target, produced}});
    const auto r = [](const Ratio& x) {
        return std::to_string(x.hits) + "/" + std::to_string(x.total);
    };
    return "PCC " + r(a.pcc) + " PVC " + r(a.pvc) + " PPC " + r(a.ppc) + " PWC " + r(a.pwc);
}

TEST(Measures, DiphthongsAffricatesAndAdditionsCountOnce) {
    struct Case {
        const char* what;
        const char* target;
        const char* produced;
        const char* expected;
    };
    const Case cases[] = {
        // nose noʊz → [noz]: oʊ is one vowel, said as o: PVC 0/1, PPC n z of n oʊ z.
        {"untied diphthong", "noUz", "noz", "PCC 2/2 PVC 0/1 PPC 2/3 PWC 0/1"},
        // house hɑ͡ʊs → [hɑs]: the tied diphthong the same way.
        {"tied diphthong", "hA\x83Us", "hAs", "PCC 2/2 PVC 0/1 PPC 2/3 PWC 0/1"},
        {"diphthong said right", "noUz", "noUz", "PCC 2/2 PVC 1/1 PPC 3/3 PWC 1/1"},
        // chair tʃɛr → [tsɛr]: t and s typed apart are one substitution for tʃ, no addition.
        {"affricate typed as two", "tSEr", "tsEr", "PCC 1/2 PVC 1/1 PPC 2/3 PWC 0/1"},
        // house → [hɑ͡ʊst]: the added t is no error and leaves the s next to it correct
        // (Shriberg & Kwiatkowski 1982); the word is no longer whole.
        {"addition", "hA\x83Us", "hA\x83Ust", "PCC 2/2 PVC 1/1 PPC 3/3 PWC 0/1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(wordCounts(c.target, c.produced), c.expected);
    }
}

TEST(Patterns, SyllablesAreCountedByTheirNuclei) {
    struct Case {
        const char* word;
        const char* target;
        const char* produced;
        int opportunities; // words of two syllables or more
        int occurrences;
    };
    const Case cases[] = {
        {"lion lɑ͡ɪən → jɑ͡ɪn: ɑ͡ɪ and ə, two nuclei to one", "lA\x83I\xABn", "jA\x83In", 1, 1},
        {"squirrel skwɜ˞əl → kwɜ˞l: ɜ˞ and ə", "skw\xCE\xD5\xABl", "kw\xCE\xD5l", 1, 1},
        {"piano piænoʊ → pænoʊ: i, æ, oʊ to æ, oʊ", "piQnoU", "pQnoU", 1, 1},
        {"baby beɪbi → beɪbi: eɪ is one nucleus", "beIbi", "beIbi", 1, 0},
        {"nose noʊz: one syllable, no opportunity", "noUz", "noz", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        const auto a = analyseSample({{1, "w", c.target, c.produced}});
        const ProcessResult& p = *byName(a)["weak_syllable_deletion"];
        EXPECT_EQ(p.opportunities, c.opportunities);
        EXPECT_EQ(p.occurrences, c.occurrences);
    }
}

TEST(Inventory, OneRowPerSoundWhateverItsMarks) {
    // bed → [bɛd̥], dog → [d̥ɑg], sun → [s̪ʌn]: the devoiced d's and the dentalized s are filed
    // under d and s, each in its own chart cell (d voiced alveolar plosive).
    const auto a = analyseSample({{1, "bed", "bEd", "bEd\xA5"},
                                  {2, "dog", "dAg",
                                   "d\xA5"
                                   "Ag"},
                                  {3, "sun", "s\xC3n", "s\x35\xC3n"}});
    std::map<std::string, int> rowsBySymbol;
    for (const ConsonantRow& r : a.consonants)
        ++rowsBySymbol[r.bases];
    for (const auto& [bases, n] : rowsBySymbol)
        EXPECT_EQ(n, 1) << bases;
    const auto d = std::find_if(a.consonants.begin(), a.consonants.end(),
                                [](const ConsonantRow& r) { return r.bases == "d"; });
    ASSERT_NE(d, a.consonants.end());
    EXPECT_EQ(d->voicing, Voicing::Voiced);
    EXPECT_EQ(d->produced, (std::array<int, 3>{1, 0, 1})); // dog initial, bed final
    EXPECT_EQ(d->attempts, (std::array<int, 3>{1, 0, 1}));
    EXPECT_EQ(d->correct, (std::array<int, 3>{0, 0, 0}));
}

TEST(Measures, CodedWordsAreLeftOutWithTheirReason) {
    const std::vector<AnalysisWord> words = {
        {1, "cup", "k\xC3p", "k\xC3p", 'U'}, {2, "cup", "k\xC3p", "k\xC3p", 'G'},
        {3, "cup", "k\xC3p", "k\xC3p", 'N'}, {4, "cup", "k\xC3p", "k\xC3p", 'X'},
        {5, "cup", "k\xC3p", "t\xC3p", 'S'}, {6, "cup", "k\xC3p", "k\xC3p", ' '},
    };
    struct Case {
        const char* codes;
        const char* leftOut; // word numbers with their reasons
        int pccHits, pccTotal;
    };
    const Case cases[] = {
        // By default 1-4 go; 5 (k→t) and 6 remain: 3 of 4 consonants.
        {nullptr, "1 coded U, 2 coded G, 3 coded N, 4 coded X", 3, 4},
        {"S", "5 coded S", 10, 10}, // 1-4 and 6 count, all correct
        {"", "", 11, 12},           // none left out
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codes ? c.codes : "default");
        AnalysisOptions options;
        if (c.codes) options.leaveOutCodes = c.codes;
        const auto a = analyseSample(words, options);
        std::string leftOut;
        for (const LeftOutWord& w : a.leftOut)
            leftOut += (leftOut.empty() ? "" : ", ") + std::to_string(w.number) + " " + w.reason;
        EXPECT_EQ(leftOut, c.leftOut);
        EXPECT_EQ(a.pcc.hits, c.pccHits);
        EXPECT_EQ(a.pcc.total, c.pccTotal);
        EXPECT_EQ(a.wordsLeftOut + a.wordsAnalysed, 6);
        EXPECT_EQ(a.leaveOutCodes, c.codes ? c.codes : "UGNX");
    }
}

TEST(Measures, WordsTakeTheirCodesFromTheFileOrTheWindow) {
    SampleFile file;
    file.codeLine = "U S" + std::string(398, ' ');
    file.words = {{"a", "pa", "pa", ""}, {"b", "pa", "pa", ""}, {"c", "pa", "pa", ""}};
    std::string codes;
    for (const AnalysisWord& w : analysisWordsOf(file))
        codes += w.code;
    EXPECT_EQ(codes, "U S");

    SampleDocument sample;
    sample.lastIndex = 2;
    sample.entries[0].code = "Unintelligible"; // as the window shows a listed code
    sample.entries[1].code = "";
    sample.entries[2].code = "Q";
    const CodeTable table = {{"U", "Unintelligible"}, {"Q", "Partly intelligible"}};
    codes.clear();
    for (const AnalysisWord& w : analysisWordsOf(sample, table))
        codes += w.code;
    EXPECT_EQ(codes, "U Q");
}

TEST(Measures, AWordTooLongToAlignIsLeftOutNotAborted) {
    std::string huge;
    for (int i = 0; i < 10000; ++i)
        huge += "pa"; // 20,000 symbols
    const std::string longest(kLongestAnalysedWord, 'p');
    const auto a = analyseSample({{1, "huge", huge, huge},
                                  {2, "target only", "pa", huge},
                                  {3, "at the limit", longest, longest}});
    ASSERT_EQ(a.leftOut.size(), 2u);
    EXPECT_EQ(a.leftOut[0].reason, "longer than 256 sounds");
    EXPECT_EQ(a.leftOut[1].number, 2);
    EXPECT_EQ(a.wordsAnalysed, 1);
    EXPECT_EQ(a.pcc.total, static_cast<int>(kLongestAnalysedWord));
}

// Transcriptions come from files that other programs write: any byte may stand anywhere.
TEST(Measures, OddTextIsAnalysedOrLeftOutWithoutFault) {
    std::string everyCode;
    for (int c = 1; c < 256; ++c)
        everyCode += static_cast<char>(c);
    const std::string reversed(everyCode.rbegin(), everyCode.rend());
    const auto a = analyseSample({
        {1, "all", everyCode, reversed},
        {2, "marks", "H\x83", "pa"},    // no segment: a mark and a tie bar with nothing to join
        {3, "blank", "  ", "pa"},       // juncture alone
        {4, "tie", "pa\x83", "\x83pa"}, // tie bars at the ends join nothing
    });
    EXPECT_EQ(a.wordsAnalysed, 2);
    EXPECT_EQ(a.wordsLeftOut, 2);
    ASSERT_EQ(a.words.size(), 2u);
    EXPECT_EQ(a.words[1].target.size(), 2u);
    EXPECT_EQ(a.words[1].produced.size(), 2u);
    EXPECT_EQ(a.ppc.total, static_cast<int>(a.words[0].target.size() + 2));
}

TEST(Measures, AnEmptySampleHasNothingToMeasure) {
    const auto a = analyseSample({});
    EXPECT_EQ(a.wordsAnalysed, 0);
    EXPECT_EQ(a.wordsLeftOut, 0);
    EXPECT_FALSE(a.pcc.percent());
    EXPECT_FALSE(a.pwc.percent());
    EXPECT_FALSE(a.pmlu);
    EXPECT_FALSE(a.pwp);
    EXPECT_EQ(a.processes.size(), 11u);
    EXPECT_TRUE(a.consonants.empty());
}

TEST(Report, HalvesRoundUpInWholeNumbers) {
    struct Case {
        Ratio ratio;
        const char* percent;
        const char* quotient;
    };
    const Case cases[] = {
        {{9, 16}, "56.3", "0.56"},  // 56.25: a half, up (printf would give 56.2)
        {{33, 8}, "412.5", "4.13"}, // 4.125 → 4.13
        {{1, 8}, "12.5", "0.13"},   // 0.125 → 0.13
        {{2, 3}, "66.7", "0.67"},   {{1, 3}, "33.3", "0.33"}, {{92, 107}, "86.0", "0.86"}, // 85.98
        {{0, 5}, "0.0", "0.00"},    {{0, 0}, "n/a", "n/a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ratio.hits) + "/" + std::to_string(c.ratio.total));
        EXPECT_EQ(formatPercent(c.ratio), c.percent);
        EXPECT_EQ(formatQuotient(c.ratio), c.quotient);
    }
    EXPECT_EQ(formatMean(4.125), "4.13");
    EXPECT_EQ(formatMean(std::nullopt), "n/a");
}

TEST(Report, SeverityBandsOfShribergAndKwiatkowski) {
    struct Case {
        Ratio pcc;
        const char* band;
    };
    const Case cases[] = {
        {{86, 100}, "mild"},
        {{851, 1000}, "mild"},
        {{85, 100}, "mild-moderate"},
        {{65, 100}, "mild-moderate"},
        {{649, 1000}, "moderate-severe"},
        {{50, 100}, "moderate-severe"},
        {{49, 100}, "severe"},
        {{0, 3}, "severe"},
        {{0, 0}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(severityBand(c.pcc), c.band) << c.pcc.hits << "/" << c.pcc.total;
}

// Two words: cookie kʊki → [tʊti], chair tʃɛr → [tsɛr], and a third left out by its code.
TEST(Report, EveryFormatNamesTheRulesAndTheWordsBehindTheCounts) {
    const auto a = analyseSample({{1, "cookie", "kUki", "tUti"},
                                  {2, "chair", "tSEr", "tsEr"},
                                  {3, "cup", "k\xC3p", "k\xC3p", 'U'}});
    // PCC: cookie 0/2 (both k→t), chair 1/2 (tʃ→ts, r right) = 1/4.
    const auto pcc = measureWords(a, "pcc");
    ASSERT_EQ(pcc.size(), 2u);
    EXPECT_EQ(pcc[0].counts, "0/2");
    EXPECT_EQ(pcc[0].alignment, "k\u2192t \u028A k\u2192t i");
    EXPECT_EQ(pcc[1].counts, "1/2");
    EXPECT_EQ(pcc[1].alignment, "t\u0283\u2192ts \u025B r");
    const auto leftOut = measureWords(a, "words_left_out");
    ASSERT_EQ(leftOut.size(), 1u);
    EXPECT_EQ(leftOut[0].number, 3);
    EXPECT_EQ(leftOut[0].counts, "coded U");
    EXPECT_TRUE(measureWords(a, "no_such_measure").empty());

    const std::string text = analysisText(a, "t"), json = analysisJson(a), csv = analysisCsv(a),
                      html = analysisHtml(a, "t");
    for (const std::string* report : {&text, &json, &csv, &html}) {
        EXPECT_NE(report->find("Kwiatkowski (1982)"), std::string::npos);
        EXPECT_NE(report->find("coded U"), std::string::npos);
        EXPECT_NE(report->find("t\u0283\u2192ts"), std::string::npos); // the alignment
    }
    EXPECT_NE(text.find("25.0  (1/4)"), std::string::npos) << text;
    EXPECT_NE(text.find("severe"), std::string::npos);
    EXPECT_NE(json.find("\"pcc_n\": 1,\n  \"pcc_of\": 4"), std::string::npos) << json;
    EXPECT_NE(csv.find("summary,pcc,n,1\r\nsummary,pcc,of,4\r\n"), std::string::npos);
    EXPECT_NE(csv.find("word,2,pcc,1/2\r\n"), std::string::npos);

    // The CSV has one row per section, item and field (a quoted field may hold commas).
    std::map<std::vector<std::string>, int> keys;
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = csv.find("\r\n") + 2; i < csv.size(); ++i) {
        const char c = csv[i];
        if (c == '"')
            quoted = !quoted; // a doubled quote toggles twice
        else if (c == ',' && !quoted)
            fields.emplace_back();
        else if (c == '\n' && !quoted) {
            ASSERT_EQ(fields.size(), 4u);
            ++keys[{fields[0], fields[1], fields[2]}];
            fields.assign(1, "");
        } else if (c != '\r' || quoted)
            fields.back() += c;
    }
    EXPECT_GT(keys.size(), 50u);
    for (const auto& [key, n] : keys)
        EXPECT_EQ(n, 1) << key[0] << "," << key[1] << "," << key[2];
}

// The shipped demo sample, 41 words, worked by hand (targets → productions that differ):
//   9 kʊki→tʊti, 11 fɪʃ→fɪs, 12 jɛloʊ→lɛloʊ, 15 sʌn→tʌn, 17 ʃu→su, 18 tʃɛr→tɛr,
//   20 θʌm→fʌm, 22 lif→wif, 23 ræbət→wæbət, 25 rɪŋ→wɪŋ, 27 tɛləvɪʒən→tɛvɪʒən,
//   34 spun→pun, 35 stɑr→tɑr, 40 ɛləfənt→ɛfənt; the other 27 words are said as targeted.
// Target consonants: 107 (tʃ and dʒ count once), wrong: 2 in word 9 and one in each of the
//   other 13 words = 15, so PCC = 92/107 = 86.0; no distortions, PCC-R = 86.0.
// Target vowels: 62 (each diphthong once, tied or not: ɑ͡ʊ, and eɪ or oʊ in baby, nose,
//   window, table, goat, yellow, snake), wrong: ə in 27 and in 40, PVC = 60/62 = 96.8.
// PPC = (92 + 60) / (107 + 62) = 152/169 = 89.9. PWC = 27/41 = 65.9.
// PMLU per word (segments, capped at the target's, plus correct consonants), words 1-10:
//   5 6 8 5 8 5 8 5 4 5 = 59; 11-20: 4 5 5 5 4 6 2 4 7 4 = 46; 21-30: 6 4 7 10 4 8 11 5 5 8
//   = 68; 31-41: 8 8 7 5 5 7 5 7 12 8 10 = 82; 255/41 = 6.22.
// PWP, target points: the child's 255 plus what the 14 words said wrong lost (9: 2, 11: 1,
//   12: 1, 15: 1, 17: 1, 18: 1, 20: 1, 22: 1, 23: 1, 25: 1, 27: 3, 34: 2, 35: 2, 40: 3 = 21)
//   = 276; PWP = 255/276 = 0.92. The words' own ratios: 27 words at 1, plus 4/6 + 4/5 + 5/6
//   + 4/5 + 2/3 + 4/5 + 4/5 + 4/5 + 7/8 + 4/5 + 11/14 + 5/7 + 5/7 + 8/11 = 10.783; 37.783/41.
// Patterns (opportunities, occurrences, words):
//   final consonant deletion: 29 words end in one consonant after a vowel, none left out.
//   initial consonant deletion: 33 begin with one consonant and a vowel (not orange, glove,
//     spoon, star, snake, tree, frog, elephant), none left out.
//   cluster reduction: gl sp st sn tr fr at the start, mp ndʒ nt at the end = 9; 34, 35.
//   stopping: 32 fricatives and affricates; s→t in 15, tʃ→t in 18 = 2.
//   velar fronting: 14 velars; k→t twice in 9.  palatal fronting: 8 (ʃ ʒ tʃ dʒ); 11, 17.
//   gliding: 17 l and r; 22, 23, 25.  deaffrication: 4 affricates, none.
//   prevocalic voicing: 23 voiceless obstruents before a vowel, none voiced.
//   final devoicing: 7 words end in a voiced obstruent (pig nose bed scissors orange glove
//     frog), none devoiced.
//   weak syllable deletion: 18 words of two syllables or more (eɪ and oʊ one nucleus each);
//     27 and 40.
TEST(Measures, TheDemoSampleAsWorkedByHand) {
    std::string reason;
    const auto bytes =
        readWholeFile(std::string(QUENLITH_SOURCE_DIR) + "/data/samples/kim-screen.qen", &reason);
    ASSERT_TRUE(bytes) << reason;
    const auto file = readSampleFile(*bytes);
    ASSERT_TRUE(file);
    const auto a = analyseSample(analysisWordsOf(file.value()));

    EXPECT_EQ(a.wordsAnalysed, 41);
    EXPECT_EQ(a.wordsLeftOut, 0);
    EXPECT_EQ(a.pcc.hits, 92);
    EXPECT_EQ(a.pcc.total, 107);
    EXPECT_EQ(a.pccRevised.hits, 92);
    EXPECT_EQ(a.pvc.hits, 60);
    EXPECT_EQ(a.pvc.total, 62);
    EXPECT_EQ(a.ppc.hits, 152);
    EXPECT_EQ(a.ppc.total, 169);
    EXPECT_EQ(a.pwc.hits, 27);
    EXPECT_EQ(a.pwc.total, 41);
    EXPECT_EQ(a.pmluPoints.hits, 255);
    EXPECT_EQ(a.pwpPoints.total, 276);
    ASSERT_TRUE(a.pmlu && a.pwp && a.pwpWordMean);
    EXPECT_NEAR(*a.pmlu, 255.0 / 41, 1e-9);
    EXPECT_NEAR(*a.pwp, 255.0 / 276, 1e-9);
    EXPECT_NEAR(*a.pwpWordMean, 37.783226 / 41, 1e-6);

    struct Expected {
        int opportunities;
        int occurrences;
        std::vector<int> words;
    };
    const std::map<std::string, Expected> expected = {
        {"final_consonant_deletion", {29, 0, {}}},
        {"initial_consonant_deletion", {33, 0, {}}},
        {"cluster_reduction", {9, 2, {34, 35}}},
        {"stopping", {32, 2, {15, 18}}},
        {"velar_fronting", {14, 2, {9}}},
        {"palatal_fronting", {8, 2, {11, 17}}},
        {"gliding", {17, 3, {22, 23, 25}}},
        {"deaffrication", {4, 0, {}}},
        {"prevocalic_voicing", {23, 0, {}}},
        {"final_devoicing", {7, 0, {}}},
        {"weak_syllable_deletion", {18, 2, {27, 40}}},
    };
    ASSERT_EQ(a.processes.size(), expected.size());
    for (const ProcessResult& p : a.processes) {
        SCOPED_TRACE(p.name);
        ASSERT_TRUE(expected.count(p.name));
        const Expected& e = expected.at(p.name);
        EXPECT_EQ(p.opportunities, e.opportunities);
        EXPECT_EQ(p.occurrences, e.occurrences);
        EXPECT_EQ(p.words, e.words);
    }
}

} // namespace
} // namespace quenlith
