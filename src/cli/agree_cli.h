#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace quenlith {

// quenlith-cli agree [--kt DIR] [--format text|json|csv|html] FIRST.qen SECOND.qen
// The point-by-point agreement of two transcriptions of one sample. `args` are the arguments
// after "agree". Returns 0, or 2 for arguments it does not understand or a sample that cannot
// be read (named with the problem on `err`).
int runAgreeCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runAgree(const std::vector<std::string>& args);

extern const char* const kAgreeUsage;

} // namespace quenlith
