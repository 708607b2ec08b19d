/*
 * Checks the form's zoom and the sample table window. The zoom tests press Ctrl++, Ctrl+- and
 * Ctrl+0 in the Gloss field and compare widget geometry with scaled, applied to the geometry at
 * 100 percent. Steps are 25 percent, so four presses reach 200. TableFixture loads three words,
 * opens the table with Ctrl+T and reads cells by row and column, with the gloss in column 1 and
 * the marks in column 6. The last tests cover File > Recent and the question asked when the window
 * closes with unsaved work.
 */
#include "app/quenlith.h"
#include "gui/data_entry_window.h"
#include "support/entry_test_sample.h"
#include "support/fake_platform.h"
#include "support/find_widget.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

namespace quenlith {
namespace {

using testing::FakeWorld;
using testing::find;

// Key clicks go to the focus widget of the active window, so tests call this before typing.
void showActive(QWidget& window) {
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// What the system sends for a double click: press, release, double click, release.
void doubleClick(QWidget* widget, QPoint at) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
}

// Each of x, y, width and height is scaled and rounded on its own, as the form's zoom is expected
// to do. Example: x 13 at 1.75 gives 22.75, which rounds to 23.
QRect scaled(const QRect& r, double factor) {
    return {qRound(r.x() * factor), qRound(r.y() * factor), qRound(r.width() * factor),
            qRound(r.height() * factor)};
}

// Ctrl++ and Ctrl+- scale every control, place and font together, and size the window to the
// form; the user may still resize it.
TEST(Zoom, KeysScaleTheWholeFormAndTheScaleIsRemembered) {
    FakeWorld world;
    Quenlith& q = *world.q;
    q.config.settingsFile = world.path("config/quenlith/quenlith.set");
    DataEntryWindow window(q);
    showActive(window);
    QWidget* gloss = find<QWidget>(window, "Gloss");
    QWidget* addWord = find<QWidget>(window, "addword");
    const QRect glossAt100 = gloss->geometry();
    const QRect addAt100 = addWord->geometry();
    const QSize windowAt100 = window.size();
    const double glossPoints = gloss->font().pointSizeF();

    for (int i = 0; i < 4; ++i)
        QTest::keyClick(gloss, Qt::Key_Plus, Qt::ControlModifier);
    // Four presses from 100 percent make 200, so every control doubles in place and in size.
    EXPECT_EQ(gloss->geometry(), scaled(glossAt100, 2.0));
    EXPECT_EQ(addWord->geometry(), scaled(addAt100, 2.0));
    EXPECT_DOUBLE_EQ(gloss->font().pointSizeF(), glossPoints * 2);
    // The window grows with the form, by more than 1.9 times; the slack covers a frame that does
    // not scale.
    EXPECT_GT(window.width(), windowAt100.width() * 19 / 10);
    // The minimum and maximum widths lie either side of the current width, so the user can still
    // resize the window.
    EXPECT_LT(window.minimumWidth(), window.width());
    EXPECT_GT(window.maximumWidth(), window.width());
    // The zoom is written to the settings at once, without waiting for the program to close.
    EXPECT_EQ(world.read(world.path("config/quenlith/quenlith.ini")), "zoom=200\n");

    QTest::keyClick(gloss, Qt::Key_Minus, Qt::ControlModifier);
    // One step down from 200 is 175 percent.
    EXPECT_EQ(gloss->geometry(), scaled(glossAt100, 1.75));
    QTest::keyClick(gloss, Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(gloss->geometry(), glossAt100);
    // Ctrl+0 returns both the controls and the window to their exact sizes at 100 percent.
    EXPECT_EQ(window.size(), windowAt100);
}

// At every zoom the buttons stand whole inside the form, their borders clear of its edges.
TEST(Zoom, ButtonsStayClearOfTheFormsEdgesAtEveryScale) {
    FakeWorld world;
    DataEntryWindow window(*world.q);
    showActive(window);
    QWidget* gloss = find<QWidget>(window, "Gloss");
    QWidget* client = find<QWidget>(window, "client");
    // Starts from 100 percent and checks each of eight zoom levels before stepping up.
    QTest::keyClick(gloss, Qt::Key_0, Qt::ControlModifier);
    for (int step = 0; step < 8; ++step) {
        SCOPED_TRACE(world.q->preferences.zoomPercent);
        // A 2-pixel margin, so a button's border may not touch the form's edge.
        const QRect inside = client->rect().adjusted(2, 2, -2, -2);
        for (const QPushButton* button : client->findChildren<QPushButton*>()) {
            // Hidden buttons have geometry too, so only those visible within the form are checked.
            if (!button->isVisibleTo(client)) continue;
            EXPECT_TRUE(inside.contains(button->geometry()))
                << button->objectName().toStdString();
        }
        QTest::keyClick(gloss, Qt::Key_Plus, Qt::ControlModifier);
    }
}

TEST(Zoom, AWindowMadeLaterStartsAtTheRememberedScale) {
    FakeWorld world;
    Quenlith& q = *world.q;
    // Set before the window is built, so the window must apply it as it is created. A second
    // window, on its own world at the default zoom, gives the sizes at 100 percent.
    q.preferences.zoomPercent = 150;
    DataEntryWindow window(q);
    FakeWorld other;
    DataEntryWindow plain(*other.q);
    EXPECT_EQ(find<QWidget>(window, "Target")->geometry(),
              scaled(find<QWidget>(plain, "Target")->geometry(), 1.5));
}

struct TableFixture {
    FakeWorld world;
    Quenlith& q = *world.q;
    DataEntryWindow window{q};
    QTableView* table = nullptr;

    TableFixture() {
        // fish carries a fourth field. Both fish and dog have unlike second and third fields,
        // which the Differs filter below keeps.
        testing::loadSample(q, {testing::word("cat", "kQt", "kQt"),
                                testing::word("fish", "fIS", "fIs", "Spontaneous"),
                                testing::word("dog", "dOg", "dOd")});
        window.mirror();
        showActive(window);
        QTest::keyClick(find<QWidget>(window, "Gloss"), Qt::Key_T, Qt::ControlModifier);
        // Null if Ctrl+T opened no table, so each test asserts on it first.
        table = window.findChild<QTableView*>(QStringLiteral("SampleTable"));
    }
    QString cell(int row, int column) const {
        return table->model()->index(row, column).data().toString();
    }
    std::vector<std::string> glosses() const {
        std::vector<std::string> texts;
        for (int r = 0; r < table->model()->rowCount(); ++r)
            texts.push_back(cell(r, 1).toStdString());
        return texts;
    }
    QPoint cellCentre(int row) const {
        // Centre of the gloss cell, so a double click there lands on that word's row.
        return table->visualRect(table->model()->index(row, 1)).center();
    }
    // Makes the row current through the view, as arrow keys would, without a click.
    void selectRow(int row) const { table->setCurrentIndex(table->model()->index(row, 0)); }
};

TEST(SampleTableWindow, ListsTheSampleAndFilters) {
    TableFixture f;
    ASSERT_NE(f.table, nullptr);
    EXPECT_TRUE(f.table->isVisible());
    EXPECT_EQ(f.glosses(), (std::vector<std::string>{"cat", "fish", "dog"}));
    EXPECT_EQ(f.cell(1, 3), QStringLiteral("f\u026As"));

    QWidget* tableWindow = f.table->window();
    // The filter controls live in the table's own window, not in the main one.
    QTest::mouseClick(find<QCheckBox>(*tableWindow, "FilterDiffers"), Qt::LeftButton);
    EXPECT_EQ(f.glosses(), (std::vector<std::string>{"fish", "dog"}));
    QTest::keyClicks(find<QLineEdit>(*tableWindow, "SampleSearch"), QStringLiteral("OG"));
    EXPECT_EQ(f.glosses(), std::vector<std::string>{"dog"});
}

// Wherever the main window stands, the table opens beside it and whole on the screen: to
// the left when the main window is at the screen's right edge, narrower when neither side has
// room for all of it.
TEST(SampleTableWindow, OpensBesideTheMainWindowAndWholeOnTheScreen) {
    // The main window is set at the screen's left edge and then at its right edge, both at the
    // top.
    for (const bool atRightEdge : {false, true}) {
        SCOPED_TRACE(atRightEdge);
        FakeWorld world;
        DataEntryWindow window{*world.q};
        showActive(window);
        const QRect screen = window.screen()->availableGeometry();
        window.move(atRightEdge ? screen.right() + 1 - window.frameGeometry().width()
                                : screen.left(),
                    screen.top());
        QTest::keyClick(find<QWidget>(window, "Gloss"), Qt::Key_T, Qt::ControlModifier);
        QWidget* table = window.findChild<QTableView*>(QStringLiteral("SampleTable"))->window();
        ASSERT_TRUE(table->isVisible());
        EXPECT_TRUE(screen.contains(table->frameGeometry()));
        const QRect main = window.frameGeometry();
        // The table can only avoid the main window if one side has room for it. Overlap is ruled
        // out only when that room beats the table's minimum width by more than 6 pixels.
        const int roomBeside = std::max(screen.right() - main.right(), main.left() - screen.left());
        if (roomBeside > table->minimumSizeHint().width() + 6) {
            EXPECT_FALSE(table->frameGeometry().intersects(main));
        }
    }
}

TEST(SampleTableWindow, DoubleClickAndEnterGoToTheWord) {
    TableFixture f;
    ASSERT_NE(f.table, nullptr);
    doubleClick(f.table->viewport(), f.cellCentre(2));
    EXPECT_EQ(f.q.sample.currentIndex, 2);
    EXPECT_EQ(find<QComboBox>(f.window, "Gloss")->currentText(), QStringLiteral("dog"));

    f.selectRow(1);
    QTest::keyClick(f.table, Qt::Key_Return);
    EXPECT_EQ(find<QComboBox>(f.window, "Gloss")->currentText(), QStringLiteral("fish"));
}

// The columns keep their widths from one sample to the next, and a word chosen in the table
// (double click or Enter) is shown. (That the keyboard goes back to the form is the window
// manager's doing: tests/e2e/sample_table_test.sh.)
TEST(SampleTableWindow, ColumnsKeepTheirWidthsAndChoosingReturnsToTheForm) {
    TableFixture f;
    ASSERT_NE(f.table, nullptr);
    std::vector<int> widths;
    for (int c = 0; c < f.table->model()->columnCount(); ++c)
        widths.push_back(f.table->columnWidth(c));
    testing::loadSample(f.q, {testing::word("hippopotamus", "hIp@pAt@m@s", "hIp@pAt@m@s",
                                            "Spontaneous", "said twice, second time clearer"),
                              testing::word("a", "@", "@")});
    f.window.mirror();
    for (int c = 0; c < f.table->model()->columnCount(); ++c)
        EXPECT_EQ(f.table->columnWidth(c), widths[static_cast<std::size_t>(c)]) << "column " << c;
    EXPECT_EQ(f.glosses(), (std::vector<std::string>{"hippopotamus", "a"}));

    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "Enter" : "double click");
        if (byKey) {
            f.selectRow(0);
            QTest::keyClick(f.table, Qt::Key_Return);
        } else {
            doubleClick(f.table->viewport(), f.cellCentre(1));
        }
        // Enter on row 0 and a double click on row 1 each make that word the current one.
        EXPECT_EQ(f.q.sample.currentIndex, byKey ? 0 : 1);
    }
}

TEST(SampleTableWindow, FollowsWordsDeletedAndInserted) {
    TableFixture f;
    ASSERT_NE(f.table, nullptr);
    doubleClick(f.table->viewport(), f.cellCentre(2));
    // The deleted word keeps its row, with a mark after its gloss and "deleted" in column 6.
    QTest::mouseClick(find<QPushButton>(f.window, "deleteword"), Qt::LeftButton);
    EXPECT_EQ(f.glosses(), (std::vector<std::string>{"cat", "fish", "dog\u00D7"}));
    EXPECT_TRUE(f.cell(2, 6).contains(QStringLiteral("deleted")));

    // Deleting the last word showed the word before it; a word is inserted there.
    QTest::mouseClick(find<QPushButton>(f.window, "insertword"), Qt::LeftButton);
    // The empty row lands at index 1, before fish, so an insert goes in front of the word on show.
    EXPECT_EQ(f.glosses(), (std::vector<std::string>{"cat", "", "fish", "dog\u00D7"}));
}

// File > Recent lists the last files newest first, numbered for the keyboard, with a file
// that went missing shown disabled; choosing one opens it.
TEST(RecentMenu, ListsTheFilesAndOpensTheChosenOne) {
    FakeWorld world;
    Quenlith& q = *world.q;
    const std::string kim =
        world.write("data/kim.qen", "11\r\n11\r\nDate of Sample: 1/1/2020\r\n"
                                    "Word List: none\r\nQuenlith\r\n" +
                                        std::string(401, ' ') + "\r\nir\r\n\r\ncat,kQt,kQt,\r\n");
    // Listed in the order stored. gone.qen is never written, so its entry is disabled, while
    // kim.qen exists with one word.
    q.preferences.recentFiles = {world.path("data/gone.qen"), kim};
    DataEntryWindow window(q);
    showActive(window);
    auto* recent = window.findChild<QMenu*>(QStringLiteral("Recent"));
    ASSERT_NE(recent, nullptr);
    // The menu is popped up so that the digit key reaches it and chooses the entry numbered 2.
    recent->popup(window.mapToGlobal(QPoint(10, 10)));
    const QList<QAction*> items = recent->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->text(), QStringLiteral("&1 gone.qen"));
    EXPECT_FALSE(items[0]->isEnabled());
    EXPECT_EQ(items[1]->text(), QStringLiteral("&2 kim.qen"));
    EXPECT_TRUE(items[1]->isEnabled());
    QTest::keyClick(recent, Qt::Key_2);
    EXPECT_EQ(q.sample.samplePath, kim);
    EXPECT_EQ(find<QComboBox>(window, "Gloss")->currentText(), QStringLiteral("cat"));
}

// Closing the window with unsaved work and answering Cancel keeps the program and the work.
TEST(SaveQuestionWindow, CancelOnClosingKeepsTheWindowOpen) {
    FakeWorld world;
    Quenlith& q = *world.q;
    // Pointing the settings at this path makes the last check meaningful: a close that is
    // cancelled writes no settings.
    q.config.settingsFile = world.os.settingsPath;
    DataEntryWindow window(q);
    showActive(window);
    QTest::keyClicks(find<QComboBox>(window, "Gloss"), QStringLiteral("cat"));
    world.messages.answers = {MessageAnswer::Cancel};
    // close() returns false because the close was refused after Cancel.
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(find<QComboBox>(window, "Gloss")->currentText(), QStringLiteral("cat"));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(q.config.settingsFile)));
}

} // namespace
} // namespace quenlith
