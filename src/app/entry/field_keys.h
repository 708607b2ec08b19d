#pragma once

#include "app/data_entry_form.h"

#include <string>

namespace quenlith {

struct Quenlith;

// Key codes as the window toolkit reports them (virtual keys) and the shift bits.
namespace vk {
inline constexpr int F1 = 112, F5 = 116, F6 = 117, F7 = 118, F8 = 119;
inline constexpr int PageUp = 33, PageDown = 34, Up = 38, Down = 40;
inline constexpr int Semicolon = 186;
} // namespace vk
inline constexpr int kShift = 1, kCtrl = 2, kAlt = 4;

// Key-down in a field or in the window itself (Control::MainWindow).
void keyDown(Quenlith& q, Control control, int keyCode, int shift);
// A typed character. Returns true when the field should still take it as typed; false when
// the handler dealt with it (entered other codes at the caret, refused it, or acted on it).
bool keyPress(Quenlith& q, Control control, unsigned char key);
// Focus changes the user makes (click, Tab); got-focus actions run here.
void gotFocus(Quenlith& q, Control control);
void lostFocus(Quenlith& q, Control control);
// A row of the Transcription list (a lexicon form) or of the remark list was chosen.
void transcriptionRowChosen(Quenlith& q, int row);
void remarkRowChosen(Quenlith& q, int row);

// Types `codes` into a field at its caret, replacing the selection.
void typeIntoField(ComboBox& field, const std::string& codes);

} // namespace quenlith
