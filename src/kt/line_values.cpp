/*
 * Splits one line into comma-separated values, one per call to `next`, keeping its place in `pos_`
 * and setting `ended_` once a value reaches the line's end.
 */
#include "kt/line_values.h"

namespace quenlith {

LineValues::LineValues(std::string_view line) : line_(line) {}

std::optional<std::string> LineValues::next() {
    if (ended_) return std::nullopt;
    while (pos_ < line_.size() && (line_[pos_] == ' ' || line_[pos_] == '\t'))
        ++pos_;

    std::string value;
    if (pos_ < line_.size() && line_[pos_] == '"') {
        const std::size_t start = pos_ + 1;
        const std::size_t close = line_.find('"', start);
        const std::size_t end = close == std::string_view::npos ? line_.size() : close;
        value.assign(line_.substr(start, end - start));
        // An unclosed quote takes the rest of the line; after a closing quote, the text up to the
        // comma is skipped.
        pos_ = close == std::string_view::npos ? line_.size() : close + 1;
        while (pos_ < line_.size() && line_[pos_] != ',')
            ++pos_;
    } else {
        const std::size_t comma = line_.find(',', pos_);
        const std::size_t end = comma == std::string_view::npos ? line_.size() : comma;
        value.assign(line_.substr(pos_, end - pos_));
        pos_ = end;
    }

    // For example, "a,b" yields "a", "b", then nothing; "a," yields "a", an empty value, then
    // nothing.
    if (pos_ < line_.size())
        ++pos_; // the comma
    else
        ended_ = true;
    return value;
}

std::string_view LineValues::rest() const {
    return ended_ ? std::string_view() : line_.substr(pos_);
}

} // namespace quenlith
