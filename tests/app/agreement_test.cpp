#include "app/analysis/agreement.h"
#include "app/analysis/agreement_report.h"

#include <gtest/gtest.h>

namespace quenlith {
namespace {

// Codes used below: I ɪ, U ʊ, A ɑ, S ʃ, Q æ, \xC3 ʌ, \x8D ɔ, \x83 tie bar, O ø (omission).

std::string describe(const std::vector<PhoneSegment>& segments) {
    std::string out;
    for (const PhoneSegment& s : segments)
        out += (out.empty() ? "" : " ") + s.codes;
    return out;
}

TEST(TranscribedSegments, DiphthongsAreOneSegmentTiedOrNotAndOmissionSignsAreNothing) {
    struct Case {
        const char* codes;
        const char* expected;
    };
    const Case cases[] = {
        {"beI", "b eI"},            // eɪ
        {"boUt", "b oU t"},         // oʊ
        {"baIt", "b aI t"},         // aɪ
        {"haUs", "h aU s"},         // aʊ
        {"b\x8DI", "b \x8DI"},      // ɔɪ
        {"bo\x83Ut", "b o\x83U t"}, // tied, as the analysis joins it
        {"bIe", "b I e"},           // ɪe is no diphthong
        {"beII", "b eI I"},         // only two vowels join
        {"ka O", "k a"},            // the omission sign marks nothing said
        {"o\xDBUt", "o\xDBU t"},    // a stress mark on the first vowel stays with it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codes);
        EXPECT_EQ(describe(transcribedSegmentsOf(c.codes)), c.expected);
    }
    // Tied and untied are the same sound.
    EXPECT_TRUE(transcribedSegmentsOf("oU")[0].sameSound(transcribedSegmentsOf("o\x83U")[0]));
}

TEST(FeatureAgreement, CloseSoundsShareMoreFeatures) {
    struct Case {
        const char* first;
        const char* second;
        int agreeing;
    };
    const Case cases[] = {
        {"s", "s", 3},       {"s", "S", 2}, // s ʃ: place only
        {"s", "m", 0},                      // place, manner and voicing all differ
        {"p", "b", 2},                      // voicing only
        {"A", "\x8D", 1},                   // ɑ ɔ: height and rounding differ, both back
        {"i", "I", 2},                      // i ɪ: height only
        {"eI", "e", 2},                     // eɪ against e: the glide end is higher
        {"oU", "o\x83U", 3},                // the same diphthong
        {"s", "a", 0},                      // consonant against vowel
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " / " + c.second);
        const auto a = transcribedSegmentsOf(c.first);
        const auto b = transcribedSegmentsOf(c.second);
        ASSERT_EQ(a.size(), 1u);
        ASSERT_EQ(b.size(), 1u);
        EXPECT_EQ(agreeingFeatures(a[0], b[0]), c.agreeing);
        EXPECT_EQ(agreeingFeatures(b[0], a[0]), c.agreeing);
    }
}

TEST(AgreementPercent, OneDecimalRoundedHalfUp) {
    struct Case {
        int hits, total;
        const char* expected;
    };
    const Case cases[] = {
        {0, 0, "n/a"},       {0, 5, "0.0"},  {5, 5, "100.0"}, {1, 3, "33.3"},
        {2, 3, "66.7"},      {1, 8, "12.5"}, {1, 16, "6.3"}, // 6.25: half up, where rounding to
                                                             // even would give 6.2
        {49, 400, "12.3"},                                   // 12.25
        {199, 2000, "10.0"},                                 // 9.95
        {38, 42, "90.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hits) + "/" + std::to_string(c.total));
        EXPECT_EQ(agreementPercent(Ratio{c.hits, c.total}), c.expected);
    }
}

// Two transcribers' versions of one small sample, worked by hand:
//
//  #  gloss   first    second   aligned places                       agree
//  1  cup     kʌp      kʌp      k ʌ p                                3/3  word agrees
//  2  ship    ʃɪp      sɪb      ʃ/s ɪ p/b                            1/3
//  3  boat    boʊt     bo͡ʊt     b oʊ t (untied and tied: one sound)  3/3  word agrees
//  4  dog     dɑg      dɔg      d ɑ/ɔ g                              2/3
//  5  sun     sʌn      ʌn       s/∅ ʌ n                              2/3
//  6  fish    fɪʃ      (gloss "fist") not compared: the glosses differ
//  7  hat     hæt      (empty)  not compared: no Transcription in the second
//
//  words      2 of 5                     40.0
//  segments   3+1+3+2+2 = 11 of 15       73.3
//  consonants k p | ʃ/s p/b | b t | d g | s/∅ n: 2+0+2+2+1 = 7 of 10    70.0
//  vowels     ʌ | ɪ | oʊ | ɑ/ɔ | ʌ: 4 of 5                              80.0
//  features   14 places with both sides, 42 features; ʃ/s loses place (1), p/b voicing (1),
//             ɑ/ɔ height and rounding (2): 38 of 42                      90.5
std::vector<AnalysisWord> firstSample() {
    return {{1, "cup", "k\xC3p", "k\xC3p"}, {2, "ship", "SIp", "SIp"},
            {3, "boat", "boUt", "boUt"},    {4, "dog", "d\x8Dg", "dAg"},
            {5, "sun", "s\xC3n", "s\xC3n"}, {6, "fish", "fIS", "fIS"},
            {7, "hat", "hQt", "hQt"}};
}
std::vector<AnalysisWord> secondSample() {
    return {{1, "cup", "k\xC3p", "k\xC3p"},  {2, "ship", "SIp", "sIb"},
            {3, "boat", "boUt", "bo\x83Ut"}, {4, "dog", "d\x8Dg", "d\x8Dg"},
            {5, "sun", "s\xC3n", "\xC3n"},   {6, "fist", "fIst", "fIst"},
            {7, "hat", "hQt", "  "}};
}

TEST(CompareTranscriptions, TheSmallSampleWorkedByHand) {
    const Agreement a = compareTranscriptions(firstSample(), secondSample());
    const auto ratio = [](const Ratio& r) {
        return std::to_string(r.hits) + "/" + std::to_string(r.total);
    };
    EXPECT_EQ(ratio(a.words), "2/5");
    EXPECT_EQ(ratio(a.segments), "11/15");
    EXPECT_EQ(ratio(a.consonants), "7/10");
    EXPECT_EQ(ratio(a.vowels), "4/5");
    EXPECT_EQ(ratio(a.features), "38/42");
    EXPECT_EQ(agreementPercent(a.words), "40.0");
    EXPECT_EQ(agreementPercent(a.segments), "73.3");
    EXPECT_EQ(agreementPercent(a.consonants), "70.0");
    EXPECT_EQ(agreementPercent(a.vowels), "80.0");
    EXPECT_EQ(agreementPercent(a.features), "90.5");

    std::vector<std::string> differing;
    for (const ComparedWord* w : disagreements(a))
        differing.push_back(std::to_string(w->number) + " " + differingPlacesText(*w));
    EXPECT_EQ(differing,
              (std::vector<std::string>{"2 1: ʃ / s; 3: p / b", "4 2: ɑ / ɔ", "5 1: s / \u2205"}));

    ASSERT_EQ(a.notCompared.size(), 2u);
    EXPECT_EQ(a.notCompared[0].number, 6);
    EXPECT_EQ(a.notCompared[0].reason, NotComparedReason::GlossDiffers);
    EXPECT_EQ(a.notCompared[0].secondGloss, "fist");
    EXPECT_EQ(a.notCompared[1].number, 7);
    EXPECT_EQ(a.notCompared[1].reason, NotComparedReason::NoSecond);
}

TEST(CompareTranscriptions, WordsThatCannotBePairedAreListedNotCompared) {
    struct Case {
        std::vector<AnalysisWord> first, second;
        NotComparedReason reason;
    };
    const std::string deleted = std::string("cup") + '\xD7';
    const Case cases[] = {
        {{{1, "cup", "", "k\xC3p"}}, {}, NotComparedReason::OnlyInFirst},
        {{}, {{1, "cup", "", "k\xC3p"}}, NotComparedReason::OnlyInSecond},
        {{{1, "cup", "", ""}}, {{1, "cup", "", "k\xC3p"}}, NotComparedReason::NoFirst},
        {{{1, "cup", "", ""}}, {{1, "cup", "", " "}}, NotComparedReason::NoTranscription},
        {{{1, deleted, "", "k\xC3p"}}, {{1, deleted, "", "k\xC3p"}}, NotComparedReason::Deleted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(notComparedText({1, "", "", c.reason}));
        const Agreement a = compareTranscriptions(c.first, c.second);
        EXPECT_TRUE(a.compared.empty());
        ASSERT_EQ(a.notCompared.size(), 1u);
        EXPECT_EQ(a.notCompared[0].reason, c.reason);
        EXPECT_EQ(agreementPercent(a.segments), "n/a");
    }
}

} // namespace
} // namespace quenlith
