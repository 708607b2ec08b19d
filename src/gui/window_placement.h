#pragma once

class QRect;
class QWidget;

namespace quenlith {

// Puts a companion window (symbols key, sample table) beside the main window: to its right
// when there is room, else to its left, and always whole on the main window's screen, made
// smaller first when the screen is smaller than the window.
void placeBesideMainWindow(QWidget* window, const QWidget* mainWindow);
// Like placeBesideMainWindow, for a window that fits beside the main window on neither side
// but would on the screen: the main window first moves over to make room.
void placeBesideMovingMainWindow(QWidget* window, QWidget* mainWindow);

// The room a window has: the available part of the screen under its middle (or the primary
// screen's), without the desktop's panels.
QRect screenRoomFor(const QWidget* window);
// Whether the window, frame and all, is no larger than that room.
bool fitsOnScreen(const QWidget* window);
// Moves the window, as little as it takes, so that it lies whole on that room; one larger than
// the room keeps its top left corner on it.
void keepWholeOnScreen(QWidget* window);

} // namespace quenlith
