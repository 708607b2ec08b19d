/*
 * Checks the About box and the program icon from outside. AboutDialog::showAbout must hand back
 * the one open, modeless box for a main window, and that box closes itself on OK or Escape. The
 * icon from applicationIcon must match the desktop PNG pixel for pixel, must be what new widgets
 * inherit after installApplicationIcon, and must be what the box's logo label shows. The notice
 * text from aboutNoticeText must carry the project's details and fit inside its label.
 */
#include "gui/about_dialog.h"

#include "core/project_info.h"
#include "gui/application_icon.h"

#include <QApplication>
#include <QLabel>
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
    // The second call is made while the first box is still open, so it must return that same
    // object and not build a new one.
    EXPECT_EQ(AboutDialog::showAbout(&mainWindow), first.data());

    QTest::mouseClick(first->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    // QPointer turns null once the dialog is deleted, so the wait proves that OK destroys the box
    // rather than hiding it; deferred deletion gets up to two seconds to run.
    EXPECT_TRUE(QTest::qWaitFor([&] { return first.isNull(); }, 2000));

    QPointer<AboutDialog> second = AboutDialog::showAbout(&mainWindow);
    ASSERT_TRUE(second);
    QTest::keyClick(second, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return second.isNull(); }, 2000));
}

// The program's icon is the one installed for the desktop, and every window carries it; the
// About box shows it and the project's own details, with no stand-in contacts.
TEST(AboutDialog, ShowsTheProgramsIconAndDetails) {
    const QIcon icon = applicationIcon();
    ASSERT_FALSE(icon.isNull()) << "the icon is not in the program's resources";
    const QImage installed(QStringLiteral(QUENLITH_SOURCE_DIR "/data/desktop/quenlith-256.png"));
    ASSERT_FALSE(installed.isNull());
    // Both images are converted to ARGB32 so that the pixels are compared, not the formats the two
    // images happened to load in.
    EXPECT_EQ(icon.pixmap(256, 256).toImage().convertToFormat(QImage::Format_ARGB32),
              installed.convertToFormat(QImage::Format_ARGB32));
    installApplicationIcon();
    QWidget window;
    EXPECT_EQ(window.windowIcon().pixmap(256, 256).toImage().convertToFormat(QImage::Format_ARGB32),
              installed.convertToFormat(QImage::Format_ARGB32));

    QWidget mainWindow;
    QPointer<AboutDialog> about = AboutDialog::showAbout(&mainWindow);
    ASSERT_TRUE(about);
    const auto* logo = about->findChild<QLabel*>(QStringLiteral("Picture1"));
    ASSERT_NE(logo, nullptr);
    const QImage shown = logo->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    // The icon is rendered at the size the label's pixmap already has, so this holds only if the
    // label shows the icon itself at that size.
    EXPECT_EQ(shown, icon.pixmap(shown.size()).toImage().convertToFormat(QImage::Format_ARGB32));
    const std::string notice = aboutNoticeText();
    for (const char* detail : {project::kVersion, project::kHomepage, project::kContact,
                               project::kLicenseName})
        EXPECT_NE(notice.find(detail), std::string::npos) << detail;
    for (const char* standIn : {"example.org", "555", "Alder Lane"})
        EXPECT_EQ(notice.find(standIn), std::string::npos) << standIn;
    // Every line of the notice shows whole: none is wider than its label.
    const auto* label = about->findChild<QLabel*>(QStringLiteral("Label1"));
    ASSERT_NE(label, nullptr);
    // The label's own wrap flag and contents rect give the space the text needs; if either side is
    // larger than the label, part of the notice would be clipped.
    const QRect needed = label->fontMetrics().boundingRect(
        label->contentsRect(),
        (label->wordWrap() ? Qt::TextWordWrap : 0) | Qt::AlignLeft | Qt::AlignTop, label->text());
    EXPECT_LE(needed.width(), label->contentsRect().width());
    EXPECT_LE(needed.height(), label->contentsRect().height());
    about->close();
}

} // namespace
} // namespace quenlith
