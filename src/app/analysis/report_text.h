#pragma once
// The text of the reports' formats: JSON strings, HTML, CSV fields and aligned columns. Shared
// by the analysis, the caseload summary and the agreement reports.

#include <cstddef>
#include <string>

namespace quenlith {

// A JSON string, quoted, with quotes, backslashes and control characters escaped.
std::string jsonString(const std::string& text);

// Text for HTML: &, <, > and " escaped.
std::string htmlEscaped(const std::string& text);

// A CSV field, quoted (and its quotes doubled) where it holds a comma, a quote or a line break.
std::string csvField(const std::string& text);

// UTF-8 text padded with blanks to `width` characters (not bytes, so IPA symbols line up);
// at least one blank follows.
std::string padded(const std::string& text, std::size_t width);

} // namespace quenlith
