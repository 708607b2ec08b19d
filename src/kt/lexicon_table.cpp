/*
 * Finds a lexicon row by exact gloss, scanning from row 0 to `lexiconLastRow`, capped at
 * `kMaxEntries`.
 */
#include "kt/lexicon.h"

namespace quenlith {

const LexiconRow* LexiconTable::find(std::string_view gloss) const {
    for (int i = 0; i <= lexiconLastRow && i < kMaxEntries; ++i)
        if (rows[static_cast<std::size_t>(i)].gloss == gloss)
            return &rows[static_cast<std::size_t>(i)];
    return nullptr;
}

} // namespace quenlith
