/*
 * Checks keyboard control of the recording strip and the text summaries built from it. Most tests
 * build a fresh StripWorld, set the play position with stripClicked and sometimes a dragged
 * selection with stripSelected, then feed keys through stripKey. stripKey reads and writes q.audio
 * while moving the StripView and StripCaret passed beside it. The expected values show the play
 * position sitting at the start of any selection. The last tests cover the summary strings,
 * minutesAndSeconds and consonantChartSummary.
 */
#include "app/audio/strip_keys.h"

#include "app/analysis/chart_summary.h"
#include "app/audio/recording.h"
#include "app/audio/segments.h"
#include "app/quenlith.h"
#include "support/fake_platform.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace quenlith {
namespace {

using testing::FakeWorld;

// A ten-second recording open, the whole of it across a strip of 1000 pixels: a step of the
// arrow keys is half a second.
struct StripWorld {
    // 80000 frames at 8000 frames a second give 10000 ms, and fitting 10000 ms into 1000 pixels
    // makes 10 ms a pixel.
    StripWorld() {
        auto envelope = std::make_shared<Envelope>();
        envelope->sampleRate = 8000;
        envelope->frames = 80000;
        q.audio.envelope = envelope;
        q.audio.recordingOpen = "/data/kim.wav";
        view.fit(10000, 1000);
    }
    FakeWorld world;
    Quenlith& q = *world.q;
    StripView view;
    StripCaret caret;
};

struct Press {
    StripKey key;
    bool shift = false;
};

TEST(StripKeys, MoveAndSelect) {
    const struct {
        const char* name;
        long long from;
        std::optional<Segment> dragged;
        std::vector<Press> keys;
        long long position;
        std::optional<Segment> selection;
    } cases[] = {
        {"right moves by a step", 1000, {}, {{StripKey::Right}}, 1500, {}},
        {"left stops at the start", 200, {}, {{StripKey::Left}}, 0, {}},
        {"shift+right selects from the position",
         1000,
         {},
         {{StripKey::Right, true}, {StripKey::Right, true}},
         1000,
         Segment{1000, 2000}},
        {"shift+left selects backwards",
         1000,
         {},
         {{StripKey::Left, true}},
         500,
         Segment{500, 1000}},
        {"the moving end passes the anchor",
         1000,
         {},
         {{StripKey::Right, true}, {StripKey::Left, true}, {StripKey::Left, true}},
         500,
         Segment{500, 1000}},
        {"back to the anchor leaves no selection",
         1000,
         {},
         {{StripKey::Right, true}, {StripKey::Left, true}},
         1000,
         {}},
        {"a dragged selection grows from its end",
         0,
         Segment{2000, 3000},
         {{StripKey::Right, true}},
         2000,
         Segment{2000, 3500}},
        {"an arrow without shift drops the selection",
         0,
         Segment{2000, 3000},
         {{StripKey::Right}},
         2500,
         {}},
        {"home and end", 4000, {}, {{StripKey::End}}, 10000, {}},
        {"shift+home selects to the start",
         4000,
         {},
         {{StripKey::Home, true}},
         0,
         Segment{0, 4000}},
    };
    // Each case gets its own StripWorld, so no position, selection or anchor carries over from one
    // case to the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StripWorld w;
        stripClicked(w.q, c.from);
        // In the dragged cases a plain Right ends at 2500, one step past 2000, so the expectations
        // rely on stripSelected leaving the play position at the selection's start.
        if (c.dragged) stripSelected(w.q, c.dragged->startMs, c.dragged->endMs);
        for (const Press& press : c.keys)
            EXPECT_TRUE(stripKey(w.q, w.view, w.caret, press.key, press.shift));
        EXPECT_EQ(w.q.audio.playPositionMs, c.position);
        EXPECT_EQ(w.q.audio.selection.has_value(), c.selection.has_value());
        if (c.selection && w.q.audio.selection) {
            EXPECT_EQ(w.q.audio.selection->startMs, c.selection->startMs);
            EXPECT_EQ(w.q.audio.selection->endMs, c.selection->endMs);
        }
    }
}

TEST(StripKeys, ZoomKeepsThePlayPositionInPlaceAndTheMovingEndInView) {
    StripWorld w;
    stripClicked(w.q, 5000);
    const double xBefore = w.view.xAt(5000);
    ASSERT_TRUE(stripKey(w.q, w.view, w.caret, StripKey::ZoomIn, false));
    ASSERT_TRUE(stripKey(w.q, w.view, w.caret, StripKey::ZoomIn, false));
    // Two zoom-in steps must shrink the visible span below 10000 / 2.4, about 4167 ms, while
    // keeping the play position within a pixel of where it was.
    EXPECT_LT(w.view.visibleMs(), 10000 / 2.4);
    EXPECT_NEAR(w.view.xAt(5000), xBefore, 1.0);
    // Selecting on past the right edge scrolls the strip along.
    const double shown = w.view.visibleMs();
    // Twenty-five shifted Right presses must carry the selection's end past the span that was on
    // show. The view must then scroll so that this end lies between firstMs and firstMs +
    // visibleMs.
    for (int i = 0; i < 25; ++i)
        stripKey(w.q, w.view, w.caret, StripKey::Right, true);
    ASSERT_TRUE(w.q.audio.selection);
    const double end = static_cast<double>(w.q.audio.selection->endMs);
    EXPECT_GT(end, 5000 + shown);
    EXPECT_GE(end, w.view.firstMs);
    EXPECT_LE(end, w.view.firstMs + w.view.visibleMs());
    // Zooming out stops at the whole recording, so the visible span ends at exactly 10000 ms.
    for (int i = 0; i < 6; ++i)
        stripKey(w.q, w.view, w.caret, StripKey::ZoomOut, false);
    EXPECT_DOUBLE_EQ(w.view.visibleMs(), 10000);
}

TEST(StripKeys, NothingHappensWithoutARecording) {
    FakeWorld world;
    StripView view;
    // This world has no envelope, so stripKey must return false and create no selection.
    view.fit(0, 500);
    StripCaret caret;
    EXPECT_FALSE(stripKey(*world.q, view, caret, StripKey::Right, true));
    EXPECT_FALSE(world.q->audio.selection);
    EXPECT_EQ(stripSummary(*world.q), "No recording open");
}

TEST(StripKeys, TheSummarySaysTheLengthTheWordsSegmentAndTheSelection) {
    StripWorld w;
    // currentIndex 3 is reported as word 4 and the 1200 to 1850 ms segment as 1.20 to 1.85 s. The
    // recording's 10000 ms prints as 0:10.0.
    w.q.sample.currentIndex = 3;
    w.q.sample.entries[3].segment = Segment{1200, 1850};
    stripClicked(w.q, 1234);
    EXPECT_EQ(stripSummary(w.q),
              "Recording 0:10.0; word 4 from 1.20 to 1.85 s; play position 0:01.2");
    // The selection from 2500 to 4000 is added to the summary, and the play position reads 0:02.5,
    // the selection's start.
    stripSelected(w.q, 2500, 4000);
    w.q.sample.currentIndex = 4;
    EXPECT_EQ(stripSummary(w.q), "Recording 0:10.0; word 5 without a segment; selection from "
                                 "2.50 to 4.00 s; play position 0:02.5");
}

TEST(StripKeys, MinutesAndSeconds) {
    // 61290 ms prints as 1:01.2 rather than 1:01.3, so tenths are cut, not rounded. Minutes run
    // past 59 with no hours field, and a negative time prints as zero.
    const std::pair<long long, const char*> cases[] = {
        {0, "0:00.0"}, {49800, "0:49.8"}, {61290, "1:01.2"}, {3600000, "60:00.0"}, {-5, "0:00.0"}};
    for (const auto& [ms, text] : cases)
        EXPECT_EQ(minutesAndSeconds(ms), text) << ms;
}

TEST(ChartSummary, ProducedWithCountsThenTheRest) {
    ConsonantChart chart;
    chart.places = {Place::Bilabial, Place::Velar};
    chart.manners = {Manner::Plosive};
    // Slots with a count above zero are listed as produced with their count, and a slot holding
    // two symbols prints them separated by a space. Zero-count slots follow, by symbol only.
    chart.slots = {{{ChartSlot{{"p"}, 12}, ChartSlot{{"b"}, 0}},
                    {ChartSlot{{"k"}, 0}, ChartSlot{{"\xC9\xA1", "\xC9\xA2"}, 3}}}};
    EXPECT_EQ(consonantChartSummary(chart),
              "Produced: p 12, \xC9\xA1 \xC9\xA2 3. Not produced: b, k.");
    // An empty chart gives the word none in both lists.
    EXPECT_EQ(consonantChartSummary(ConsonantChart{}), "Produced: none. Not produced: none.");
}

} // namespace
} // namespace quenlith
