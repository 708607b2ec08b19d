#include "app/symbols_key/symbols_key.h"

#include "app/quenlith.h"

namespace quenlith {

void symbolsKeyCommand(EntryFlags& flags) {
    if (flags.keysize == 0 && !flags.phonSymVisible) {
        flags.phonSymVisible = true;
    } else if (flags.keysize == 1 && !flags.phonSymLargeVisible) {
        flags.phonSymLargeVisible = true;
    } else if (flags.phonSymVisible || flags.phonSymLargeVisible) {
        flags.phonSymVisible = false;
        flags.phonSymLargeVisible = false;
    }
}

void magnifySymbolsKey(EntryFlags& flags, bool fromLarge) {
    if (fromLarge) {
        flags.phonSymVisible = true;
        flags.keysize = 0;
        flags.phonSymLargeVisible = false;
    } else {
        flags.phonSymLargeVisible = true;
        flags.keysize = 1;
        flags.phonSymVisible = false;
    }
}

void symbolsKeyWindowClosed(EntryFlags& flags, bool large) {
    (large ? flags.phonSymLargeVisible : flags.phonSymVisible) = false;
}

} // namespace quenlith
