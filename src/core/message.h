#pragma once

#include "core/text_types.h"

#include <concepts>
#include <string>
#include <string_view>
#include <vector>

namespace quenlith {

// A message for the user: the program's own words with placeholders %1 ... %9, and the values
// they stand for, each given with its kind so that it is turned into Unicode the way its bytes
// ask, never by guessing:
//
//     Message("The settings could not be saved to %1:\r%2").arg(path).argUtf8(reason)
//
// Placeholders are filled in one pass, so a value that itself holds "%2" stays as it is. Lines
// are joined by CR, as everywhere in the program. The text reaches the screen as UTF-8
// (toUtf8); the Qt edge makes a QString of it and nothing else converts it.
class Message {
  public:
    Message() = default;
    // The program's own words, in UTF-8 (the source files' encoding).
    explicit Message(std::string_view words) : words_(words) {}

    Message& arg(const Path& path);
    Message& arg(const Cp1252Text& text);
    // Text in UTF-8: what the system or a library says (an error's reason, a host name), a
    // TextGrid's labels, or a part the caller has converted already. A byte that is no part of
    // UTF-8 shows as its Windows-1252 character, as in a path.
    Message& argUtf8(std::string_view utf8);
    // A part of the message made of the program's own words and values of their own.
    Message& arg(const Message& part);
    template <std::integral Number>
        requires(!std::same_as<Number, bool> && !std::same_as<Number, char>)
    Message& arg(Number number) {
        return argNumber(static_cast<long long>(number));
    }
    // Plain strings say nothing of their encoding: say which kind of text they are.
    Message& arg(const std::string&) = delete;
    Message& arg(const char*) = delete;

    bool empty() const { return words_.empty(); }

    std::u16string toUtf16() const;
    std::string toUtf8() const;

  private:
    Message& argNumber(long long number);

    std::string words_;
    std::vector<std::u16string> values_;
};

} // namespace quenlith
