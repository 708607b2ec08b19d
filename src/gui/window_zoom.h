#pragma once

class QWidget;

namespace quenlith {

// The zoom of the windows that have none of their own: fonts, button pictures, table rows
// and, in windows placed by hand, every control's place and the window's fixed size grow
// with it. The main window's form zooms itself; its menu bar and status line zoom here.

// Scales `root` and everything in it to `percent` of the size it was built at. A widget
// marked with setZoomedElsewhere (and all in it) is left alone.
void zoomWidgets(QWidget* root, int percent);
// Scales a window to `percent` (less where the window would not fit its screen at that size,
// for one whose controls are placed by hand) and keeps it whole on its screen.
void zoomWindow(QWidget* window, int percent);
// Marks a widget as zoomed by its own code.
void setZoomedElsewhere(QWidget* widget);

// The zoom of every window of the program: applied at once to the windows open, and to every
// other as it is shown. `mainWindow` zooms its own form, so only its menus and status line
// are scaled here.
void setApplicationZoom(int percent, QWidget* mainWindow);
int applicationZoom();
// The zoom a window was last scaled to (100 for one never scaled).
int zoomOf(const QWidget* window);

} // namespace quenlith
