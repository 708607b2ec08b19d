/*
 * Turns key presses on the waveform strip into moves of the play position, the selection or the
 * zoom, and describes the strip in words. stripKey reads the recording's length, then either zooms
 * the StripView around the play position or moves a head by a step. In the second case it passes
 * the head to stripSelected or stripClicked and scrolls the view to it. StripCaret carries the
 * anchor and the moving end from one call to the next, and is rebuilt whenever it no longer spans
 * the current selection.
 */
#include "app/audio/strip_keys.h"

#include "app/audio/recording.h"
#include "app/audio/segments.h"
#include "app/quenlith.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace quenlith {

namespace {

// ZoomOut divides by the same factor, so one press each way returns to the same scale unless the
// view's limits clamped it in between.
constexpr double kStripZoomFactor = 1.5625; // two turns of the wheel

long long lengthOf(const Quenlith& q) {
    if (q.audio.envelope) return q.audio.envelope->lengthMs();
    return std::max(q.platform.audio->length(), 0LL);
}

std::string seconds(long long ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(ms) / 1000.0);
    return text;
}

} // namespace

std::string minutesAndSeconds(long long ms) {
    const long long tenths = std::max(ms, 0LL) / 100;
    char text[32];
    // Example: 49830 ms gives 498 tenths, so 0 minutes, 49 seconds and 8 tenths, "0:49.8";
    // anything under a tenth is dropped.
    std::snprintf(text, sizeof text, "%lld:%02lld.%lld", tenths / 600, tenths / 10 % 60,
                  tenths % 10);
    return text;
}

bool stripKey(Quenlith& q, StripView& view, StripCaret& caret, StripKey key, bool extend) {
    if (q.audio.recordingOpen.empty()) return false;
    const long long length = lengthOf(q);
    if (key == StripKey::ZoomIn || key == StripKey::ZoomOut) {
        // The play position's x is kept inside the strip, so a play position scrolled out of view
        // zooms around the nearer edge.
        const double at = std::clamp(view.xAt(static_cast<double>(q.audio.playPositionMs)), 0.0,
                                     static_cast<double>(view.width));
        view.zoom(at, key == StripKey::ZoomIn ? kStripZoomFactor : 1 / kStripZoomFactor);
        return true;
    }

    // A selection made by keys goes on from its moving end; one made by a drag from its end,
    // with its start as the anchor; without one, from the play position.
    const auto& selection = q.audio.selection;
    // True only when an earlier key press set the caret and it still spans exactly the current
    // selection; a drag, a click or the initial anchor of -1 makes it false.
    const bool caretHolds = selection && caret.anchorMs >= 0 &&
                            std::min(caret.anchorMs, caret.headMs) == selection->startMs &&
                            std::max(caret.anchorMs, caret.headMs) == selection->endMs;
    if (!caretHolds) {
        if (selection && extend) {
            caret = {selection->startMs, selection->endMs};
        } else {
            caret = {q.audio.playPositionMs, q.audio.playPositionMs};
        }
    }
    // A twentieth of the visible span, at least 10 ms: 8000 ms on show gives 400 ms, and 100 ms on
    // show gives 10.
    const long long step = std::max(10LL, std::llround(view.visibleMs() / 20));
    long long head = extend ? caret.headMs : q.audio.playPositionMs;
    switch (key) {
    case StripKey::Left:
        head -= step;
        break;
    case StripKey::Right:
        head += step;
        break;
    case StripKey::Home:
        head = 0;
        break;
    case StripKey::End:
        head = length;
        break;
    case StripKey::ZoomIn:
    case StripKey::ZoomOut:
        break;
    }
    head = std::clamp(head, 0LL, length);
    if (extend) {
        caret.headMs = head;
        // The anchor stays fixed and the head may cross to its other side, which is why caretHolds
        // compares the minimum and the maximum.
        stripSelected(q, caret.anchorMs, head);
    } else {
        caret = {head, head};
        stripClicked(q, head);
    }
    view.keepInView(static_cast<double>(head));
    return true;
}

std::string stripSummary(const Quenlith& q) {
    if (q.audio.recordingOpen.empty()) return "No recording open";
    std::string text = "Recording " + minutesAndSeconds(lengthOf(q));
    const SampleDocument& s = q.sample;
    if (s.currentIndex >= 0 && s.currentIndex < kMaxEntries) {
        text += "; word " + std::to_string(s.currentIndex + 1);
        if (const auto& span = s.entries[static_cast<std::size_t>(s.currentIndex)].segment)
            text += " from " + seconds(span->startMs) + " to " + seconds(span->endMs) + " s";
        else
            text += " without a segment";
    }
    if (q.audio.selection)
        text += "; selection from " + seconds(q.audio.selection->startMs) + " to " +
                seconds(q.audio.selection->endMs) + " s";
    text += "; play position " + minutesAndSeconds(q.audio.playPositionMs);
    return text;
}

} // namespace quenlith
