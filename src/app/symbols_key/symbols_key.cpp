#include "app/symbols_key/symbols_key.h"

#include "app/quenlith.h"

namespace quenlith {

void symbolsKeyCommand(Quenlith& q) {
    if (q.keysize == 0 && !q.phonSymVisible) {
        q.phonSymVisible = true;
    } else if (q.keysize == 1 && !q.phonSymLargeVisible) {
        q.phonSymLargeVisible = true;
    } else if (q.phonSymVisible || q.phonSymLargeVisible) {
        q.phonSymVisible = false;
        q.phonSymLargeVisible = false;
    }
}

void magnifySymbolsKey(Quenlith& q, bool fromLarge) {
    if (fromLarge) {
        q.phonSymVisible = true;
        q.keysize = 0;
        q.phonSymLargeVisible = false;
    } else {
        q.phonSymLargeVisible = true;
        q.keysize = 1;
        q.phonSymVisible = false;
    }
}

void symbolsKeyWindowClosed(Quenlith& q, bool large) {
    (large ? q.phonSymLargeVisible : q.phonSymVisible) = false;
}

} // namespace quenlith
