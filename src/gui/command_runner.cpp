#include "gui/data_entry_window.h"
#include "gui/data_entry_window_parts.h"

#include "gui/command_runner.h"
#include "gui/qt_platform.h"

#include <deque>
#include <utility>
#include <vector>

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
