#pragma once

#include "app/data_entry_form.h"

#include <optional>

namespace quenlith {

// The parts of the main window a handler may change. The window brings only those in line
// with the state after a command; the message line, the pointer and the commands' enabling
// follow every command.
enum class ViewPart : unsigned {
    WordFields = 1u << 0,   // the five fields of the word on show, their lists, the time box
    WordPosition = 1u << 1, // the word's number and the count of words
    Title = 1u << 2,        // the caption and the mark of unsaved changes
    Recording = 1u << 3,    // the recording's buttons, labels and waveform strip
    SampleTable = 1u << 4,
    Analysis = 1u << 5,
};

class ViewParts {
  public:
    constexpr ViewParts() = default;
    constexpr ViewParts(ViewPart part) : bits_(static_cast<unsigned>(part)) {}
    static constexpr ViewParts all() {
        ViewParts parts;
        parts.bits_ = (1u << 6) - 1;
        return parts;
    }
    constexpr ViewParts operator|(ViewParts other) const {
        ViewParts parts;
        parts.bits_ = bits_ | other.bits_;
        return parts;
    }
    constexpr ViewParts& operator|=(ViewParts other) {
        bits_ |= other.bits_;
        return *this;
    }
    constexpr bool has(ViewPart part) const { return (bits_ & static_cast<unsigned>(part)) != 0; }
    constexpr bool empty() const { return bits_ == 0; }
    constexpr bool operator==(const ViewParts&) const = default;

  private:
    unsigned bits_ = 0;
};

constexpr ViewParts operator|(ViewPart a, ViewPart b) {
    return ViewParts(a) | b;
}

// What a handler did to the window: the control it gave the focus, if it moved it, and the
// parts that changed.
struct Effects {
    std::optional<Control> focus;
    ViewParts changed;

    // For a command whose effects are not told apart: the whole window follows it.
    static Effects everything(std::optional<Control> focus = std::nullopt) {
        return {focus, ViewParts::all()};
    }
    Effects& operator|=(const Effects& later) {
        if (later.focus) focus = later.focus;
        changed |= later.changed;
        return *this;
    }
};

} // namespace quenlith
