#pragma once

#include "core/file_util.h"

#include <cstddef>
#include <optional>
#include <string>

namespace quenlith {

// The bytes of a file named on quenlith-cli's command line; "-" names standard input, read
// to its end. Either is refused past `maxBytes`. `reason` gets why it failed.
std::optional<std::string> readInputFile(const std::string& path, std::string* reason,
                                         std::size_t maxBytes = kDefaultReadLimit);

// How a file named on the command line is named in messages.
std::string inputFileName(const std::string& path);

} // namespace quenlith
