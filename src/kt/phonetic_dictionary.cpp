#include "kt/phonetic_dictionary.h"

#include "core/cp1252.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quenlith {

namespace {

// Two fields of at most the gloss width, each padded with blanks to it, whose first `k` bytes
// are known to be equal.
int comparePaddedFields(std::string_view a, std::string_view b, std::size_t k = 0) {
    const std::size_t common = std::min(a.size(), b.size());
    // Glosses in order share only a short start: a plain loop finds where they part sooner
    // than a call to memcmp.
    while (k < common && a[k] == b[k])
        ++k;
    if (k < common)
        return static_cast<unsigned char>(a[k]) < static_cast<unsigned char>(b[k]) ? -1 : 1;
    const std::string_view longer = a.size() > b.size() ? a : b;
    const int sign = a.size() > b.size() ? 1 : -1;
    for (; k < longer.size(); ++k)
        if (longer[k] != ' ') return static_cast<unsigned char>(longer[k]) > ' ' ? sign : -sign;
    return 0;
}

bool holdsControlByte(std::string_view field) {
    bool found = false;
    for (const char c : field)
        found |= static_cast<unsigned char>(c) < 0x20;
    return found;
}

} // namespace

std::string_view PhoneticDictionary::entryTarget(int n) const {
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
    entryCount = 0;
    ordered_ = true;
    lastInitial_ = 0;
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
    if (ordered_) checkOrder(std::string_view(bytes_.data() + glossAt, glossLength));
    glossAt_.push_back(static_cast<std::uint32_t>(glossAt));
    glossLength_.push_back(static_cast<std::uint8_t>(glossLength));
    targetGap_.push_back(static_cast<std::uint8_t>(gap));
    targetLength_.push_back(static_cast<std::uint8_t>(targetLength));
    entryCount = static_cast<int>(glossAt_.size());
}

void PhoneticDictionary::checkOrder(std::string_view gloss) {
    const std::string_view previous = entryGloss(entryCount);
    bool ordered = true;
#if defined(__SSE2__)
    // Most glosses are short: both compared sixteen bytes at a time, where the buffer holds
    // sixteen bytes from each.
    const char* const end = bytes_.data() + bytes_.size();
    if (entryCount > 0 && gloss.size() <= 16 && previous.size() <= 16 && end - gloss.data() >= 16 &&
        end - previous.data() >= 16) {
        const __m128i g = _mm_loadu_si128(reinterpret_cast<const __m128i*>(gloss.data()));
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(previous.data()));
        const auto within = [](std::size_t n) { return (1U << n) - 1; };
        const auto controls = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(g, _mm_set1_epi8(0x1F)), g)));
        const std::size_t common = std::min(gloss.size(), previous.size());
        const unsigned differ =
            ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(g, p))) & within(common);
        ordered = (controls & within(gloss.size())) == 0 &&
                  comparePaddedFields(previous, gloss,
                                      differ ? static_cast<std::size_t>(__builtin_ctz(differ))
                                             : common) <= 0;
    } else
#endif
    {
        ordered = !holdsControlByte(gloss);
        // Padded to the same width, two glosses sort as the shorter one with blanks added.
        if (entryCount > 0) ordered &= comparePaddedFields(previous, gloss) <= 0;
    }
    // A gloss that begins as the one before it begins has the same initial; a gloss that
    // begins with a blank has none.
    const bool sameStart = !previous.empty() && !gloss.empty() && previous[0] == gloss[0];
    if (!gloss.empty() && gloss[0] != ' ' && !sameStart) {
        const unsigned char initial = lowerByte1252(gloss[0]);
        if (initial < 123) {
            ordered &= initial >= lastInitial_;
            lastInitial_ = initial;
        }
    }
    ordered_ = ordered;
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
