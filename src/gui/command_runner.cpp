#include "gui/data_entry_window.h"
#include "gui/data_entry_window_parts.h"
#include "app/analysis/analysis_commands.h"
#include "app/dictionary/load_dictionary.h"
#include "gui/analysis_window.h"
#include "gui/compare_window.h"
#include "gui/focus_ring.h"
#include "gui/form_scroller.h"
#include "gui/glyph_icons.h"
#include "gui/theme_colours.h"

#include "app/audio/audio_review.h"
#include "app/audio/segments.h"
#include "app/audio/sound_file_decoder.h"
#include "app/dictionary/lookup.h"
#include "app/entry/entry_display.h"
#include "app/entry/field_keys.h"
#include "app/entry/sample_table.h"
#include "app/entry/word_editing.h"
#include "app/printing/printing.h"
#include "app/quenlith.h"
#include "app/sample/interchange_commands.h"
#include "app/sample/journal.h"
#include "app/sample/sample_commands.h"
#include "app/settings/preferences.h"
#include "app/startup/startup.h"
#include "core/cp1252.h"
#include "core/file_util.h"
#include "gui/about_dialog.h"
#include "gui/accessible_names.h"
#include "gui/command_runner.h"
#include "gui/command_table.h"
#include "gui/propose_segments_dialog.h"
#include "gui/qt_keys.h"
#include "gui/qt_platform.h"
#include "gui/sample_table_window.h"
#include "gui/settings_dialog.h"
#include "gui/symbols_key_window.h"
#include "gui/waveform_strip_widget.h"
#include "gui/wheel_guard.h"
#include "gui/window_placement.h"
#include "gui/window_zoom.h"
#include "gui/work_guard.h"
#include "kt/field_text.h"
#include "kt/phonetic_dictionary.h"
#include "phonetic/ipa_map.h"
#include "phonetic/keyboard.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <cstdio>
#include <tuple>
#include <type_traits>
#include <utility>

namespace quenlith {

RunCommand DataEntryWindow::commandRunner() {
    return [this](const std::function<void()>& handler) { return run(handler); };
}

void DataEntryWindow::handOnHeldKeys() {
    if (handingOn_) return;
    const FlagScope handingOn(handingOn_);
    for (auto reports = std::exchange(deferredReports_, {}); const auto& report : reports)
        run(report);
    // A key handed on may start a wait of its own; what is typed in it comes after these.
    for (std::deque<HeldKey> keys = waiter_.takeHeldKeys(); !keys.empty();
         keys = waiter_.takeHeldKeys())
        for (const HeldKey& key : keys)
            replayKey(key);
}

void DataEntryWindow::runHandler(const std::function<void()>& handler) {
    // A device report that arrives while a command waits is handled after that command.
    if (waiter_.waiting()) {
        deferredReports_.push_back(handler);
        return;
    }
    run(handler);
}

} // namespace quenlith
