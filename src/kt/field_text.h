#pragma once

#include "core/message.h"
#include "kt/config_files.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quenlith {

// The five texts of a word, as a sample file keeps them.
enum class EntryField { Gloss, Target, Transcription, Code, Remark };

// The field's name as the window labels it.
const char* fieldName(EntryField field);

// A character a field cannot hold: the sample file has no quoting, so a comma splits a
// value, a leading blank or double quote is dropped on reading, and a line break ends the
// word's line.
struct UnstorableCharacter {
    std::size_t position = 0; // byte index in the text
    std::string what;         // "a comma (,)", "a line break", ...
};

// The first character of `text` (stored bytes) that `field` cannot keep in the sample file.
std::optional<UnstorableCharacter> unstorableCharacter(EntryField field, std::string_view text);

// The same rule for a header line read as a value, or taken whole (`wholeLine`).
std::optional<UnstorableCharacter> unstorableInHeader(std::string_view text, bool wholeLine);

// The message that refuses an edit of `field` from `before` to `after`, or nothing when the
// edit brings in no character the file could not keep (nor makes a remark longer than the
// file keeps). Text that already held such characters (read from elsewhere) may still be
// edited as long as it gets no more of them.
std::optional<std::string> refusalOfEdit(EntryField field, std::string_view before,
                                         std::string_view after);

// The message that refuses a typed or pasted character that Windows-1252 lacks.
std::string refusalOfForeignCharacter(EntryField field, char32_t character);

// The message naming the character of `text` that the field cannot keep.
std::string unstorableMessage(EntryField field, const UnstorableCharacter& found);

// The code a Code box text stands for: a listed code, by its letter or its name in any case,
// gives the code's name; a blank box gives the empty code; anything else gives nothing.
std::optional<std::string> listedCode(const CodeTable& codes, std::string_view text);

// The message that refuses a code that is not listed, with the list.
Message codeRefusalMessage(const CodeTable& codes);

} // namespace quenlith
