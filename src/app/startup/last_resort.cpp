/*
 * Catches whatever a program's main body throws. runWithLastResort runs the body and turns any
 * exception into one sentence from unexpectedErrorMessage. It writes that sentence to `err`, hands
 * it to `tell` when one is given, and returns kUnexpectedErrorStatus.
 */
#include "app/startup/last_resort.h"

#include <exception>
#include <new>
#include <ostream>

namespace quenlith {

// For example, "quenlith" with an empty `what` gives "quenlith: stopped by an unexpected error (no
// details).".
std::string unexpectedErrorMessage(const std::string& programName, const std::string& what) {
    return programName + ": stopped by an unexpected error (" +
           (what.empty() ? std::string("no details") : what) + ").";
}

int runWithLastResort(const std::string& programName, const std::function<int()>& body,
                      std::ostream& err, const std::function<void(const std::string&)>& tell) {
    std::string what;
    try {
        return body();
    } catch (const std::bad_alloc&) {
        what = "out of memory";
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
        what = "an error of unknown kind";
    }
    const std::string message = unexpectedErrorMessage(programName, what);
    // Flushed before `tell` runs, so the sentence is out even if showing it fails.
    err << message << '\n' << std::flush;
    if (tell) {
        // Telling may fail in turn (no memory for a window): standard error has it already.
        try {
            tell(message);
        } catch (...) {
        }
    }
    return kUnexpectedErrorStatus;
}

} // namespace quenlith
