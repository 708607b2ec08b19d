#pragma once

class QWidget;

namespace quenlith {

// The zoom of the windows that have none of their own: fonts, button pictures, table rows
// and, in windows placed by hand, every control's place and the window's fixed size grow
// with it. The main window's form zooms itself; its menu bar and status line zoom here.

// Scales `root` and everything in it to `percent` of the size it was built at. A widget
// marked with setZoomedElsewhere (and all in it) is left alone.
void zoomWidgets(QWidget* root, int percent);
// Scales a window to `percent` (less where the window would not fit its screen at that size)
// and keeps it whole on its screen.
void zoomWindow(QWidget* window, int percent);
// Marks a widget (or a window) as zoomed by its own code.
void setZoomedElsewhere(QWidget* widget);

// The zoom of every window of the program: applied at once to the windows open, and to every
// other as it is shown. `mainWindow` (marked zoomed elsewhere: it zooms its own form) has only
// its menus and status line scaled here.
void setApplicationZoom(int percent, QWidget* mainWindow);
int applicationZoom();
// The zoom a window was last scaled to (100 for one never scaled).
int zoomOf(const QWidget* window);
// The scale a window was last drawn at, which the screen may have held below its zoom (1 for
// one never scaled): for sizes a window works out for itself.
double zoomScaleOf(const QWidget* window);

} // namespace quenlith
