#pragma once

#include "phonetic/symbols_key_chart.h"

namespace quenlith {

struct Quenlith;

// "Symbols Key": shows the key in the size last chosen, or hides it.
void symbolsKeyCommand(Quenlith& q);
// The magnify button of the small (PhonSym) or the large (PhonSymLarge) window: the other
// size takes its place.
void magnifySymbolsKey(Quenlith& q, bool fromLarge);
// A key window closed with its own close box.
void symbolsKeyWindowClosed(Quenlith& q, bool large);

} // namespace quenlith
