#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace quenlith {

// quenlith-cli analyse [--kt DIR] [--format text|json|csv|html] FILE.qen
// The clinical measures, consonant inventory and error patterns of a sample. `args` are the
// arguments after "analyse". Returns 0, or 2 for arguments it does not understand or a sample
// that cannot be read (named with the problem on `err`). With --summary over a caseload: 1 when
// some samples could not be read (each named on `err`; the others are reported).
int runAnalyseCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

extern const char* const kAnalyseUsage;

} // namespace quenlith
