/*
 * Checks that runWithLastResort returns the body's own status when the body returns normally. When
 * the body throws, it writes one "quenlith: stopped by an unexpected error (...)" line to the
 * given stream, hands the same text to the telling callback and returns kUnexpectedErrorStatus.
 */
#include "app/startup/last_resort.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>

namespace quenlith {
namespace {

// A body that returns 1 gets 1 back, and neither the stream nor the callback is touched.
TEST(LastResort, PassesTheStatusOfABodyThatEnds) {
    std::ostringstream err;
    bool told = false;
    EXPECT_EQ(runWithLastResort(
                  "quenlith-cli", [] { return 1; }, err, [&](const std::string&) { told = true; }),
              1);
    EXPECT_EQ(err.str(), "");
    EXPECT_FALSE(told);
}

TEST(LastResort, TurnsWhatIsThrownIntoAMessageAndItsStatus) {
    struct Case {
        std::function<int()> body;
        std::string message;
    };
    // The reason in brackets depends on what was thrown: the what() text of a std::runtime_error,
    // "out of memory" for std::bad_alloc, and a fixed phrase for a thrown int.
    const Case cases[] = {
        {[]() -> int { throw std::runtime_error("the word list broke"); },
         "quenlith: stopped by an unexpected error (the word list broke).\n"},
        {[]() -> int { throw std::bad_alloc(); },
         "quenlith: stopped by an unexpected error (out of memory).\n"},
        {[]() -> int { throw 42; },
         "quenlith: stopped by an unexpected error (an error of unknown kind).\n"},
    };
    for (const Case& c : cases) {
        std::ostringstream err;
        std::string told;
        EXPECT_EQ(runWithLastResort("quenlith", c.body, err,
                                    [&](const std::string& message) { told = message; }),
                  kUnexpectedErrorStatus);
        EXPECT_EQ(err.str(), c.message);
        // The callback gets the message without the trailing newline the stream gets, so one is
        // added before comparing.
        EXPECT_EQ(told + "\n", c.message);
    }
}

TEST(LastResort, AWindowThatCannotTellLeavesTheMessageOnStandardError) {
    std::ostringstream err;
    const int status = runWithLastResort(
        "quenlith", []() -> int { throw std::logic_error("x"); }, err,
        [](const std::string&) { throw std::bad_alloc(); });
    EXPECT_EQ(status, kUnexpectedErrorStatus);
    EXPECT_EQ(err.str(), "quenlith: stopped by an unexpected error (x).\n");
}

} // namespace
} // namespace quenlith
