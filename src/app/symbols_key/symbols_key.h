#pragma once

#include "phonetic/symbols_key_chart.h"

namespace quenlith {

struct EntryFlags;

// "Symbols Key": shows the key in the size last chosen, or hides it.
void symbolsKeyCommand(EntryFlags& flags);
// The magnify button of the small (PhonSym) or the large (PhonSymLarge) window: the other
// size takes its place.
void magnifySymbolsKey(EntryFlags& flags, bool fromLarge);
// A key window closed with its own close box.
void symbolsKeyWindowClosed(EntryFlags& flags, bool large);

} // namespace quenlith
