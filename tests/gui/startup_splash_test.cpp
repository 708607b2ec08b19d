#include "gui/splash_window.h"
#include "gui/startup_splash.h"

#include <QTest>
#include <gtest/gtest.h>

#include <chrono>

namespace quenlith {
namespace {

using namespace std::chrono_literals;

// The splash covers a slow start only: a start past the limit shows it, painted, at the next
// checkpoint; a quick one never makes it.
TEST(StartupSplash, ShownOnlyOnceStartUpIsSlow) {
    struct Case {
        std::chrono::milliseconds after;
        bool shown;
    };
    for (const Case c : {Case{0ms, true}, Case{1h, false}}) {
        StartupSplash splash(StartupSplash::Clock::now(), c.after);
        splash.checkpoint();
        ASSERT_EQ(splash.window() != nullptr, c.shown) << c.after.count();
        if (c.shown) {
            EXPECT_TRUE(splash.window()->isVisible());
        }
        splash.close();
        EXPECT_EQ(splash.window(), nullptr);
        splash.checkpoint(); // once closed, it stays closed
        EXPECT_EQ(splash.window(), nullptr);
    }
}

// A click on the splash asks for the main window at once, and the splash may be closed
// from there.
TEST(StartupSplash, AClickAsksForTheWindowAndMayCloseTheSplash) {
    StartupSplash splash(StartupSplash::Clock::now(), 0ms);
    int asked = 0;
    splash.onActivated = [&] {
        ++asked;
        splash.close();
    };
    splash.checkpoint();
    ASSERT_NE(splash.window(), nullptr);
    QTest::mouseClick(splash.window(), Qt::LeftButton);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(splash.window(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
} // namespace quenlith
