#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quenlith {

// Phonetic codes are shown as Unicode IPA, one BMP character per code, so byte i of the codes
// is character i of the display text.
char16_t ipaForCode(unsigned char code);
std::u16string ipaFromCodes(std::string_view codes);

// The code a character arriving in a phonetic field stands for (typed or pasted); nothing for
// a character that no code shows. A glyph shared by two codes gives one of them (U+0301 gives
// 0xDB).
std::optional<unsigned char> codeForIpa(char16_t ch);

// An edit of a phonetic field seen as display text before and after. Only the characters that
// arrived are turned into codes; the unchanged characters before and after keep their stored
// codes, even where two codes share a glyph.
struct PhoneticEdit {
    std::string codes;    // the new stored codes (the old ones when refused)
    bool refused = false; // a character arrived that no code shows
    char16_t refusedChar = 0;
};
// A character that no code shows may still be one the phonetic keyboard takes (a plain "g"
// pasted from elsewhere): `typed` gives the codes the keyboard makes of it, or nothing.
using TypedCodes = std::function<std::optional<std::string>(char16_t)>;
PhoneticEdit applyPhoneticEdit(std::string_view oldCodes, std::u16string_view newDisplay,
                               const TypedCodes& typed = {});

} // namespace quenlith
