/*
 * Checks that every key pair of the symbols key chart enters exactly its codes through the
 * phonetic keyboard in both fields, and how a diacritic's sample is drawn.
 */
#include "phonetic/symbols_key_chart.h"

#include "phonetic/keyboard.h"

#include <gtest/gtest.h>

namespace quenlith {
namespace {

// Every key the chart names enters what the chart shows, in both phonetic fields.
TEST(SymbolsKey, ChartAgreesWithThePhoneticKeyboard) {
    const auto& chart = symbolsKeyChart();
    ASSERT_EQ(chart.size(), 25u);
    std::vector<KeyPair> pairs;
    for (const SymbolsKeyRow& row : chart) {
        pairs.push_back(row.segment);
        // The same collection rule as the named list: the diacritic counts only for rows without
        // extras.
        if (row.extra.empty()) pairs.push_back(row.diacritic);
        pairs.insert(pairs.end(), row.extra.begin(), row.extra.end());
    }
    // 25 segments; 22 rows without extras add their diacritic, and the other 3 rows add 6 extras
    // between them.
    EXPECT_EQ(pairs.size(), 25u + 22u + 6u);
    for (const KeyPair& pair : pairs) {
        for (const bool transcription : {false, true}) {
            const auto entered =
                phoneticCodesFor(static_cast<unsigned char>(pair.key), transcription, false);
            ASSERT_TRUE(entered.has_value()) << "key " << pair.key;
            EXPECT_EQ(*entered, pair.codes) << "key " << pair.key;
        }
    }
}

TEST(SymbolsKey, DiacriticsSitOnASampleX) {
    EXPECT_EQ(diacriticSample("\x48"), "x\x48");
    // The juncture is the one mark drawn between two x, and the omission sign gets no x.
    EXPECT_EQ(diacriticSample(" "), "x x") << "the juncture stands between two x";
    EXPECT_EQ(diacriticSample("\x4F"), "\x4F") << "the omission sign stands alone";
}

} // namespace
} // namespace quenlith
