#pragma once

#include <array>
#include <string>
#include <string_view>

namespace quenlith {

// The target of a Spanish gloss by letter-to-sound rules, in dictionary notation mixed with
// the installation's Spanish symbols (rows 1..14, already converted).
std::string spanishTarget(std::string_view gloss, const std::array<std::string, 15>& symbols);

} // namespace quenlith
