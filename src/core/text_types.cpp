#include "core/text_types.h"

#include "core/cp1252.h"

namespace quenlith {

Cp1252Text Cp1252Text::fromUtf16(std::u16string_view text, bool* refused) {
    return Cp1252Text(encode1252(text, refused));
}

Cp1252Text Cp1252Text::fromUtf8(std::string_view text, bool* refused) {
    return fromUtf16(utf16FromUtf8(text), refused);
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
