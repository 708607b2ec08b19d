#include "app/symbols_key/symbols_key.h"

#include "support/fake_platform.h"

#include <gtest/gtest.h>

namespace quenlith {
namespace {

using testing::FakeWorld;

// What the user sees after each step: the small window, the large one, and keysize.
TEST(SymbolsKey, MenuAndMagnifyRememberTheSizeLastChosen) {
    enum Step { Menu, MagnifySmall, MagnifyLarge, CloseSmall, CloseLarge };
    struct Case {
        Step step;
        bool small, large;
        int keysize;
    };
    const Case cases[] = {
        {Menu, true, false, 0},  // first use: the small key
        {Menu, false, false, 0}, // chosen again: hidden
        {Menu, true, false, 0},
        {MagnifySmall, false, true, 1}, // the large key takes its
                                        // place
        {Menu, false, false, 1},        // the menu hides the large key
        {Menu, false, true, 1},         // and brings the large one back, not the small one
        {CloseLarge, false, false, 1},  // its own close box
        {Menu, false, true, 1},         // shows it again
        {MagnifyLarge, true, false, 0},
        {CloseSmall, false, false, 0},
        {Menu, true, false, 0},
    };
    FakeWorld world;
    Quenlith& q = *world.q;
    int n = 0;
    for (const Case& c : cases) {
        switch (c.step) {
        case Menu:
            symbolsKeyCommand(q.flags);
            break;
        case MagnifySmall:
            magnifySymbolsKey(q.flags, false);
            break;
        case MagnifyLarge:
            magnifySymbolsKey(q.flags, true);
            break;
        case CloseSmall:
            symbolsKeyWindowClosed(q.flags, false);
            break;
        case CloseLarge:
            symbolsKeyWindowClosed(q.flags, true);
            break;
        }
        ++n;
        EXPECT_EQ(q.flags.phonSymVisible, c.small) << "step " << n;
        EXPECT_EQ(q.flags.phonSymLargeVisible, c.large) << "step " << n;
        EXPECT_EQ(q.flags.keysize, c.keysize) << "step " << n;
    }
}

} // namespace
} // namespace quenlith
