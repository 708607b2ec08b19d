#pragma once

#include "phonetic/symbols_key_chart.h"

namespace quenlith {

// The two windows of the symbols key: PhonSym (small) and PhonSymLarge (large).
enum class SymbolsKeySize { Small, Large };

// The symbols key: the size last chosen, and which window shows (a window closed by switching
// size is gone).
struct SymbolsKeyState {
    SymbolsKeySize size = SymbolsKeySize::Small;
    bool smallVisible = false;
    bool largeVisible = false;
};

// "Symbols Key": shows the key in the size last chosen, or hides it.
void symbolsKeyCommand(SymbolsKeyState& key);
// The magnify button of the window of size `from`: the other size takes its place.
void magnifySymbolsKey(SymbolsKeyState& key, SymbolsKeySize from);
// The key window of that size closed with its own close box.
void symbolsKeyWindowClosed(SymbolsKeyState& key, SymbolsKeySize size);

} // namespace quenlith
