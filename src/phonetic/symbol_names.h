#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quenlith {

// What a screen reader says for a phonetic code: "voiced velar plosive", "near-close front
// unrounded vowel", "aspirated". Empty for a code with no phonetic meaning.
std::string symbolName(unsigned char code);

// Phonetic codes read symbol by symbol, since speech engines mispronounce IPA: a symbol shown
// as a plain letter is read as that letter, any other by its name, the symbols separated by
// commas ("p, near-close front unrounded vowel, voiced velar plosive").
std::string readBySymbolNames(std::string_view codes);

// The symbols key as a list, row by row of the chart: the key typed, the codes it enters and
// what they are.
struct SymbolsListEntry {
    std::string key;   // as the chart writes it ("space" for the blank)
    std::string codes; // phonetic codes
    std::string name;
    bool diacritic = false; // shown on a sample letter, as the chart does
};
std::vector<SymbolsListEntry> symbolsKeyList();

} // namespace quenlith
