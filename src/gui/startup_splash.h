#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace quenlith {

class SplashWindow;

// The splash as start-up shows it: only when start-up is slow enough to need it. Start-up
// calls checkpoint() before each long step; once `after` has passed since `start`, the splash
// is shown and painted there, and it stays until close(). A quick start shows none (painting
// it would itself slow the start).
class StartupSplash {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kSlowStart{300};

    explicit StartupSplash(Clock::time_point start = Clock::now(),
                           std::chrono::milliseconds after = kSlowStart);
    ~StartupSplash();
    StartupSplash(const StartupSplash&) = delete;
    StartupSplash& operator=(const StartupSplash&) = delete;

    // Called when a click or a key on the splash asks for the main window at once.
    std::function<void()> onActivated;

    void checkpoint();
    void close();
    // The splash while it is up; null when start-up has not needed it.
    SplashWindow* window() const { return splash_.get(); }

  private:
    Clock::time_point start_;
    std::chrono::milliseconds after_;
    std::unique_ptr<SplashWindow> splash_;
    bool closed_ = false;
};

} // namespace quenlith
