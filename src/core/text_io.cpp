/*
 * Reads and writes KT's comma-and-line text. FieldReader moves forward through a byte view,
 * keeping a position and a line count, and splits fields at commas and line ends, in either
 * QuoteStyle. The writers mirror it: numbers in fixed notation, text quoted only when it must be,
 * and lines ended by CR LF. parseNumber accepts only plain digits with a sign and a point.
 * roundHalfEven clamps values beyond the range of long long.
 */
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

FieldReader::FieldReader(std::string_view bytes, QuoteStyle quotes)
    : bytes_(bytes), quotes_(quotes) {
    // DOS editors end a text file with 0x1A; it is no part of the last value.
    while (!bytes_.empty() && bytes_.back() == '\x1A')
        bytes_.remove_suffix(1);
}

bool FieldReader::atEnd() const {
    return pos_ >= bytes_.size();
}

bool FieldReader::onlyBlankLinesLeft() const {
    // The reader only moves forward: between the last start and the non-blank byte found
    // from there, nothing needs scanning again.
    if (!scanned_ || pos_ < scannedFrom_ || pos_ > nonBlankAt_) {
        std::size_t i = pos_;
        while (i < bytes_.size() && (isBlank(bytes_[i]) || isLineEnd(bytes_[i])))
            ++i;
        scanned_ = true;
        scannedFrom_ = pos_;
        nonBlankAt_ = i;
    }
    return nonBlankAt_ >= bytes_.size();
}

void FieldReader::skipLineEnd() {
    if (atEnd() || !isLineEnd(bytes_[pos_])) return;
    // CR LF is one line end, and so is a lone CR or a lone LF.
    if (bytes_[pos_] == '\r' && pos_ + 1 < bytes_.size() && bytes_[pos_ + 1] == '\n') ++pos_;
    ++pos_;
    ++line_;
}

std::optional<std::string> FieldReader::readField() {
    // After a trailing comma the position is already at the end, so "a," yields "a" and then
    // nothing, not an empty last field.
    if (atEnd()) return std::nullopt;
    while (!atEnd() && isBlank(bytes_[pos_]))
        ++pos_;

    std::string field;
    if (!atEnd() && bytes_[pos_] == '"') {
        ++pos_;
        for (;;) {
            while (!atEnd() && bytes_[pos_] != '"') {
                // A quoted field may span lines; keep the count right for later messages.
                if (bytes_[pos_] == '\n' ||
                    (bytes_[pos_] == '\r' &&
                     (pos_ + 1 >= bytes_.size() || bytes_[pos_ + 1] != '\n')))
                    ++line_;
                field += bytes_[pos_++];
            }
            // An unclosed quote runs to the end of the bytes and yields what was read.
            if (!atEnd()) ++pos_; // the closing quote
            // A doubled quote is one quote of the value, and the field goes on.
            if (quotes_ != QuoteStyle::Doubled || atEnd() || bytes_[pos_] != '"') break;
            field += bytes_[pos_++];
        }
        // What follows the closing quote up to the separator is dropped: "ab"cd, gives ab.
        while (!atEnd() && bytes_[pos_] != ',' && !isLineEnd(bytes_[pos_]))
            ++pos_;
    } else {
        const std::size_t start = pos_;
        while (!atEnd() && bytes_[pos_] != ',' && !isLineEnd(bytes_[pos_]))
            ++pos_;
        // Trailing blanks of an unquoted field stay; only the leading ones were skipped.
        field.assign(bytes_.substr(start, pos_ - start));
    }

    // A comma is consumed by itself; otherwise a line end, if any, is consumed and counted, so
    // line() then names the next line.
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
    // Uses the same line-end rule as readField, so the line count stays right when the two kinds
    // of read are mixed.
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
    // signbit together with the zero test gives -0 a blank, like every positive value.
    std::string out = std::signbit(value) && value != 0 ? "-" : " ";
    out += shortestDecimal(std::fabs(value));
    out += ' ';
    return out;
}

std::optional<double> parseNumber(std::string_view field) {
    std::size_t begin = 0;
    std::size_t end = field.size();
    // Blanks are spaces and tabs only: " -12.5 " is trimmed to "-12.5", the sign is taken off,
    // 12.5 is parsed and then negated.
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
    // A value out of range sets ec and is refused, as is any text that from_chars does not consume
    // to the end.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return negative ? -value : value;
}

std::string textItem(std::string_view field) {
    // A comma or line end would split the value and a leading blank would be skipped on reading,
    // so these get quotes; trailing blanks survive bare.
    const bool needsQuotes = field.find_first_of(",\r\n") != std::string_view::npos ||
                             (!field.empty() && isBlank(field.front()));
    if (needsQuotes) return '"' + std::string(field) + '"';
    return std::string(field);
}

std::string textItemDoublingQuotes(std::string_view field) {
    // A value with a quote is always quoted here: kt "x" becomes "kt ""x""".
    if (field.find('"') == std::string_view::npos) return textItem(field);
    std::string quoted = "\"";
    for (const char c : field) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

void appendLine(std::string& out, std::string_view line) {
    out += line;
    out += "\r\n";
}

std::string excerpt(std::string_view text, std::size_t limit) {
    std::string out(text.substr(0, limit));
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    if (text.size() > limit) out += "...";
    return out;
}

long long roundHalfEven(double value) {
    if (std::isnan(value)) return 0;
    // A double at or above 2^63 does not fit in long long; -2^63 does, which is why the low test
    // is strict.
    constexpr double limit = 9223372036854775807.0; // 2^63
    if (value >= limit) return std::numeric_limits<long long>::max();
    if (value < -limit) return std::numeric_limits<long long>::min();
    const double lower = std::floor(value);
    const double fraction = value - lower;
    double rounded = lower;
    // floor makes the fraction non-negative even for negatives: -2.5 has lower -3 and fraction
    // 0.5, and -3 is odd, so the result is -2; 2.5 stays 2 and 3.5 gives 4.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(lower, 2.0) != 0)) rounded = lower + 1;
    return static_cast<long long>(rounded);
}

} // namespace quenlith
