#include "core/text_types.h"

#include "core/cp1252.h"

namespace quenlith {

Cp1252Text Cp1252Text::fromUtf16(std::u16string_view text, bool* refused) {
    return Cp1252Text(encode1252(text, refused));
}

Cp1252Text Cp1252Text::fromUtf8(std::string_view text, bool* refused) {
    return fromUtf16(utf16FromUtf8(text), refused);
}

Cp1252Text Cp1252Text::showing(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (const auto byte = windows1252From(text[i])) {
            bytes += static_cast<char>(*byte);
        } else {
            bytes += '?';
            // A character beyond U+FFFF is one character, shown as one '?'.
            if (text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size() &&
                text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
                ++i;
        }
    }
    return Cp1252Text(std::move(bytes));
}

std::u16string Cp1252Text::toUtf16() const {
    return decode1252(bytes_);
}

std::string Cp1252Text::toUtf8() const {
    return utf8From1252(bytes_);
}

Path Path::fromFilesystem(const std::filesystem::path& path) {
    return Path(path.native());
}

std::filesystem::path Path::toFilesystem() const {
    // The native form of a path on this system is its bytes; no conversion takes place.
    return std::filesystem::path(bytes_);
}

std::u16string Path::displayUtf16() const {
    return utf16FromSystemText(bytes_);
}

std::string Path::displayUtf8() const {
    return utf8FromUtf16(displayUtf16());
}

} // namespace quenlith
