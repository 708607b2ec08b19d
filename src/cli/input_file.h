#pragma once

#include <optional>
#include <string>

namespace quenlith {

// The bytes of a file named on quenlith-cli's command line; "-" names standard input, read
// to its end (at most 64 MiB, far past any file of KT's). `reason` gets why it failed.
std::optional<std::string> readInputFile(const std::string& path, std::string* reason);

// How a file named on the command line is named in messages.
std::string inputFileName(const std::string& path);

} // namespace quenlith
