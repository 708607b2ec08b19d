#pragma once

#include <optional>

class QKeyEvent;

namespace quenlith {

// The one place where Qt's key events become the logic's key-down (a key code of
// app/key_codes.h and its shift bits) and key-press (one Windows-1252 byte) events.
struct KeyDownEvent {
    int keyCode = 0;
    int shift = 0;
};
KeyDownEvent keyDownFrom(const QKeyEvent& event);
// The typed character as a byte, or nothing when the key types no character (or one that
// Windows-1252 does not have).
std::optional<unsigned char> keyPressFrom(const QKeyEvent& event);

} // namespace quenlith
