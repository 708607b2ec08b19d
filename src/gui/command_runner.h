#pragma once

#include <functional>
#include <utility>

namespace quenlith {

// How a window runs a command of the logic: through the main window's runner, which runs one
// command at a time (none starts while another waits in a dialog or a loop of its own), takes
// in what the user typed and mirrors what the command left. True when the command ran, false
// when it was refused because another one waits.
using RunCommand = std::function<bool(const std::function<void()>&)>;

// Raises a flag for as long as it lives and puts back what it was, whichever way the scope is
// left: the flags that keep the window's own reactions out of a command it is running.
class FlagScope {
  public:
    explicit FlagScope(bool& flag) : flag_(flag), was_(std::exchange(flag, true)) {}
    ~FlagScope() { flag_ = was_; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

  private:
    bool& flag_;
    bool was_;
};

// Counts a command as running for as long as it lives; commands nest (a message box's loop
// may run another).
class DepthScope {
  public:
    explicit DepthScope(int& depth) : depth_(depth) { ++depth_; }
    ~DepthScope() { --depth_; }
    DepthScope(const DepthScope&) = delete;
    DepthScope& operator=(const DepthScope&) = delete;

  private:
    int& depth_;
};

} // namespace quenlith
