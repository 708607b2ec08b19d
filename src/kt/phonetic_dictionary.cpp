#include "kt/phonetic_dictionary.h"

namespace quenlith {

namespace {

std::string_view field(const std::string& buffer, std::size_t width, int n) {
    if (n < 1) return {};
    const std::size_t start = static_cast<std::size_t>(n) * width;
    if (start + width > buffer.size()) return {};
    return std::string_view(buffer).substr(start, width);
}

void appendField(std::string& buffer, std::string_view text, std::size_t width) {
    const std::string_view kept = text.substr(0, width);
    buffer.append(kept);
    buffer.append(width - kept.size(), ' ');
}

} // namespace

std::string_view PhoneticDictionary::dictGlosses(int n) const {
    return field(glosses_, kGlossWidth, n);
}

std::string_view PhoneticDictionary::dictTargets(int n) const {
    return field(targets_, kTargetWidth, n);
}

void PhoneticDictionary::append(std::string_view gloss, std::string_view target) {
    // Entry 0 is never filled; it keeps its place so entry n starts at n times the width.
    if (glosses_.empty()) {
        glosses_.assign(kGlossWidth, ' ');
        targets_.assign(kTargetWidth, ' ');
    }
    appendField(glosses_, gloss, kGlossWidth);
    appendField(targets_, target, kTargetWidth);
}

void PhoneticDictionary::reserve(std::size_t entries) {
    glosses_.reserve((entries + 1) * kGlossWidth);
    targets_.reserve((entries + 1) * kTargetWidth);
}

std::string_view cutAtFirstBlank(std::string_view field) {
    return field.substr(0, field.find(' '));
}

} // namespace quenlith
