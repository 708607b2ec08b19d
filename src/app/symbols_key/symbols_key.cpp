/*
 * Tracks which of the symbols key's two windows shows and the size last chosen, with no window
 * calls of its own. The command shows the chosen size or hides both. Magnifying swaps the visible
 * window and records the new size. A window closed by its own close box only clears its flag.
 */
#include "app/symbols_key/symbols_key.h"

namespace quenlith {

// For example, with size Small and nothing showing, the first call shows the small window and the
// next call hides both.
void symbolsKeyCommand(SymbolsKeyState& key) {
    if (key.size == SymbolsKeySize::Small && !key.smallVisible) {
        key.smallVisible = true;
    } else if (key.size == SymbolsKeySize::Large && !key.largeVisible) {
        key.largeVisible = true;
    } else if (key.smallVisible || key.largeVisible) {
        key.smallVisible = false;
        key.largeVisible = false;
    }
}

// From Small, the large window shows, the small one hides, and Large becomes the size the next
// command uses.
void magnifySymbolsKey(SymbolsKeyState& key, SymbolsKeySize from) {
    const bool toLarge = from == SymbolsKeySize::Small;
    key.size = toLarge ? SymbolsKeySize::Large : SymbolsKeySize::Small;
    key.smallVisible = !toLarge;
    key.largeVisible = toLarge;
}

void symbolsKeyWindowClosed(SymbolsKeyState& key, SymbolsKeySize size) {
    (size == SymbolsKeySize::Large ? key.largeVisible : key.smallVisible) = false;
}

} // namespace quenlith
