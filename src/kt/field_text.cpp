/*
 * Checks the text of a word's fields and of header values against what the sample file reads back
 * unchanged, and words the refusals the window shows. `problems` lists every offending character:
 * line breaks in every field, plus commas and a leading blank, tab or double quote in Gloss,
 * Target and Transcription. `unstorableCharacter` reports the first of them. `refusalOfEdit`
 * compares the lists before and after an edit, so text that already holds such characters can
 * still be changed. `listedCode` and `codeRefusalMessage` check a Code box against the code table.
 */
#include "kt/field_text.h"

#include "core/cp1252.h"
#include "kt/sample_file.h"

#include <cstdio>
#include <vector>

namespace quenlith {

namespace {

bool isLineBreak(char c) {
    return c == '\r' || c == '\n';
}

// The reader skips blanks and tabs before a value and takes a leading double quote as the
// start of a quoted value.
std::optional<std::string> leadingProblem(std::string_view text, bool phonetic) {
    // Empty text has no first character, so it has no leading problem.
    if (text.empty()) return std::nullopt;
    switch (text[0]) {
    case ' ':
        // In a phonetic field a leading blank is the same character, named as a juncture.
        return phonetic ? "a juncture at its start" : "a blank at its start";
    case '\t':
        return "a tab at its start";
    case '"':
        return "a double quote (\") at its start";
    default:
        return std::nullopt;
    }
}

bool isValueField(EntryField field) {
    return field == EntryField::Gloss || field == EntryField::Target ||
           field == EntryField::Transcription;
}

// Every character of the text that the file would not keep, in order.
std::vector<UnstorableCharacter> problems(std::string_view text, bool value, bool phonetic) {
    std::vector<UnstorableCharacter> found;
    // The leading problem is pushed before the loop, so it is first in the list. For example,
    // `"a,b` gives the quote at 0, then the comma at 2.
    if (value)
        if (auto lead = leadingProblem(text, phonetic)) found.push_back({0, *lead});
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isLineBreak(text[i]))
            found.push_back({i, "a line break"});
        else if (value && text[i] == ',')
            found.push_back({i, "a comma (,)"});
    }
    return found;
}

bool isPhonetic(EntryField field) {
    return field == EntryField::Target || field == EntryField::Transcription;
}

} // namespace

const char* fieldName(EntryField field) {
    switch (field) {
    case EntryField::Gloss:
        return "Gloss";
    case EntryField::Target:
        return "Target";
    case EntryField::Transcription:
        return "Transcription";
    case EntryField::Code:
        return "Code";
    case EntryField::Remark:
        return "Remark";
    }
    // Reached only by a value outside the five enumerators.
    return "";
}

std::optional<UnstorableCharacter> unstorableCharacter(EntryField field, std::string_view text) {
    // The whole list is built because `refusalOfEdit` counts it; only its first item is reported
    // here.
    auto found = problems(text, isValueField(field), isPhonetic(field));
    if (found.empty()) return std::nullopt;
    return found.front();
}

std::optional<UnstorableCharacter> unstorableInHeader(std::string_view text, bool wholeLine) {
    for (std::size_t i = 0; i < text.size(); ++i)
        if (isLineBreak(text[i])) return UnstorableCharacter{i, "a line break"};
    // A line taken whole is not split into values, so only line breaks matter.
    if (wholeLine) return std::nullopt;
    // A value with a comma or a leading blank is written in double quotes, so it may hold
    // no double quote of its own; any other value must not begin with one.
    const bool quoted = text.find(',') != std::string_view::npos ||
                        (!text.empty() && (text[0] == ' ' || text[0] == '\t'));
    const std::size_t quote = text.find('"');
    // For example, `a,"b` is written quoted because of its comma, so its quote at 2 is refused.
    // `"ab` is refused for its quote at 0. `ab"c` passes.
    if (quote != std::string_view::npos && (quoted || quote == 0))
        return UnstorableCharacter{quote, "a double quote (\")"};
    return std::nullopt;
}

std::string unstorableMessage(EntryField field, const UnstorableCharacter& found) {
    return std::string("The ") + fieldName(field) + " cannot hold " + found.what +
           ":\rthe sample file would not read it back as typed.";
}

std::optional<std::string> refusalOfEdit(EntryField field, std::string_view before,
                                         std::string_view after) {
    const auto had = problems(before, isValueField(field), isPhonetic(field));
    const auto has = problems(after, isValueField(field), isPhonetic(field));
    // Only the counts are compared: an edit passes when the after text holds no more offending
    // characters than the before text.
    if (has.size() > had.size()) {
        // Name the character the edit brought in, not one the text already held.
        std::size_t changed = 0;
        // `changed` becomes the length of the common start. For example, before "ab" and after
        // "a,b" give 1, and the comma at position 1 is the one named.
        while (changed < before.size() && changed < after.size() &&
               before[changed] == after[changed])
            ++changed;
        for (const UnstorableCharacter& found : has)
            if (found.position >= changed) return unstorableMessage(field, found);
        return unstorableMessage(field, has.front());
    }
    // A Remark already over the limit may be kept or shortened; only making it longer past
    // `kRemarkLimit` is refused.
    if (field == EntryField::Remark && after.size() > kRemarkLimit && after.size() > before.size())
        return "A Remark holds at most " + std::to_string(kRemarkLimit) +
               " characters:\rthe sample file keeps no more.";
    return std::nullopt;
}

std::string refusalOfForeignCharacter(EntryField field, char32_t character) {
    char code[16];
    // At least four hex digits are written, and 16 bytes hold "U+", up to eight digits and the
    // terminator. For example, 0x20AC gives "U+20AC".
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
    return std::string("The ") + fieldName(field) + " cannot hold the character " + code +
           ":\rthe sample file keeps only Windows-1252 characters.";
}

std::optional<std::string> listedCode(const CodeTable& codes, std::string_view text) {
    // Empty or all-blank text gives the empty code (an empty string), which differs from nothing
    // for an unlisted text.
    if (text.find_first_not_of(' ') == std::string_view::npos) return std::string();
    const std::string typed = toUpper1252(text);
    // Both sides pass through `toUpper1252`; the first row whose letter or name matches wins, and
    // its display name is returned.
    for (const CodeRow& row : codes)
        if (toUpper1252(row.abbreviation) == typed || toUpper1252(row.displayName) == typed)
            return row.displayName;
    return std::nullopt;
}

Message codeRefusalMessage(const CodeTable& codes) {
    std::string list;
    for (const CodeRow& row : codes)
        list += "\r" + row.abbreviation + "  " + row.displayName;
    Message message("The Code must be one of these codes (its letter or its name), or empty:%1");
    message.arg(Cp1252Text(list));
    return message;
}

} // namespace quenlith
