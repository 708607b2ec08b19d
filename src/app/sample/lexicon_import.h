#pragma once

namespace quenlith {

struct Quenlith;

// Reads the lexicon of the sample's word list into q.tables.lexicon: from KT's folder, else from
// the folder the sample was opened from.
void importLexicon(Quenlith& q);

} // namespace quenlith
