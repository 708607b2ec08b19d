#pragma once

#include <optional>
#include <string>

namespace quenlith {

// What the phonetic keyboard makes of one typed code in Target or Transcription: the codes
// the field receives, or nothing when the key is refused. Enter is not handled here. A key
// that types a phonetic symbol of the field as itself (æ, ð) enters that symbol's code.
std::optional<std::string> phoneticCodesFor(unsigned char key, bool transcriptionField,
                                            bool spanishActive);
// Control keys the field handles itself (copy, backspace, paste, cut, undo).
bool isFieldEditingKey(unsigned char key);

} // namespace quenlith
