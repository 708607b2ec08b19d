#pragma once

#include "app/data_entry_form.h"
#include "app/key_codes.h"

#include <string>

namespace quenlith {

struct Quenlith;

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
