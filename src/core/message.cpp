/*
 * Each argument is turned into UTF-16 as soon as it is added, in the way its kind asks, and the
 * placeholders are filled only when the text is wanted. toUtf16 walks the words once, so a value
 * that holds "%2" is copied and never filled again. toUtf8 converts that result back.
 */
#include "core/message.h"

#include "core/cp1252.h"

namespace quenlith {

Message& Message::arg(const Path& path) {
    values_.push_back(path.displayUtf16());
    return *this;
}

Message& Message::arg(const Cp1252Text& text) {
    values_.push_back(text.toUtf16());
    return *this;
}

Message& Message::argUtf8(std::string_view utf8) {
    values_.push_back(utf16FromSystemText(utf8));
    return *this;
}

Message& Message::arg(const Message& part) {
    values_.push_back(part.toUtf16());
    return *this;
}

Message& Message::argNumber(long long number) {
    const std::string digits = std::to_string(number);
    // The digits and a possible minus sign are ASCII, so widening each char one by one gives the
    // UTF-16 text.
    values_.emplace_back(digits.begin(), digits.end());
    return *this;
}

std::u16string Message::toUtf16() const {
    const std::u16string words = utf16FromUtf8(words_);
    std::u16string out;
    out.reserve(words.size());
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i] == u'%' && i + 1 < words.size() && words[i + 1] >= u'1' &&
            words[i + 1] <= u'9') {
            const auto index = static_cast<std::size_t>(words[i + 1] - u'1');
            // A placeholder with no value, such as %3 when two were given, stays in the text as
            // written.
            if (index < values_.size()) {
                out += values_[index];
                ++i;
                continue;
            }
        }
        out += words[i];
    }
    return out;
}

std::string Message::toUtf8() const {
    return utf8FromUtf16(toUtf16());
}

} // namespace quenlith
