#pragma once

#include <string>
#include <vector>

namespace quenlith {

// One key of the symbols key chart and the phonetic codes it enters.
struct KeyPair {
    char key = 0;
    std::string codes;
};

// A row of the chart. Rows 1 to 22 pair a segment with a diacritic and its name; rows 23 to
// 25 hold two more segment pairs in place of the diacritic.
struct SymbolsKeyRow {
    KeyPair segment;
    KeyPair diacritic;          // rows 1 to 22
    std::string name;           // rows 1 to 22
    std::vector<KeyPair> extra; // rows 23 to 25
};

inline constexpr int kSymbolsKeyRows = 25;
inline constexpr int kDiacriticRows = 22;

// The chart of the phonetic keyboard, top to bottom, as the symbols key windows draw it.
const std::vector<SymbolsKeyRow>& symbolsKeyChart();
// How a key is written on the chart ("space" for the blank).
std::string keyLabel(char key);
// The codes that show a diacritic on the chart: on a sample x, the juncture as two x apart,
// the omission sign alone.
std::string diacriticSample(const std::string& codes);

inline constexpr const char* kSymbolsKeyNote =
    "Type the character in the left cell of each pair to enter the symbol in the cell to its "
    "right. Hold down the {Shift} key as needed. All symbols not shown are "
    "entered as lower case letters on the keyboard. Diphthongs not shown are entered as vowels "
    "in sequence.";

} // namespace quenlith
