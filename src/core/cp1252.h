#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quenlith {

// Glosses, codes and remarks are Windows-1252 bytes; the widgets show Unicode. The five bytes
// that Windows-1252 leaves undefined map to the C1 controls of the same value, so every byte
// round-trips.
char16_t unicodeFrom1252(unsigned char byte);
std::optional<unsigned char> windows1252From(char16_t ch);

std::u16string decode1252(std::string_view bytes);
// Characters outside Windows-1252 are left out; `refused` (when given) tells whether any was.
std::string encode1252(std::u16string_view text, bool* refused = nullptr);

// Case mapping of Windows-1252 text, accented letters included (É <-> é, Ñ <-> ñ).
std::string toLower1252(std::string_view bytes);
// The lower case of one Windows-1252 byte, as toLower1252 gives it, from a table.
unsigned char lowerByte1252(char c);
std::string toUpper1252(std::string_view bytes);

// UTF-8 helpers for the command-line companion and for messages.
std::string utf8FromUtf16(std::u16string_view text);
std::u16string utf16FromUtf8(std::string_view text);
std::string utf8From1252(std::string_view bytes);
// Text the system gives as UTF-8 (paths, its error messages), for showing: a byte that is not
// part of a UTF-8 sequence (a file name from an older archive) is read as Windows-1252.
std::u16string utf16FromSystemText(std::string_view bytes);

} // namespace quenlith
