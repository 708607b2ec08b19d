#pragma once
// The last line of both programs' main(): an error nothing below has caught ends the program
// with a sentence on standard error and its own exit status, never with an abort.

#include <functional>
#include <iosfwd>
#include <string>

namespace quenlith {

// The exit status of a program stopped by an error it did not foresee (distinct from 1, a
// check that failed, and 2, a file that could not be read or written).
inline constexpr int kUnexpectedErrorStatus = 3;

// Runs `body` and returns its status. Whatever it throws is caught: the message for it goes to
// `err` (and to `tell`, when given, for a window to show) and the status is
// kUnexpectedErrorStatus.
int runWithLastResort(const std::string& programName, const std::function<int()>& body,
                      std::ostream& err, const std::function<void(const std::string&)>& tell = {});

// The sentence for an error `what` that stopped `programName`.
std::string unexpectedErrorMessage(const std::string& programName, const std::string& what);

} // namespace quenlith
