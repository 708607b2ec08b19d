#pragma once

#include <QAccessible>
#include <QPointer>

class QKeyEvent;
class QMainWindow;
class QWidget;

namespace quenlith {

struct Configuration;
struct Quenlith;

// What assistive technology reads of the program, set in one place. Each window calls
// makeAccessible on itself once its controls are built: its controls get their names and
// descriptions, its labels are linked to their fields, it gets the role of a window, Tab leaves
// its tables and lists, and a secondary window closes with Escape.
void makeAccessible(QWidget* window);

// The same for the main window, with Target and Transcription described as the preferences
// say (its View menu has "Symbols List" and "Read Symbols by Name" for screen readers).
void makeMainWindowAccessible(Quenlith& q, QMainWindow* window);

// "Read Symbols by Name": Target and Transcription of `window` described symbol by symbol,
// for speech engines that mispronounce IPA, or not; remembered in the preferences.
void readSymbolsByName(Quenlith& q, QWidget* window, bool on);

// The role a screen reader is told for `widget` in place of the one Qt gives its class.
void setAccessibleRole(QWidget* widget, QAccessible::Role role);

// F4 opens a field's list, as in any combo box (Alt+Down goes to the next word), unless the
// audio keys were set to take it.
bool opensFieldList(const QKeyEvent& event, const Configuration& config);

// Gives the focus back to the widget that had it when a dialog opened, once it has closed.
class FocusReturn {
  public:
    FocusReturn();
    ~FocusReturn();
    FocusReturn(const FocusReturn&) = delete;
    FocusReturn& operator=(const FocusReturn&) = delete;

  private:
    QPointer<QWidget> field_;
};

} // namespace quenlith
