#include "app/audio/strip_view.h"

#include <gtest/gtest.h>

namespace quenlith {
namespace {

TEST(StripView, ZoomKeepsTheTimeUnderThePointerAndStaysInTheRecording) {
    StripView view;
    view.fit(50000, 500); // 100 ms a pixel
    EXPECT_DOUBLE_EQ(view.msAt(250), 25000);

    view.zoom(100, 4);
    EXPECT_DOUBLE_EQ(view.msPerPixel, 25);
    EXPECT_DOUBLE_EQ(view.msAt(100), 10000) << "the time under the pointer stays";

    // Near the start the view cannot begin before 0.
    view.zoom(10, 1.0 / 4);
    view.zoom(10, 10);
    EXPECT_GE(view.firstMs, 0);
    // Zoomed in at the far end, the view stops at the recording's end.
    view.fit(50000, 500);
    view.zoom(500, 8);
    EXPECT_DOUBLE_EQ(view.firstMs + view.visibleMs(), 50000);

    // Not past one millisecond a pixel, nor beyond the whole recording.
    view.zoom(0, 1000);
    EXPECT_DOUBLE_EQ(view.msPerPixel, 1);
    view.zoom(0, 1e-6);
    EXPECT_DOUBLE_EQ(view.msPerPixel, 100);
    EXPECT_DOUBLE_EQ(view.firstMs, 0);
}

TEST(StripView, ScrollingAndFollowingThePlayPosition) {
    StripView view;
    view.fit(60000, 600);
    view.zoom(0, 6); // 10 s on show
    view.scrollTo(-500);
    EXPECT_DOUBLE_EQ(view.firstMs, 0);
    view.scrollTo(1e9);
    EXPECT_DOUBLE_EQ(view.firstMs, 60000 - view.visibleMs());
    EXPECT_NEAR(view.firstMs, 50000, 1e-6);

    view.scrollTo(0);
    view.keepInView(5000);
    EXPECT_DOUBLE_EQ(view.firstMs, 0) << "already on show";
    view.keepInView(12000);
    EXPECT_LE(view.firstMs, 12000);
    EXPECT_GT(view.firstMs + view.visibleMs(), 12000);

    // A short recording on a wide strip is not stretched past a millisecond a pixel.
    view.fit(200, 600);
    EXPECT_DOUBLE_EQ(view.msPerPixel, 1);
    EXPECT_DOUBLE_EQ(view.firstMs, 0);
}

} // namespace
} // namespace quenlith
