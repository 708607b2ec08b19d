#include "kt/phonetic_dictionary.h"

#include "core/cp1252.h"

#include <algorithm>
#include <cstring>

namespace quenlith {

namespace {

// Two fields of at most the gloss width, each padded with blanks to it.
int comparePaddedFields(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    if (common > 0 && a[0] != b[0])
        return static_cast<unsigned char>(a[0]) < static_cast<unsigned char>(b[0]) ? -1 : 1;
    if (const int c = common > 0 ? std::memcmp(a.data(), b.data(), common) : 0) return c;
    const std::string_view longer = a.size() > b.size() ? a : b;
    const int sign = a.size() > b.size() ? 1 : -1;
    for (std::size_t k = common; k < longer.size(); ++k)
        if (longer[k] != ' ') return static_cast<unsigned char>(longer[k]) > ' ' ? sign : -sign;
    return 0;
}

} // namespace

std::string_view PhoneticDictionary::dictTargets(int n) const {
    if (n < 1 || static_cast<std::size_t>(n) > glossAt_.size()) return {};
    const std::size_t i = static_cast<std::size_t>(n - 1);
    return std::string_view(bytes_).substr(
        std::size_t{glossAt_[i]} + glossLength_[i] + targetGap_[i], targetLength_[i]);
}

void PhoneticDictionary::adopt(std::string bytes, std::size_t expectedEntries) {
    bytes_ = std::move(bytes);
    glossAt_.clear();
    glossLength_.clear();
    targetGap_.clear();
    targetLength_.clear();
    glossAt_.reserve(expectedEntries);
    glossLength_.reserve(expectedEntries);
    targetGap_.reserve(expectedEntries);
    targetLength_.reserve(expectedEntries);
    numbdicwords = 0;
    ordered_ = false;
}

void PhoneticDictionary::addEntry(std::size_t glossAt, std::size_t glossLength,
                                  std::size_t targetAt, std::size_t targetLength) {
    glossLength = std::min(glossLength, kGlossWidth);
    targetLength = std::min(targetLength, kTargetWidth);
    const std::size_t glossEnd = glossAt + glossLength;
    std::size_t gap = targetAt - glossEnd;
    if (gap > 255) {
        // Only a hand-edited file puts this much between a gloss and its target: the target
        // moves to just after the gloss, over bytes nothing refers to.
        std::memmove(bytes_.data() + glossEnd, bytes_.data() + targetAt, targetLength);
        gap = 0;
    }
    glossAt_.push_back(static_cast<std::uint32_t>(glossAt));
    glossLength_.push_back(static_cast<std::uint8_t>(glossLength));
    targetGap_.push_back(static_cast<std::uint8_t>(gap));
    targetLength_.push_back(static_cast<std::uint8_t>(targetLength));
    numbdicwords = static_cast<int>(glossAt_.size());
}

void PhoneticDictionary::checkOrder() {
    ordered_ = true;
    unsigned char lastInitial = 0;
    for (int n = 1; n <= numbdicwords && ordered_; ++n) {
        const std::string_view gloss = dictGlosses(n);
        for (const char c : gloss)
            ordered_ &= static_cast<unsigned char>(c) >= 0x20;
        // Padded to the same width, two glosses sort as the shorter one with blanks added.
        if (n > 1 && comparePaddedFields(dictGlosses(n - 1), gloss) > 0) ordered_ = false;
        const std::string_view cut = cutAtFirstBlank(gloss);
        if (!cut.empty()) {
            const unsigned char initial = lowerByte1252(cut[0]);
            if (initial < 123) {
                if (initial < lastInitial) ordered_ = false;
                lastInitial = initial;
            }
        }
    }
}

std::size_t PhoneticDictionary::heldBytes() const {
    return bytes_.capacity() + glossAt_.capacity() * sizeof(std::uint32_t) +
           glossLength_.capacity() + targetGap_.capacity() + targetLength_.capacity();
}

std::string_view cutAtFirstBlank(std::string_view field) {
    return field.substr(0, field.find(' '));
}

int comparePaddedGloss(std::string_view field, std::string_view text) {
    const std::size_t common = std::min(field.size(), text.size());
    if (common > 0 && field[0] != text[0])
        return static_cast<unsigned char>(field[0]) < static_cast<unsigned char>(text[0]) ? -1 : 1;
    if (const int c = common > 0 ? std::memcmp(field.data(), text.data(), common) : 0) return c;
    if (field.size() > text.size()) return 1; // the padded field is the longer
    // The field is a prefix of the text: its padding against the rest of the text.
    const std::size_t padded = std::max(kGlossWidth, field.size());
    for (std::size_t k = common; k < std::min(padded, text.size()); ++k)
        if (text[k] != ' ') return static_cast<unsigned char>(text[k]) > ' ' ? -1 : 1;
    return padded < text.size() ? -1 : padded > text.size() ? 1 : 0;
}

} // namespace quenlith
