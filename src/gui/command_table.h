#pragma once

#include <QKeySequence>
#include <QList>

#include <vector>

namespace quenlith {

struct Quenlith;
struct DataEntryForm;
class DataEntryWindow;

// Where a command of the main window shows in its menu bar.
enum class MenuPlace {
    None, // on a picture button of the form only
    File,
    Actions,
    View,
    Help,
    Bar, // an item of the menu bar itself
};

enum class RowKind {
    Command,
    Separator,   // a line between groups of a menu
    RecentFiles, // the submenu of the files opened last, filled as it opens
};

// One command of the main window: where it shows, what runs it and when it may. The window
// builds its menus, connects its picture buttons and enables both from these rows alone, so a
// new command is one more row.
struct CommandRow {
    const char* id = "";              // the menu item's object name
    MenuPlace menu = MenuPlace::None; // menus are made in the order their rows come
    const char* caption = "";
    QList<QKeySequence> shortcuts = {}; // the first is the one the menu shows
    const char* button = nullptr;       // the picture button that runs it as well
    // What runs: a handler of the logic, through the window's command runner, or a window of
    // its own that the main window opens. A row with neither stays disabled.
    void (*logic)(Quenlith&) = nullptr;
    void (*window)(DataEntryWindow&) = nullptr;
    // When the command may run, from the form; always when not given.
    bool (*enabledWhen)(const DataEntryForm&) = nullptr;
    // A menu item with a check mark, which shows this after every run.
    bool (*checkedWhen)(const Quenlith&) = nullptr;
    const char* toolTip = nullptr;
    RowKind kind = RowKind::Command;
};

// The rows of the main window, in the order of its menus.
const std::vector<CommandRow>& mainWindowCommands();

// The menu bar's title of a menu and its object name.
const char* menuTitle(MenuPlace menu);
const char* menuName(MenuPlace menu);

} // namespace quenlith
