#include "app/symbols_key/symbols_key.h"

#include "support/fake_platform.h"

#include <gtest/gtest.h>

namespace quenlith {
namespace {

using testing::FakeWorld;

// What the user sees after each step: the small window, the large one, and the size kept.
TEST(SymbolsKey, MenuAndMagnifyRememberTheSizeLastChosen) {
    enum Step { Menu, MagnifySmall, MagnifyLarge, CloseSmall, CloseLarge };
    constexpr SymbolsKeySize kSmall = SymbolsKeySize::Small, kLarge = SymbolsKeySize::Large;
    struct Case {
        Step step;
        bool small, large;
        SymbolsKeySize size;
    };
    const Case cases[] = {
        {Menu, true, false, kSmall},  // first use: the small key
        {Menu, false, false, kSmall}, // chosen again: hidden
        {Menu, true, false, kSmall},
        {MagnifySmall, false, true, kLarge}, // the large key takes its
                                             // place
        {Menu, false, false, kLarge},        // the menu hides the large key
        {Menu, false, true, kLarge},         // and brings the large one back, not the small one
        {CloseLarge, false, false, kLarge},  // its own close box
        {Menu, false, true, kLarge},         // shows it again
        {MagnifyLarge, true, false, kSmall},
        {CloseSmall, false, false, kSmall},
        {Menu, true, false, kSmall},
    };
    FakeWorld world;
    Quenlith& q = *world.q;
    int n = 0;
    for (const Case& c : cases) {
        switch (c.step) {
        case Menu:
            symbolsKeyCommand(q.symbolsKey);
            break;
        case MagnifySmall:
            magnifySymbolsKey(q.symbolsKey, kSmall);
            break;
        case MagnifyLarge:
            magnifySymbolsKey(q.symbolsKey, kLarge);
            break;
        case CloseSmall:
            symbolsKeyWindowClosed(q.symbolsKey, kSmall);
            break;
        case CloseLarge:
            symbolsKeyWindowClosed(q.symbolsKey, kLarge);
            break;
        }
        ++n;
        EXPECT_EQ(q.symbolsKey.smallVisible, c.small) << "step " << n;
        EXPECT_EQ(q.symbolsKey.largeVisible, c.large) << "step " << n;
        EXPECT_EQ(q.symbolsKey.size, c.size) << "step " << n;
    }
}

} // namespace
} // namespace quenlith
