#pragma once

#include "core/result.h"
#include "kt/sample_document.h"

#include <array>
#include <string>
#include <string_view>

namespace quenlith {

// The stored transcriptions of the word list's words, read from KT's lexicon file.
struct LexiconRow {
    std::string gloss;                 // as in the file, not converted
    std::array<std::string, 10> forms; // phonetic codes; empty where the file has none
};

struct LexiconTable {
    std::array<LexiconRow, kMaxEntries> rows;
    int lexiconLastRow = -1;

    // The first row whose gloss equals `gloss` byte for byte, or nullptr.
    const LexiconRow* find(std::string_view gloss) const;
};

// A lexicon file (.LTN) whole: rows of eleven fields, the word and ten forms in dictionary
// notation, converted here. A row short of its fields or a 402nd row is a failure.
Parsed<LexiconTable> readLexiconFile(std::string_view bytes);

// The word list's name in a sample's word-list line: "none" gives nothing, a path gives the
// file name without its extension.
std::string lexiconNameFor(std::string_view wordListLine);

} // namespace quenlith
