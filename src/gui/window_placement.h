#pragma once

class QWidget;

namespace quenlith {

// Puts a companion window (symbols key, sample table) beside the main window: to its right
// when there is room, else to its left, and always whole on the main window's screen, made
// smaller first when the screen is smaller than the window.
void placeBesideMainWindow(QWidget* window, const QWidget* mainWindow);

} // namespace quenlith
