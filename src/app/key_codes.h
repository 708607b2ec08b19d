#pragma once
// The program's one notation for keys: the virtual-key numbers of the desktop KT was written
// for, which its settings file stores for the audio keys. gui/qt_keys.cpp is the one place
// where the toolkit's keys become these; the letters and digits are their own characters
// ('A', '0').

namespace quenlith {

namespace vk {
inline constexpr int Backspace = 8, Tab = 9, Return = 13, Escape = 27, Space = 32;
inline constexpr int PageUp = 33, PageDown = 34, End = 35, Home = 36;
inline constexpr int Left = 37, Up = 38, Right = 39, Down = 40;
inline constexpr int Insert = 45, Delete = 46;
inline constexpr int F1 = 112, F2 = 113, F3 = 114, F4 = 115, F5 = 116, F6 = 117, F7 = 118, F8 = 119,
                     F9 = 120, F10 = 121, F11 = 122, F12 = 123;
inline constexpr int Semicolon = 186;

// The function keys F1 to F12, which act as commands in every field.
constexpr bool isCommandFunctionKey(int keyCode) {
    return keyCode >= F1 && keyCode <= F12;
}
} // namespace vk

// The shift bits that come with a key-down.
inline constexpr int kShift = 1, kCtrl = 2, kAlt = 4;

} // namespace quenlith
