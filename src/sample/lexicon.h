#pragma once

#include "sample/sample_document.h"

#include <array>
#include <string>
#include <string_view>

namespace quenlith {

struct Quenlith;

// The stored transcriptions of the word list's words, read from KT's lexicon file.
struct LexiconRow {
    std::string gloss;                // as in the file, not converted
    std::array<std::string, 10> forms; // phonetic codes; empty where the file has none
};

struct LexiconTable {
    std::array<LexiconRow, kMaxEntries> rows;
    int lexiconLastRow = -1;

    // The first row whose gloss equals `gloss` byte for byte, or nullptr.
    const LexiconRow* find(std::string_view gloss) const;
};

// Reads the lexicon of the sample's word list into q.lexicon.
void importLexicon(Quenlith& q);

} // namespace quenlith
