/*
 * Draws the open recording as a zoomable strip and turns mouse, wheel and key input on it into
 * commands. sync() is the entry point from the program: it picks up a new envelope or play
 * position from the shared Quenlith state. viewChanged() then marks the cached per-pixel waveform
 * columns stale and sets the scroll bar's range in milliseconds. Painting reads segments,
 * selection and play position fresh from the state each time, but it rebuilds the columns only
 * when they are stale. A press records its pixel and any segment edge under it, and the release
 * decides between a click, a selection drag and an edge drag, each sent through run_.
 */
#include "gui/waveform_strip_widget.h"

#include "app/audio/recording.h"
#include "app/audio/segments.h"
#include "app/quenlith.h"
#include "app/entry/field_keys.h"
#include "gui/accessible_names.h"
#include "gui/qt_keys.h"
#include "gui/qt_platform.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>

namespace quenlith {

namespace {

constexpr int kGlossRow = 16; // the glosses above the waveform
// A movement smaller than this, measured from the press, still counts as a click, so a slightly
// unsteady click does not select.
constexpr int kDragPixels = 3;
constexpr int kEdgePixels = 4; // how near an edge a press takes the edge

} // namespace

WaveformStrip::WaveformStrip(Quenlith& q, RunCommand run, QWidget* parent)
    : QWidget(parent), q_(q), run_(std::move(run)) {
    setObjectName(QStringLiteral("waveform"));
    setAccessibleRole(this, QAccessible::Chart);
    setMinimumHeight(110);
    // Tracked so that the pointer shows where an edge can be taken.
    setMouseTracking(true);
    // Reached by Tab; a click leaves the keyboard in the field being typed.
    setFocusPolicy(Qt::TabFocus);
    setToolTip(QStringLiteral(
        "The recording: click to move the play position, drag to select a stretch, drag a "
        "segment's edge to move it, turn the mouse wheel to zoom.\nFrom the keyboard: Left and "
        "Right move the play position, with Shift they select, Home and End go to the ends, + "
        "and - zoom.\nF9 sets the word's segment to the selection (without one: its "
        "start at the play position), Shift+F9 its end, F11 plays it."));
    // The scroll bar is created on the strip's parent rather than on the strip, and it never takes
    // the focus, so keys stay with the strip. Its values are milliseconds of the recording.
    scroll_ = new QScrollBar(Qt::Horizontal, parent);
    scroll_->setObjectName(QStringLiteral("waveformScroll"));
    scroll_->setFocusPolicy(Qt::NoFocus);
    connect(scroll_, &QScrollBar::valueChanged, this, [this](int value) {
        // When the bar already shows the view's first millisecond, nothing is recomputed or
        // repainted.
        if (static_cast<int>(view_.firstMs) == value) return;
        view_.scrollTo(value);
        columnsStale_ = true;
        update();
    });
    describe();
}

QRect WaveformStrip::waveArea() const {
    return rect().adjusted(0, kGlossRow, 0, 0);
}

void WaveformStrip::sync() {
    // Envelopes are compared by pointer. A different envelope object fits the whole recording, or
    // zero length when there is none, into the current width.
    if (q_.audio.envelope != shownEnvelope_) {
        shownEnvelope_ = q_.audio.envelope;
        view_.fit(shownEnvelope_ ? shownEnvelope_->lengthMs() : 0, width());
        viewChanged();
    }
    // The view scrolls only when the play position has moved, so the user's own scrolling is not
    // undone on every sync. The bar is left alone when keepInView did not shift the view.
    if (q_.audio.playPositionMs != lastPosition_) {
        lastPosition_ = q_.audio.playPositionMs;
        const double before = view_.firstMs;
        view_.keepInView(static_cast<double>(q_.audio.playPositionMs));
        if (view_.firstMs != before) viewChanged();
    }
    describe();
    update();
}

void WaveformStrip::describe() {
    const QString summary = QString::fromStdString(stripSummary(q_));
    // The description is set only when its text changed, so repeated syncs do not set the same
    // text again.
    if (accessibleDescription() != summary) setAccessibleDescription(summary);
}

void WaveformStrip::viewChanged() {
    columnsStale_ = true;
    // valueChanged is blocked while the bar is set up, so its handler does not call scrollTo back
    // into the view.
    const QSignalBlocker block(scroll_);
    // This is the span of milliseconds that does not fit on screen. For example, 60000 ms shown
    // 15000 at a time gives a range of 0..45000, a page step of 15000 and a single step of 1500;
    // the bar shows only when this span is above zero.
    const double hidden = std::max(0.0, static_cast<double>(view_.lengthMs) - view_.visibleMs());
    scroll_->setRange(0, static_cast<int>(hidden));
    scroll_->setPageStep(std::max(1, static_cast<int>(view_.visibleMs())));
    scroll_->setSingleStep(std::max(1, static_cast<int>(view_.visibleMs() / 10)));
    scroll_->setValue(static_cast<int>(view_.firstMs));
    scroll_->setVisible(hidden > 0);
    update();
}

void WaveformStrip::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The view is given the new width, and since the columns are one per pixel they must be
    // rebuilt.
    view_.resize(width());
    viewChanged();
}

void WaveformStrip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(250, 250, 246));
    const QRect wave = waveArea();
    p.fillRect(wave, QColor(255, 255, 255));
    // Without an envelope, only the two backgrounds are drawn.
    if (!shownEnvelope_) return;

    const auto xOf = [this](long long ms) { return view_.xAt(static_cast<double>(ms)); };
    // Segments first, so the waveform is drawn over their shading.
    const SampleDocument& s = q_.sample;
    const QFontMetrics metrics(font());
    for (int i = 0; i <= s.lastIndex && i < kMaxEntries; ++i) {
        const auto& span = s.entries[static_cast<std::size_t>(i)].segment;
        // Entries with no segment are skipped, and so are segments lying wholly off either side of
        // the strip.
        if (!span) continue;
        const double x0 = xOf(span->startMs), x1 = xOf(span->endMs);
        if (x1 < 0 || x0 > width()) continue;
        const bool current = i == s.currentIndex;
        // The band is at least one pixel wide, so a segment of zero length still shows.
        const QRectF band(x0, wave.top(), std::max(1.0, x1 - x0), wave.height());
        p.fillRect(band, current ? QColor(255, 214, 130) : QColor(205, 222, 245));
        p.setPen(current ? QColor(200, 110, 0) : QColor(120, 150, 200));
        p.drawLine(QPointF(x0, wave.top()), QPointF(x0, wave.bottom()));
        const QString gloss = fromBytes(s.entries[static_cast<std::size_t>(i)].gloss);
        // The shown word's gloss gets at least 200 pixels even on a narrow segment, and other
        // glosses are limited to their segment's width. A gloss that elides to nothing or to a
        // lone ellipsis is not drawn.
        const int room = std::max(static_cast<int>(x1 - x0), current ? 200 : 0);
        const QString text = metrics.elidedText(gloss, Qt::ElideRight, room);
        p.setPen(current ? QColor(150, 70, 0) : QColor(40, 60, 110));
        // A gloss at the right edge is drawn leftwards so that it stays readable.
        const double left =
            std::max(0.0, std::min(x0, width() - metrics.horizontalAdvance(text) - 1.0));
        if (!text.isEmpty() && text != QStringLiteral("…"))
            p.drawText(QRectF(left, 0, room, kGlossRow), Qt::AlignLeft | Qt::AlignVCenter, text);
    }
    if (q_.audio.selection) {
        const double x0 = xOf(q_.audio.selection->startMs), x1 = xOf(q_.audio.selection->endMs);
        p.fillRect(QRectF(x0, wave.top(), x1 - x0, wave.height()), QColor(80, 160, 80, 70));
    }
    // A dashed line follows the pointer while an edge is dragged, and the pending stretch is
    // shaded while any other drag is made. Neither appears until the pointer has moved
    // kDragPixels.
    if (dragging_ && edgeWord_ >= 0) {
        p.setPen(QPen(QColor(200, 110, 0), 2, Qt::DashLine));
        p.drawLine(QPointF(dragX_, wave.top()), QPointF(dragX_, wave.bottom()));
    } else if (dragging_) {
        const int a = std::min(pressX_, dragX_), b = std::max(pressX_, dragX_);
        p.fillRect(QRect(a, wave.top(), b - a, wave.height()), QColor(80, 160, 80, 70));
    }

    if (columnsStale_) {
        // Holds one (low, high) pair per pixel column.
        columns_.assign(static_cast<std::size_t>(std::max(width(), 0)), {0.F, 0.F});
        for (int x = 0; x < width(); ++x) {
            // Each column covers the milliseconds from its pixel's left edge to the next one. When
            // zoomed in so far that a pixel spans less than 1 ms, the span is widened to one
            // millisecond so range never receives an empty interval.
            const auto from = static_cast<long long>(std::floor(view_.msAt(x)));
            const auto to = static_cast<long long>(std::floor(view_.msAt(x + 1)));
            columns_[static_cast<std::size_t>(x)] =
                shownEnvelope_->range(from, std::max(to, from + 1));
        }
        columnsStale_ = false;
    }
    const double middle = wave.center().y();
    // Values are scaled by half the wave height less one pixel. For example, in a 94-pixel area
    // half is 46, so a high of 0.5 is drawn 23 pixels above the middle.
    const double half = wave.height() / 2.0 - 1;
    p.setPen(QColor(30, 60, 120));
    for (int x = 0; x < static_cast<int>(columns_.size()); ++x) {
        const auto [low, high] = columns_[static_cast<std::size_t>(x)];
        p.drawLine(QPointF(x + 0.5, middle - high * half), QPointF(x + 0.5, middle - low * half));
    }

    if (q_.audio.pendingStartMs) {
        p.setPen(QPen(QColor(0, 140, 0), 2));
        const double x = xOf(*q_.audio.pendingStartMs);
        p.drawLine(QPointF(x, wave.top()), QPointF(x, wave.bottom()));
    }
    p.setPen(QPen(QColor(210, 0, 0), 1.5));
    const double x = xOf(q_.audio.playPositionMs);
    // Unlike the other markers, the play position line crosses the gloss row as well.
    p.drawLine(QPointF(x, 0), QPointF(x, height()));
    // Worked from the keyboard, the strip shows that it holds the focus.
    if (hasFocus()) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

std::pair<int, bool> WaveformStrip::edgeAt(int x) const {
    // A word of -1 means no edge. nearest starts just over kEdgePixels, so only edges within that
    // distance count, and the closest one wins.
    if (!shownEnvelope_) return {-1, false};
    const SampleDocument& s = q_.sample;
    std::pair<int, bool> best{-1, false};
    double nearest = kEdgePixels + 0.5;
    const auto consider = [&](int i) {
        const auto& span = s.entries[static_cast<std::size_t>(i)].segment;
        if (!span) return;
        for (const bool end : {false, true}) {
            const double distance =
                std::abs(view_.xAt(static_cast<double>(end ? span->endMs : span->startMs)) - x);
            if (distance < nearest) {
                nearest = distance;
                best = {i, end};
            }
        }
    };
    // The shown word's edges are tried alone first, so where one of them lies beside a neighbour's
    // edge, the shown word's is taken.
    if (s.currentIndex >= 0 && s.currentIndex < kMaxEntries) consider(s.currentIndex);
    if (best.first >= 0) return best;
    for (int i = 0; i <= s.lastIndex && i < kMaxEntries; ++i)
        consider(i);
    return best;
}

void WaveformStrip::mousePressEvent(QMouseEvent* event) {
    // Other buttons and a strip with no envelope leave pressX_ at -1, so move and release ignore
    // the press.
    if (event->button() != Qt::LeftButton || !shownEnvelope_) return;
    pressX_ = dragX_ = static_cast<int>(event->position().x());
    dragging_ = false;
    std::tie(edgeWord_, edgeIsEnd_) = edgeAt(pressX_);
}

void WaveformStrip::mouseMoveEvent(QMouseEvent* event) {
    // With no press in progress, only the cursor changes, to show where an edge can be taken.
    if (pressX_ < 0) {
        const bool onEdge = edgeAt(static_cast<int>(event->position().x())).first >= 0;
        if (onEdge)
            setCursor(Qt::SizeHorCursor);
        else
            unsetCursor();
        return;
    }
    // The drag position is clamped to the strip, so dragging past either side stops at the visible
    // edge.
    dragX_ = std::clamp(static_cast<int>(event->position().x()), 0, width());
    // Once it passes kDragPixels, the press stays a drag even if the pointer comes back.
    if (std::abs(dragX_ - pressX_) >= kDragPixels) dragging_ = true;
    update();
}

void WaveformStrip::mouseReleaseEvent(QMouseEvent* event) {
    if (pressX_ < 0 || event->button() != Qt::LeftButton) return;
    const auto msAt = [this](int x) { return static_cast<long long>(std::llround(view_.msAt(x))); };
    const long long from = msAt(pressX_);
    const long long to = msAt(std::clamp(static_cast<int>(event->position().x()), 0, width()));
    const bool drag = dragging_;
    const int edgeWord = edgeWord_;
    // The press state is cleared before the command runs, and the values the command needs are
    // copied above.
    pressX_ = dragX_ = edgeWord_ = -1;
    dragging_ = false;
    // An edge drag moves that edge to the release time, and a plain drag selects from the press
    // time to the release time. Anything shorter is treated as a click at the press point.
    if (drag && edgeWord >= 0)
        run_([&] { moveSegmentEdge(q_, edgeWord, edgeIsEnd_, to); });
    else if (drag)
        run_([&] { stripSelected(q_, from, to); });
    else
        run_([&] { stripClicked(q_, from); });
}

void WaveformStrip::wheelEvent(QWheelEvent* event) {
    if (!shownEnvelope_) return;
    // One wheel notch is 120 units, and each notch scales the zoom by 1.25 around the pointer; two
    // notches give 1.5625.
    const double steps = event->angleDelta().y() / 120.0;
    if (steps == 0) return;
    view_.zoom(event->position().x(), std::pow(1.25, steps));
    viewChanged();
    event->accept();
}

void WaveformStrip::keyPressEvent(QKeyEvent* event) {
    // Only Shift on its own extends the selection; other modifier combinations fall through to the
    // form's keys.
    const bool extend = event->modifiers() == Qt::ShiftModifier;
    // The keypad modifier is accepted so that keypad + and - zoom like the main keys do.
    const bool plain = event->modifiers() == Qt::NoModifier ||
                       event->modifiers() == Qt::KeypadModifier || extend;
    std::optional<StripKey> key;
    if (plain) {
        switch (event->key()) {
        case Qt::Key_Left:
            key = StripKey::Left;
            break;
        case Qt::Key_Right:
            key = StripKey::Right;
            break;
        case Qt::Key_Home:
            key = StripKey::Home;
            break;
        case Qt::Key_End:
            key = StripKey::End;
            break;
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            key = StripKey::ZoomIn;
            break;
        case Qt::Key_Minus:
            key = StripKey::ZoomOut;
            break;
        default:
            break;
        }
    }
    if (!key) {
        // The form's keys (play, stop, the segment keys) work here as in the form.
        const KeyDownEvent down = keyDownFrom(*event);
        // Only this range of key codes is passed on to the form's key handler with its Shift
        // state, and any other key goes to QWidget.
        if (down.keyCode >= 112 && down.keyCode <= 123) {
            run_([&] { keyDown(q_, Control::MainWindow, down.keyCode, down.shift); });
            return;
        }
        QWidget::keyPressEvent(event);
        return;
    }
    const bool zoom = *key == StripKey::ZoomIn || *key == StripKey::ZoomOut;
    // The strip follows the moving end of a selection, not the play position at its start.
    run_([&] {
        // The zoom keys never extend a selection, even with Shift held.
        stripKey(q_, view_, caret_, *key, extend && !zoom);
        // Recording the position here keeps the next sync() from scrolling back to the play
        // position, since stripKey has already placed the view.
        lastPosition_ = q_.audio.playPositionMs;
    });
    // This is called after every strip key, since stripKey works on view_ directly and may have
    // moved or zoomed it.
    viewChanged();
    describe();
}

} // namespace quenlith
