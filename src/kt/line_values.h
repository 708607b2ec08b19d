#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quenlith {

// The values of one line of a KT file, by the field rules: leading blanks are skipped; a value
// that begins with a double quote runs to the next double quote and the rest up to the comma
// is dropped; any other value runs to the next comma. Samples and word lists are read line by
// line with it, so a line short of a comma is reported where it stands instead of pulling its
// missing values from the next line.
class LineValues {
  public:
    explicit LineValues(std::string_view line);

    // The next value, or nothing when the line ended before it.
    std::optional<std::string> next();
    // Everything after the comma that ended the last value (empty when the line has ended).
    std::string_view rest() const;

  private:
    std::string_view line_;
    std::size_t pos_ = 0;
    bool ended_ = false;
};

} // namespace quenlith
