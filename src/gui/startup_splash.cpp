#include "gui/startup_splash.h"

#include "gui/splash_window.h"

#include <QCoreApplication>

namespace quenlith {

StartupSplash::StartupSplash(Clock::time_point start, std::chrono::milliseconds after)
    : start_(start), after_(after) {}

StartupSplash::~StartupSplash() = default;

void StartupSplash::checkpoint() {
    if (splash_ || closed_ || Clock::now() - start_ < after_) return;
    splash_ = std::make_unique<SplashWindow>();
    QObject::connect(splash_.get(), &SplashWindow::activated, splash_.get(), [this] {
        if (onActivated) onActivated();
    });
    splash_->show();
    // Painted now: the step that follows keeps the event loop from doing it.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void StartupSplash::close() {
    closed_ = true;
    if (!splash_) return;
    splash_->close();
    // Later: close() may be answering the splash's own click.
    splash_.release()->deleteLater();
}

} // namespace quenlith
