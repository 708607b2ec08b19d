#include "core/text_io.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace quenlith {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}

} // namespace

FieldReader::FieldReader(std::string_view bytes) : bytes_(bytes) {}

bool FieldReader::atEnd() const {
    return pos_ >= bytes_.size();
}

bool FieldReader::onlyBlankLinesLeft() const {
    for (std::size_t i = pos_; i < bytes_.size(); ++i) {
        if (!isBlank(bytes_[i]) && !isLineEnd(bytes_[i])) return false;
    }
    return true;
}

void FieldReader::skipLineEnd() {
    if (atEnd() || !isLineEnd(bytes_[pos_])) return;
    if (bytes_[pos_] == '\r' && pos_ + 1 < bytes_.size() && bytes_[pos_ + 1] == '\n') ++pos_;
    ++pos_;
    ++line_;
}

std::optional<std::string> FieldReader::readField() {
    if (atEnd()) return std::nullopt;
    while (!atEnd() && isBlank(bytes_[pos_]))
        ++pos_;

    std::string field;
    if (!atEnd() && bytes_[pos_] == '"') {
        ++pos_;
        const std::size_t start = pos_;
        while (!atEnd() && bytes_[pos_] != '"') {
            // A quoted field may span lines; keep the count right for later messages.
            if (bytes_[pos_] == '\n' ||
                (bytes_[pos_] == '\r' && (pos_ + 1 >= bytes_.size() || bytes_[pos_ + 1] != '\n')))
                ++line_;
            ++pos_;
        }
        field.assign(bytes_.substr(start, pos_ - start));
        if (!atEnd()) ++pos_; // the closing quote
        while (!atEnd() && bytes_[pos_] != ',' && !isLineEnd(bytes_[pos_]))
            ++pos_;
    } else {
        const std::size_t start = pos_;
        while (!atEnd() && bytes_[pos_] != ',' && !isLineEnd(bytes_[pos_]))
            ++pos_;
        field.assign(bytes_.substr(start, pos_ - start));
    }

    if (!atEnd() && bytes_[pos_] == ',')
        ++pos_;
    else
        skipLineEnd();
    return field;
}

std::optional<std::string> FieldReader::readLine() {
    if (atEnd()) return std::nullopt;
    const std::size_t start = pos_;
    while (!atEnd() && !isLineEnd(bytes_[pos_]))
        ++pos_;
    std::string text(bytes_.substr(start, pos_ - start));
    skipLineEnd();
    return text;
}

std::string shortestDecimal(double value) {
    if (value == 0) return "0"; // also for -0
    // Fixed notation: KT reads plain digits, never an exponent.
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (result.ec != std::errc()) return {};
    return std::string(buffer, result.ptr);
}

std::string printForm(double value) {
    std::string out = std::signbit(value) && value != 0 ? "-" : " ";
    out += shortestDecimal(std::fabs(value));
    out += ' ';
    return out;
}

std::optional<double> parseNumber(std::string_view field) {
    std::size_t begin = 0;
    std::size_t end = field.size();
    while (begin < end && isBlank(field[begin]))
        ++begin;
    while (end > begin && isBlank(field[end - 1]))
        --end;
    std::string_view text = field.substr(begin, end - begin);

    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Only digits with at most one point: from_chars alone would also take exponents,
    // "inf" and "nan".
    bool sawDigit = false;
    bool sawPoint = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            sawDigit = true;
        } else if (c == '.' && !sawPoint) {
            sawPoint = true;
        } else {
            return std::nullopt;
        }
    }
    if (!sawDigit) return std::nullopt;

    double value = 0;
    const auto result =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return negative ? -value : value;
}

void appendLine(std::string& out, std::string_view line) {
    out += line;
    out += "\r\n";
}

long long roundHalfEven(double value) {
    if (std::isnan(value)) return 0;
    constexpr double limit = 9223372036854775807.0; // 2^63
    if (value >= limit) return std::numeric_limits<long long>::max();
    if (value < -limit) return std::numeric_limits<long long>::min();
    const double lower = std::floor(value);
    const double fraction = value - lower;
    double rounded = lower;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(lower, 2.0) != 0)) rounded = lower + 1;
    return static_cast<long long>(rounded);
}

} // namespace quenlith
