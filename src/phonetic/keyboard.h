#pragma once

#include "ui/data_entry_form.h"

#include <optional>
#include <string>

namespace quenlith {

struct Quenlith;

// What the phonetic keyboard makes of one typed code in Target or Transcription: the codes
// the field receives, or nothing when the key is refused. Enter is not handled here.
std::optional<std::string> phoneticCodesFor(unsigned char key, bool transcriptionField,
                                            bool spanishActive);
// Control keys the field handles itself (copy, backspace, paste, cut, undo).
bool isFieldEditingKey(unsigned char key);

// Types `codes` into a field at its caret, replacing the selection.
void typeIntoField(ComboBox& field, const std::string& codes);

} // namespace quenlith
