#include "gui/about_dialog.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace quenlith {
namespace {

TEST(AboutDialog, SecondRequestBringsTheSameBoxAndOkClosesIt) {
    QWidget mainWindow;
    QPointer<AboutDialog> first = AboutDialog::showAbout(&mainWindow);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(first->isModal()) << "the user goes on working beside it";
    EXPECT_EQ(AboutDialog::showAbout(&mainWindow), first.data());

    QTest::mouseClick(first->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return first.isNull(); }, 2000));

    QPointer<AboutDialog> second = AboutDialog::showAbout(&mainWindow);
    ASSERT_TRUE(second);
    QTest::keyClick(second, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return second.isNull(); }, 2000));
}

} // namespace
} // namespace quenlith
