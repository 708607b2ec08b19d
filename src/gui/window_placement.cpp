/*
 * Places a companion window beside a main window on the usable part of a screen, and keeps windows
 * inside that area. placeBesideMainWindow first shrinks the window to fit the screen. It then
 * tries the right side of the main window's frame and then the left. When neither side fits, it
 * narrows the window toward its least width on the side with more room, and finally clamps the
 * position into the room. placeBesideMovingMainWindow may first slide the main window sideways so
 * the companion fits beside it, then hands over to placeBesideMainWindow. The other functions
 * measure against the room picked by screenRoomFor. A window's frame thickness is taken as the
 * difference between frameGeometry and size.
 */
#include "gui/window_placement.h"

#include <QPoint>
#include <QRect>
#include <QGuiApplication>
#include <QScreen>
#include <QSize>
#include <QWidget>

#include <algorithm>

namespace quenlith {

void placeBesideMainWindow(QWidget* window, const QWidget* mainWindow) {
    if (!window || !mainWindow) return;
    const QRect frame = mainWindow->frameGeometry();
    QScreen* screen = mainWindow->screen();
    // The room here comes from the main window's screen, so the companion lands on the same screen
    // as the main window. A fixed fallback rectangle is used when no screen is known.
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 4000, 4000);
    // The window's own frame counts once it is known; until the window manager has framed it,
    // the main window's frame is the best guess.
    const QSize own = window->frameGeometry().size() - window->size();
    const QSize extra =
        own.isNull() ? mainWindow->frameGeometry().size() - mainWindow->size() : own;
    // The window is shrunk before the sides are measured, so that outerWidth below never exceeds
    // the screen's width.
    window->resize(std::min(window->width(), room.width() - extra.width()),
                   std::min(window->height(), room.height() - extra.height()));
    const auto outerWidth = [&] { return window->width() + extra.width(); };
    const int gap = 6;
    const int rightRoom = room.right() - frame.right() - gap;
    const int leftRoom = frame.left() - room.left() - gap;
    // QRect::right() is left + width - 1, hence the + 1. With a frame whose right() is 1199 and a
    // gap of 6, the window's frame starts at x 1206.
    const auto rightOf = [&] { return frame.right() + 1 + gap; };
    const auto leftOf = [&] { return frame.left() - gap - outerWidth(); };
    QPoint place(rightOf(), frame.top());
    if (outerWidth() > rightRoom) {
        if (outerWidth() <= leftRoom) {
            place.setX(leftOf());
        } else {
            // Whole on neither side: narrower, down to its least width, on the roomier side.
            const bool right = rightRoom >= leftRoom;
            // The window is narrowed to no less than the larger of its size hint and its set
            // minimum width, and it never grows here. If that least width still does not fit, the
            // clamp below keeps it on screen, even over the main window.
            const int least = std::max(window->minimumSizeHint().width(), window->minimumWidth());
            const int fits = (right ? rightRoom : leftRoom) - extra.width();
            window->resize(std::min(window->width(), std::max(fits, least)), window->height());
            place.setX(right ? rightOf() : leftOf());
        }
    }
    // The upper bound is raised to room.left() when the window is wider than the room, because
    // std::clamp requires lo <= hi.
    place.setX(
        std::clamp(place.x(), room.left(), std::max(room.left(), room.right() + 1 - outerWidth())));
    // The vertical clamp uses the window's height plus the frame's extra height, so the whole
    // frame stays inside the room.
    place.setY(
        std::clamp(place.y(), room.top(),
                   std::max(room.top(), room.bottom() + 1 - window->height() - extra.height())));
    window->move(place);
}

void placeBesideMovingMainWindow(QWidget* window, QWidget* mainWindow) {
    if (!window || !mainWindow) return;
    const QRect frame = mainWindow->frameGeometry();
    const QRect room = screenRoomFor(mainWindow);
    const QSize own = window->frameGeometry().size() - window->size();
    const QSize extra =
        own.isNull() ? mainWindow->frameGeometry().size() - mainWindow->size() : own;
    const int gap = 6;
    const int least =
        std::max(window->minimumSizeHint().width(), window->minimumWidth()) + extra.width();
    const int rightRoom = room.right() - frame.right() - gap;
    const int leftRoom = frame.left() - room.left() - gap;
    // besideAlready means the window, narrowed to its least width, already fits on one side.
    // besideNever means it could not fit beside the main window on this screen even with the main
    // window at an edge. In both cases the main window stays put.
    const bool besideAlready = least <= std::max(rightRoom, leftRoom);
    const bool besideNever = frame.width() + gap + least > room.width();
    if (!besideAlready && !besideNever) {
        const int wanted =
            std::min(window->width() + extra.width(), room.width() - frame.width() - gap);
        // The side with more room keeps the window; the main window moves to the other edge
        // as far as that takes.
        const int x = rightRoom >= leftRoom ? room.right() + 1 - wanted - gap - frame.width()
                                            : room.left() + wanted + gap;
        // Example with a room 1920 wide starting at 0 and a frame 1200 wide at left 400. rightRoom
        // is 314 and leftRoom is 394. A 702-wide window with least 500 is not beside already, and
        // 1706 fits within 1920. So wanted is 702, the left side wins, and the main window moves
        // to x 708.
        mainWindow->move(x, frame.top());
    }
    placeBesideMainWindow(window, mainWindow);
}

QRect screenRoomFor(const QWidget* window) {
    const QRect frame = window->frameGeometry();
    // The screen under the frame's centre comes first, then the window's own screen, then the
    // primary screen.
    QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (!screen) screen = window->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 4000, 4000);
}

bool fitsOnScreen(const QWidget* window) {
    const QSize frame = window->frameGeometry().size();
    const QRect room = screenRoomFor(window);
    return frame.width() <= room.width() && frame.height() <= room.height();
}

void keepWholeOnScreen(QWidget* window) {
    if (!window) return;
    const QRect frame = window->frameGeometry();
    const QRect room = screenRoomFor(window);
    const int x = std::max(room.left(), std::min(frame.left(), room.right() + 1 - frame.width()));
    const int y = std::max(room.top(), std::min(frame.top(), room.bottom() + 1 - frame.height()));
    // move is called only when the position actually changes.
    if (x != frame.left() || y != frame.top()) window->move(x, y);
}

} // namespace quenlith
