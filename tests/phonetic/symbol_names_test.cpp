/*
 * Tests the names given to single codes and to code strings, and the named list built from the
 * symbols key chart. Every code whose feature kind is not Other must have a non-empty name. A
 * string is read code by code, joined with commas, with plain letters read as themselves. The
 * list's expected length is derived from the chart rows, and its first entries and the Y diphthong
 * are checked by name.
 */
#include "phonetic/symbol_names.h"

#include "phonetic/features.h"
#include "phonetic/symbols_key_chart.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quenlith {
namespace {

TEST(SymbolNames, NamesComeFromTheFeatures) {
    const struct {
        unsigned char code;
        const char* name;
    } cases[] = {
        {0x67, "voiced velar plosive"},
        {0x70, "voiceless bilabial plosive"},
        {0x53, "voiceless postalveolar fricative"},
        {0x52, "voiced alveolar tap or flap"},
        {0x77, "voiced labial-velar approximant"},
        {0x49, "near-close front unrounded vowel"},
        {0x8D, "open-mid back rounded vowel"},
        {0xD4, "rhotic mid central unrounded vowel"},
        {0x48, "aspirated"},
        {0xDC, "trilled"},
        {0x83, "tie bar"},
        {0x20, "juncture"},
        {0x4F, "omission"},
        {0x21, ""}, // no phonetic meaning
    };
    for (const auto& c : cases)
        EXPECT_EQ(symbolName(c.code), c.name) << int(c.code);
}

// Every code the analysis knows has a name to be read by.
TEST(SymbolNames, EveryPhoneticCodeHasAName) {
    for (int code = 0; code < 256; ++code) {
        // The kind from featuresOfCode decides which codes need a name, so a code newly given
        // features but no name fails here.
        if (featuresOfCode(static_cast<unsigned char>(code)).kind == CodeKind::Other) continue;
        EXPECT_FALSE(symbolName(static_cast<unsigned char>(code)).empty()) << code;
    }
}

TEST(SymbolNames, PlainLettersAreReadAsLettersOtherSymbolsByName) {
    // pɪɡ: the p is a plain letter, the ɡ is not the g of the keyboard.
    EXPECT_EQ(readBySymbolNames("p\x49g"),
              "p, near-close front unrounded vowel, voiced velar plosive");
    // Inside a string a space code is read by its name, juncture.
    EXPECT_EQ(readBySymbolNames("t\x48 a"), "t, aspirated, juncture, a");
    EXPECT_EQ(readBySymbolNames(""), "");
}

TEST(SymbolNames, TheListHoldsEveryKeyOfTheChartWithItsName) {
    const auto list = symbolsKeyList();
    std::size_t pairs = 0;
    for (const SymbolsKeyRow& row : symbolsKeyChart())
        pairs += 1 + (row.extra.empty() ? 1 : row.extra.size());
    ASSERT_EQ(list.size(), pairs);
    for (const SymbolsListEntry& entry : list) {
        SCOPED_TRACE(entry.key);
        EXPECT_FALSE(entry.key.empty());
        EXPECT_FALSE(entry.codes.empty());
        EXPECT_FALSE(entry.name.empty());
        // A key entering several symbols names each of them.
        EXPECT_EQ(entry.name.find(", ,"), std::string::npos);
        EXPECT_NE(entry.name.back(), ' ');
    }
    EXPECT_EQ(list.front().key, "q");
    EXPECT_EQ(list.front().name, "open-mid back unrounded vowel");
    EXPECT_FALSE(list.front().diacritic);
    EXPECT_EQ(list[1].key, "`");
    EXPECT_EQ(list[1].name, "aspirated");
    EXPECT_TRUE(list[1].diacritic);
    // Y enters the diphthong ɑ͡ɪ.
    const auto diphthong = std::find_if(list.begin(), list.end(),
                                        [](const SymbolsListEntry& e) { return e.key == "Y"; });
    ASSERT_NE(diphthong, list.end());
    EXPECT_EQ(diphthong->name,
              "open back unrounded vowel, tie bar, near-close front unrounded vowel");
}

} // namespace
} // namespace quenlith
