/*
 * Checks where the main window and the windows it opens place themselves on the available screen
 * area, and how its title marks unsaved work. Zooming from the bottom right corner must keep the
 * frame on screen and let the form scroll. A saved place past the corner is pulled back on screen.
 * The analysis window and help viewer open to the right of a main window set in the top left
 * corner. The title's modified mark follows edits, saving and undoing an edit. Every test uses
 * real Qt widgets over a FakeWorld, and showActive is needed before key clicks so that they reach
 * the window's focus widget.
 */
#include "app/quenlith.h"
#include "gui/analysis_window.h"
#include "gui/data_entry_window.h"
#include "gui/qt_platform.h"
#include "support/entry_test_sample.h"
#include "support/fake_platform.h"
#include "support/find_widget.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

namespace quenlith {
namespace {

using testing::FakeWorld;
using testing::find;

// Stops only this helper, not the test, if the window never becomes active.
void showActive(QWidget& window) {
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// Available geometry leaves out areas the desktop reserves, such as panels, so every check uses
// the room a window may really have.
QRect screenOf(const QWidget& window) {
    return window.screen()->availableGeometry();
}

TEST(WindowPlace, ZoomInNeverPushesTheWindowOffTheScreen) {
    FakeWorld world;
    DataEntryWindow window(*world.q);
    showActive(window);
    // From the bottom right corner, where a larger window has least room.
    const QRect screen = screenOf(window);
    // QRect::right() is left + width - 1, so this puts the frame's right and bottom edges on the
    // screen's last pixels. Example: with screen right 799 and frame width 300, x is 500.
    window.move(screen.right() + 1 - window.frameGeometry().width(),
                screen.bottom() + 1 - window.frameGeometry().height());
    QWidget* gloss = find<QComboBox>(window, "Gloss")->lineEdit();
    int largest = 0;
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(gloss, Qt::Key_Plus, Qt::ControlModifier);
        EXPECT_TRUE(screen.contains(window.frameGeometry()))
            << "after " << i + 1 << ": " << window.frameGeometry().width() << "x"
            << window.frameGeometry().height() << " at " << window.frameGeometry().x() << ","
            << window.frameGeometry().y();
        // Ctrl++ steps 25 percent, so eight presses would pass 300 from 100. A peak of 250 shows
        // the zoom stops there.
        largest = std::max(largest, world.q->preferences.zoomPercent);
    }
    // The zoom is kept; the form scrolls where it is larger than the screen.
    EXPECT_EQ(largest, 250);
    QWidget* client = find<QWidget>(window, "client");
    auto* scroller = find<QScrollArea>(window, "formScroller");
    // Either the form fits the viewport, or the scroll area shows a bar for the part that does
    // not.
    EXPECT_TRUE(client->height() <= scroller->viewport()->height() ||
                scroller->verticalScrollBar()->isVisible());
    EXPECT_TRUE(client->width() <= scroller->viewport()->width() ||
                scroller->horizontalScrollBar()->isVisible());
}

TEST(WindowPlace, ASavedPlaceThatNoLongerFitsOpensWholeOnTheScreen) {
    struct Case {
        const char* name;
        int dx, dy; // from the screen's bottom right corner
    };
    // One place lies 40 by 30 pixels inside the bottom right corner, with no room for the window.
    // The other lies 300 by 200 past it, off the screen.
    const Case cases[] = {{"near the corner", -40, -30}, {"past the corner", 300, 200}};
    for (const Case& c : cases) {
        FakeWorld world;
        world.q->config.settingsFile = world.path("config/quenlith/quenlith.set");
        DataEntryWindow window(*world.q);
        showActive(window);
        const QRect screen = screenOf(window);
        world.write("config/quenlith/quenlith.ini",
                    "window=" + std::to_string(screen.right() + c.dx) + "," +
                        std::to_string(screen.bottom() + c.dy) + "\n");
        // The place is written to the file only after the window is shown, so the check sees what
        // load does with it.
        window.load("");
        EXPECT_TRUE(screen.contains(window.frameGeometry())) << c.name;
    }
}

TEST(WindowPlace, AnalysisAndHelpOpenBesideTheMainWindow) {
    FakeWorld world;
    testing::loadSample(*world.q, {testing::word("cat", "kQt", "kQt")});
    world.q->config.programFolder = world.path("program/");
    world.write("program/QUENLITH.html", "<html><body><p>help</p></body></html>");
    QtHelpViewer help;
    world.q->platform.help = &help;
    DataEntryWindow window(*world.q);
    help.setMainWindow(&window);
    showActive(window);
    // With the main window in the top left corner, the room beside it is on the right.
    window.move(screenOf(window).topLeft());
    QApplication::processEvents();

    // Alt+T opens a menu in which Y opens the analysis; Alt+H and Q below open the help viewer the
    // same way.
    QTest::keyClick(&window, Qt::Key_T, Qt::AltModifier);
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr);
    QTest::keyClick(menu, Qt::Key_Y);
    auto* analysis = window.findChild<AnalysisWindow*>(QStringLiteral("AnalysisWindow"));
    ASSERT_NE(analysis, nullptr);

    QTest::keyClick(&window, Qt::Key_H, Qt::AltModifier);
    menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr);
    QTest::keyClick(menu, Qt::Key_Q);
    QWidget* viewer = nullptr;
    // The help viewer is a separate top-level window, so it is found among all top-level widgets
    // by its object name.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"helpViewer") viewer = w;
    ASSERT_NE(viewer, nullptr);

    const QRect main = window.frameGeometry();
    const QRect screen = screenOf(window);
    for (QWidget* other : {static_cast<QWidget*>(analysis), viewer}) {
        SCOPED_TRACE(other->objectName().toStdString());
        EXPECT_TRUE(other->isVisible());
        const QRect at = other->frameGeometry();
        // The analysis needs more room than this 800-pixel screen has beside the form, and
        // then no more than the screen: its top left corner stays on it.
        if (at.width() > screen.width() - main.width()) {
            EXPECT_GE(at.width(), other->minimumSizeHint().width());
            EXPECT_TRUE(screen.contains(at.topLeft()));
            continue;
        }
        EXPECT_TRUE(screen.contains(at))
            << at.x() << "," << at.y() << " " << at.width() << "x" << at.height() << " on "
            << screen.width() << "x" << screen.height();
        // Beside means to the right: its left edge passes the main window's right edge.
        EXPECT_GT(at.left(), main.right())
            << "at " << at.left() << ", the main window ends at " << main.right();
    }
}

// The sample is loaded and named directly, so the title must read "Quenlith:  kim" with Qt's
// modified-mark placeholder, and nothing is unsaved at the start.
TEST(WindowTitle, MarksUnsavedChangesAndSaveSaysSo) {
    FakeWorld world;
    Quenlith& q = *world.q;
    testing::loadSample(q, {testing::word("cat", "kQt", "kQt"), testing::word("dog", "dOg", "dOg")});
    q.sample.samplePath = world.write("data/kim.qen", "");
    q.sample.sampleTitle = "kim";
    q.form.caption = "Quenlith:  kim";
    DataEntryWindow window(q);
    window.mirror();
    showActive(window);
    EXPECT_FALSE(window.isWindowModified()) << "just opened";
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Quenlith:  kim[*]"));

    QLineEdit* remark = find<QComboBox>(window, "remarkfield")->lineEdit();
    QTest::mouseClick(remark, Qt::LeftButton);
    QTest::keyClicks(remark, QStringLiteral("x"));
    EXPECT_TRUE(window.isWindowModified()) << "a letter typed into the word on show";

    QTest::keyClick(remark, Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(world.messages.shown.empty()) << world.messages.shown[0].text;
    EXPECT_FALSE(window.isWindowModified()) << "saved";
    EXPECT_EQ(find<QLabel>(window, "notice")->text(), QStringLiteral("Saved kim.qen"));
    // The saved file has the remark x as the fourth field of cat's line.
    EXPECT_NE(world.read(world.path("data/kim.qen")).find("cat,kQt,kQt,x"), std::string::npos);

    // Taking the letter out again leaves nothing unsaved.
    QTest::keyClick(remark, Qt::Key_Backspace);
    EXPECT_TRUE(window.isWindowModified());
    QTest::keyClicks(remark, QStringLiteral("x"));
    // The mark clears when the text matches what was saved again, so it compares against the saved
    // state rather than counting keystrokes.
    EXPECT_FALSE(window.isWindowModified());
}

} // namespace
} // namespace quenlith
