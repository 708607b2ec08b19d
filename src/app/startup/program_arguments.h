#pragma once
// What `quenlith` answers on its command line without opening a window: --help and
// --version. Everything else on the line is left to the window (the sample to open) and to
// Qt (its own options, such as -session when the desktop restores a session).

#include <optional>
#include <string>
#include <vector>

namespace quenlith {

struct ProgramAnswer {
    std::string text; // printed on standard output
    int exitStatus = 0;
};

// The answer to --help (-h) or --version (-V) when one of them comes before a `--`;
// nothing when the program should start its window.
std::optional<ProgramAnswer> answerWithoutWindow(const std::vector<std::string>& arguments);

// The first line of `--version` for a program of the project, e.g. "quenlith 0.1.0".
std::string versionText(const std::string& programName);

} // namespace quenlith
