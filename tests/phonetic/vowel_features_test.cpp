/*
 * Checks the vowel chart features against the general code features: exactly the codes of kind
 * Vowel have a height and a backness. Corner vowels have their expected height, backness and
 * rounding.
 */
#include "phonetic/features.h"
#include "phonetic/vowel_features.h"

#include <gtest/gtest.h>

namespace quenlith {
namespace {

TEST(VowelFeatures, EveryVowelHasItsPlaceOnTheChartAndNothingElseHasOne) {
    for (int code = 0; code < 256; ++code) {
        SCOPED_TRACE(code);
        const bool vowel = featuresOfCode(static_cast<unsigned char>(code)).kind == CodeKind::Vowel;
        const VowelFeatures f = vowelFeaturesOfCode(static_cast<unsigned char>(code));
        // Checked in both directions: a vowel lacking a place fails, and so does a non-vowel given
        // one.
        EXPECT_EQ(f.height != VowelHeight::None, vowel);
        EXPECT_EQ(f.backness != VowelBackness::None, vowel);
    }
}

TEST(VowelFeatures, CornerVowelsAndRounding) {
    struct Case {
        unsigned char code;
        VowelFeatures expected;
    };
    // The third field is rounding. 'A' and 0x81 differ only in it, so a test of height and
    // backness alone would miss a swap.
    const Case cases[] = {
        {'i', {VowelHeight::Close, VowelBackness::Front, false}},
        {'u', {VowelHeight::Close, VowelBackness::Back, true}},
        {'A', {VowelHeight::Open, VowelBackness::Back, false}},    // ɑ
        {0x81, {VowelHeight::Open, VowelBackness::Back, true}},    // ɒ
        {0xAB, {VowelHeight::Mid, VowelBackness::Central, false}}, // ə
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(vowelFeaturesOfCode(c.code), c.expected);
    }
}

} // namespace
} // namespace quenlith
