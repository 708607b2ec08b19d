#include "app/analysis/analysis.h"

#include "core/file_util.h"
#include "kt/sample_file.h"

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
        {"tHA", "tH:C A:V"},                    // aspiration stays with its consonant
        {"hA\x83Us", "h:C A\x83U:V s:C"},       // tie-bar diphthong: one vowel
        {"t\x83SEr", "t\x83S:C E:V r:C"},       // tie-bar affricate
        {"tSEr", "tS:C E:V r:C"},               // the C key's tʃ, entered without a tie bar
        {"dZ\xC3mp", "dZ:C \xC3:V m:C p:C"},    // the J key's dʒ
        {"t SE", "t:C S:C E:V"},                // a blank keeps t and ʃ apart
        {"tHS", "tH:C S:C"},                    // so does a diacritic between them
        {"wIn doU", "w:C I:V n:C d:C o:V U:V"}, // juncture separates nothing
        {"HpA", "p:C A:V"},                     // a mark with nothing before it is dropped
        {"kAO", "k:C A:V O:O"},                 // the omission sign is a segment of its own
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
    };
    const auto a = analyseSample(words);
    EXPECT_EQ(a.wordsAnalysed, 3);
    EXPECT_EQ(a.wordsLeftOut, 3);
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
    // target's 2) + 1 (b) = 3; mean 10/3. PWP: 4/5, 3/5, 3/3; mean 0.8.
    ASSERT_TRUE(a.pmlu && a.pwp);
    EXPECT_NEAR(*a.pmlu, 10.0 / 3, 1e-9);
    EXPECT_NEAR(*a.pwp, 0.8, 1e-9);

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

// The shipped demo sample, 41 words, worked by hand (targets → productions that differ):
//   9 kʊki→tʊti, 11 fɪʃ→fɪs, 12 jɛloʊ→lɛloʊ, 15 sʌn→tʌn, 17 ʃu→su, 18 tʃɛr→tɛr,
//   20 θʌm→fʌm, 22 lif→wif, 23 ræbət→wæbət, 25 rɪŋ→wɪŋ, 27 tɛləvɪʒən→tɛvɪʒən,
//   34 spun→pun, 35 stɑr→tɑr, 40 ɛləfənt→ɛfənt; the other 27 words are said as targeted.
// Target consonants: 107 (tʃ and dʒ count once), wrong: 2 in word 9 and one in each of the
//   other 13 words = 15, so PCC = 92/107 = 86.0; no distortions, PCC-R = 86.0.
// Target vowels: 69 (ɑ͡ʊ once; eɪ, oʊ twice), wrong: ə in 27 and in 40, PVC = 67/69 = 97.1.
// PPC = (92 + 67) / (107 + 69) = 159/176 = 90.3. PWC = 27/41 = 65.9.
// PMLU per word (segments, capped at the target's, plus correct consonants), words 1-10:
//   5 7 8 6 9 5 9 5 4 6 = 64; 11-20: 4 6 5 5 4 6 2 4 7 4 = 47; 21-30: 6 4 7 10 4 8 11 5 5 8
//   = 68; 31-41: 8 8 7 5 5 8 5 7 12 8 10 = 83; 262/41 = 6.39.
// PWP: 27 words at 1, plus 4/6 + 4/5 + 6/7 + 4/5 + 2/3 + 4/5 + 4/5 + 4/5 + 7/8 + 4/5 + 11/14
//   + 5/7 + 5/7 + 8/11 = 10.807; 37.807/41 = 0.92.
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
    EXPECT_EQ(a.pvc.hits, 67);
    EXPECT_EQ(a.pvc.total, 69);
    EXPECT_EQ(a.ppc.hits, 159);
    EXPECT_EQ(a.ppc.total, 176);
    EXPECT_EQ(a.pwc.hits, 27);
    EXPECT_EQ(a.pwc.total, 41);
    ASSERT_TRUE(a.pmlu && a.pwp);
    EXPECT_NEAR(*a.pmlu, 262.0 / 41, 1e-9);
    EXPECT_NEAR(*a.pwp, 37.807036 / 41, 1e-6);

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
