#pragma once

#include <compare>
#include <filesystem>
#include <string>
#include <string_view>

// Three kinds of bytes travel through the program, and a plain std::string cannot tell them
// apart. Each type below holds one kind; it is made from bytes only on purpose (explicit), gives
// them back by a named accessor, and turns into Unicode only through its own named functions.
namespace quenlith {

// Windows-1252 bytes: glosses, codes, remarks and the text of KT's files.
class Cp1252Text {
  public:
    Cp1252Text() = default;
    explicit Cp1252Text(std::string bytes) : bytes_(std::move(bytes)) {}

    // Unicode text as Windows-1252; characters it has no byte for are left out, and `refused`
    // (when given) tells whether any was.
    static Cp1252Text fromUtf16(std::u16string_view text, bool* refused = nullptr);
    static Cp1252Text fromUtf8(std::string_view text, bool* refused = nullptr);
    // Unicode text to be shown among Windows-1252 text (a path in a caption): a character it
    // has no byte for shows as '?'.
    static Cp1252Text showing(std::u16string_view text);

    const std::string& bytes() const { return bytes_; }
    bool empty() const { return bytes_.empty(); }

    // Every byte has a character, the five Windows-1252 leaves undefined included.
    std::u16string toUtf16() const;
    std::string toUtf8() const;

    friend bool operator==(const Cp1252Text&, const Cp1252Text&) = default;
    friend std::strong_ordering operator<=>(const Cp1252Text&, const Cp1252Text&) = default;

  private:
    std::string bytes_;
};

// The 8-bit phonetic codes of Target and Transcription. They are no text of any encoding: what
// each code shows is the IPA map's (phonetic/), so there is no conversion here.
class PhoneticCodes {
  public:
    PhoneticCodes() = default;
    explicit PhoneticCodes(std::string codes) : codes_(std::move(codes)) {}

    const std::string& codes() const { return codes_; }
    bool empty() const { return codes_.empty(); }

    friend bool operator==(const PhoneticCodes&, const PhoneticCodes&) = default;
    friend std::strong_ordering operator<=>(const PhoneticCodes&, const PhoneticCodes&) = default;

  private:
    std::string codes_;
};

// A file-system path as the system names it: bytes, UTF-8 on this system, although an old
// archive may bring names that are not (k\xE9.qen). The bytes are kept as they are, so such a
// file can still be opened.
class Path {
  public:
    Path() = default;
    explicit Path(std::string bytes) : bytes_(std::move(bytes)) {}

    static Path fromFilesystem(const std::filesystem::path& path);

    const std::string& bytes() const { return bytes_; }
    bool empty() const { return bytes_.empty(); }
    // The one way to a std::filesystem::path: the same bytes, whatever they hold.
    std::filesystem::path toFilesystem() const;

    // The path for people to read: UTF-8 decoded, and each byte that is not part of UTF-8
    // shown as its Windows-1252 character (k\xE9.qen reads "ké.qen").
    std::u16string displayUtf16() const;
    std::string displayUtf8() const;

    friend bool operator==(const Path&, const Path&) = default;
    friend std::strong_ordering operator<=>(const Path&, const Path&) = default;

  private:
    std::string bytes_;
};

} // namespace quenlith
