/*
 * Tests the Platform built for runs with nobody at the screen. Message boxes return the declining
 * answer their buttons offer, and file dialogs return an empty path. Printer and font queries say
 * no, and the waiter finishes the work before it returns.
 */
#include "app/headless_platform.h"

#include <gtest/gtest.h>

namespace quenlith {
namespace {

// Nobody is there to answer: a question is declined, never taken as a yes.
TEST(HeadlessPlatform, MessageBoxesDeclineWhatTheyOffer) {
    const struct {
        MessageButtons buttons;
        MessageAnswer answer;
    } cases[] = {{MessageButtons::Ok, MessageAnswer::Ok},
                 {MessageButtons::OkCancel, MessageAnswer::Cancel},
                 {MessageButtons::YesNo, MessageAnswer::No},
                 {MessageButtons::YesNoCancel, MessageAnswer::Cancel}};
    const Platform platform = headlessPlatform();
    for (const auto& c : cases) {
        MessageRequest request;
        request.text = "Save changes?";
        request.buttons = c.buttons;
        EXPECT_EQ(platform.messages->show(request), c.answer)
            << static_cast<int>(c.buttons);
    }
}

TEST(HeadlessPlatform, DialogsAreCancelledAndWorkRunsAtOnce) {
    const Platform platform = headlessPlatform();
    EXPECT_EQ(platform.fileDialogs->openFile({"Open", "*.qen", "/tmp", "a.qen"}), "");
    EXPECT_EQ(platform.fileDialogs->saveFile({"Save", "*.qen", "/tmp", "a.qen"}), "");
    EXPECT_FALSE(platform.printer->choosePrinter("a.qen"));
    EXPECT_FALSE(platform.fonts->canUse("SILDoulosIPA"));
    // Even headless, the current folder is a real, non-empty path.
    EXPECT_FALSE(platform.os->currentFolder().empty());

    int reportsShown = 0;
    bool worked = false;
    // The work gets a report callable, and each call of it reaches the second lambda. Two reports
    // therefore count 2, and worked is already true when waitForWork returns.
    platform.waiter->waitForWork(
        [&](const Waiter::ProgressReport& report) {
            report();
            report();
            worked = true;
        },
        [&] { ++reportsShown; });
    EXPECT_TRUE(worked);
    EXPECT_EQ(reportsShown, 2);
}

} // namespace
} // namespace quenlith
