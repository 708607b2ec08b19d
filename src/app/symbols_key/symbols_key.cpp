#include "app/symbols_key/symbols_key.h"

#include "app/quenlith.h"

namespace quenlith {

void symbolsKeyCommand(Quenlith& q) {
    if (q.flags.keysize == 0 && !q.flags.phonSymVisible) {
        q.flags.phonSymVisible = true;
    } else if (q.flags.keysize == 1 && !q.flags.phonSymLargeVisible) {
        q.flags.phonSymLargeVisible = true;
    } else if (q.flags.phonSymVisible || q.flags.phonSymLargeVisible) {
        q.flags.phonSymVisible = false;
        q.flags.phonSymLargeVisible = false;
    }
}

void magnifySymbolsKey(Quenlith& q, bool fromLarge) {
    if (fromLarge) {
        q.flags.phonSymVisible = true;
        q.flags.keysize = 0;
        q.flags.phonSymLargeVisible = false;
    } else {
        q.flags.phonSymLargeVisible = true;
        q.flags.keysize = 1;
        q.flags.phonSymVisible = false;
    }
}

void symbolsKeyWindowClosed(Quenlith& q, bool large) {
    (large ? q.flags.phonSymLargeVisible : q.flags.phonSymVisible) = false;
}

} // namespace quenlith
