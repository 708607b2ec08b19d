#include "gui/form_scroller.h"

#include "gui/window_placement.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>

namespace quenlith {

FormScroller::FormScroller(QWidget* body, std::function<void(QSize)> onResizedByUser,
                           QWidget* parent)
    : QScrollArea(parent), onResizedByUser_(std::move(onResizedByUser)) {
    setObjectName(QStringLiteral("formScroller"));
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(false);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setWidget(body);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && widget() && widget()->isAncestorOf(now)) ensureWidgetVisible(now, 8, 8);
    });
}

QSize FormScroller::sizeHint() const {
    const int f = 2 * frameWidth();
    return widget() ? widget()->sizeHint().expandedTo(widget()->size()) + QSize(f, f)
                    : QScrollArea::sizeHint();
}

QSize FormScroller::room() const {
    const int f = 2 * frameWidth();
    return size() - QSize(f, f);
}

void FormScroller::fitWindow(QWidget* window) {
    if (QWidget* body = widget()) {
        // Measured with the form's new size, not the one its layout last knew.
        if (body->layout()) body->layout()->activate();
        body->adjustSize();
    }
    // The window's layout keeps the last size hints until told they changed.
    updateGeometry();
    if (window->layout()) window->layout()->invalidate();
    fitting_ = true;
    window->setMinimumSize(0, 0);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    QSize frame = window->frameGeometry().size() - window->size();
    if (frame.isNull()) frame = QSize(8, 32);
    const QSize natural = window->sizeHint();
    const QSize most = screenRoomFor(window).size() - frame;
    QSize size = natural.boundedTo(most);
    // A form cut short in one direction takes room for the scroll bar across the other.
    if (natural.height() > most.height())
        size.setWidth(std::min(most.width(), natural.width() + verticalScrollBar()->sizeHint().width()));
    if (natural.width() > most.width())
        size.setHeight(
            std::min(most.height(), natural.height() + horizontalScrollBar()->sizeHint().height()));
    window->resize(size);
    knownWindowSize_ = window->size();
    // The form's room follows at once, not when the layout next runs.
    if (window->layout()) window->layout()->activate();
    fitting_ = false;
    keepWholeOnScreen(window);
}

void FormScroller::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    if (fitting_ || !onResizedByUser_ || window()->size() == knownWindowSize_) return;
    knownWindowSize_ = window()->size();
    onResizedByUser_(room());
}

void FormScroller::keyPressEvent(QKeyEvent* event) {
    // The form's keys are the window's (Page Down is the next word, not a scroll).
    event->ignore();
}

} // namespace quenlith
