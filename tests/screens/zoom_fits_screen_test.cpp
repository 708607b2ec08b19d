#include "app/entry/entry_display.h"
#include "app/quenlith.h"
#include "core/file_util.h"
#include "gui/data_entry_window.h"
#include "kt/sample_file.h"
#include "support/demo_window.h"
#include "support/fake_platform.h"
#include "support/find_widget.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace quenlith {
namespace {

using testing::FakeWorld;
using testing::find;

struct DemoWindow : testing::DemoWindow {
    DemoWindow() { show(); }
    QWidget* gloss() { return find<QComboBox>(*window, "Gloss")->lineEdit(); }
    QRect room() const { return window->screen()->availableGeometry(); }
};

QWidget* topLevel(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible()) return w;
    return nullptr;
}

// At 250% the form, its menus and pictures, and every other window are larger, and every
// window lies whole on the screen; the form scrolls where the screen is too small for it.
TEST(ZoomOnTheScreen, At250PercentEveryWindowGrowsAndStaysWholeOnTheScreen) {
    DemoWindow demo;
    DataEntryWindow& window = *demo.window;
    const double menuPoints = window.menuBar()->font().pointSizeF();
    auto* up = find<QPushButton>(window, "uparrow");
    const QSize iconAt100 = up->iconSize();
    while (demo.world.q->preferences.zoomPercent < 250) {
        const int before = demo.world.q->preferences.zoomPercent;
        QTest::keyClick(demo.gloss(), Qt::Key_Plus, Qt::ControlModifier);
        ASSERT_GT(demo.world.q->preferences.zoomPercent, before) << "the zoom is never cut back";
        EXPECT_TRUE(demo.room().contains(window.frameGeometry()))
            << demo.world.q->preferences.zoomPercent << "%";
    }
    EXPECT_DOUBLE_EQ(window.menuBar()->font().pointSizeF(), menuPoints * 2.5);
    EXPECT_EQ(up->iconSize(), iconAt100 * 2.5);
    // The picture is drawn at that size, not a small one enlarged or left small.
    EXPECT_EQ(up->icon().pixmap(up->iconSize()).size(), up->iconSize());

    // A form taller than the window scrolls, and a control taking the keyboard is brought
    // into view.
    QApplication::processEvents();
    auto* scroller = find<QScrollArea>(window, "formScroller");
    QWidget* client = find<QWidget>(window, "client");
    if (client->height() > scroller->viewport()->height()) {
        EXPECT_TRUE(scroller->verticalScrollBar()->isVisible());
        QWidget* add = find<QPushButton>(window, "addword");
        add->setFocus(Qt::TabFocusReason);
        const QRect seen(add->mapTo(scroller->viewport(), QPoint(0, 0)), add->size());
        EXPECT_TRUE(scroller->viewport()->rect().contains(seen));
    }

    // Each window grows as far as its screen lets it: the table to the full zoom, the others
    // (whose least size is larger) at least to `least` times their size.
    struct Other {
        const char* command;
        const char* name;
        double pointsAt100, least;
    };
    const double appPoints = QApplication::font().pointSizeF();
    const Other others[] = {{"SampleTable", "SampleTableWindow", appPoints, 2.5},
                            {"AnalyseSample", "AnalysisWindow", appPoints, 1.05},
                            {"Settings", "frmSettings", 9, 1.5},
                            {"SymbolsKey", "PhonSym", appPoints, 1.3}};
    for (const Other& other : others) {
        SCOPED_TRACE(other.name);
        if (std::string(other.command) == "Settings") {
            // (Its command goes through the platform, which the test world fakes.)
            window.showSettingsDialog();
        } else {
            QAction* command = window.findChild<QAction*>(QString::fromUtf8(other.command));
            ASSERT_NE(command, nullptr);
            ASSERT_TRUE(command->isEnabled());
            command->trigger();
        }
        QApplication::processEvents();
        QWidget* shown = topLevel(other.name);
        ASSERT_NE(shown, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));
        EXPECT_TRUE(demo.room().contains(shown->frameGeometry()))
            << shown->frameGeometry().width() << "x" << shown->frameGeometry().height();
        EXPECT_GE(shown->font().pointSizeF(), other.pointsAt100 * other.least);
    }
}

// The user may resize the main window: the form's zoom follows its size, down to 100%, below
// which the form scrolls; the zoom keys size the window to the form again.
TEST(ZoomOnTheScreen, ResizingTheWindowZoomsTheForm) {
    DemoWindow demo;
    DataEntryWindow& window = *demo.window;
    QWidget* client = find<QWidget>(window, "client");
    auto* scroller = find<QScrollArea>(window, "formScroller");
    const QSize natural = window.size();
    const QSize clientAt100 = client->size();

    window.resize(natural.width() * 3 / 2, natural.height() * 3 / 2);
    QApplication::processEvents();
    const int followed = demo.world.q->preferences.zoomPercent;
    EXPECT_GT(followed, 130);
    EXPECT_LE(followed, 150);
    EXPECT_GT(client->width(), clientAt100.width() * 13 / 10);
    EXPECT_LE(client->height(), scroller->viewport()->height()) << "the form is whole";
    EXPECT_FALSE(scroller->verticalScrollBar()->isVisible());

    window.resize(natural.width() * 2 / 3, natural.height() * 2 / 3);
    QApplication::processEvents();
    EXPECT_EQ(demo.world.q->preferences.zoomPercent, 100);
    EXPECT_EQ(client->size(), clientAt100);
    EXPECT_TRUE(scroller->verticalScrollBar()->isVisible());
    EXPECT_TRUE(scroller->horizontalScrollBar()->isVisible());

    QTest::keyClick(demo.gloss(), Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(window.size(), natural);
}

} // namespace
} // namespace quenlith
