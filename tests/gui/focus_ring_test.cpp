#include "app/quenlith.h"
#include "gui/data_entry_window.h"
#include "support/contrast.h"
#include "support/fake_platform.h"
#include "support/find_widget.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

namespace quenlith {
namespace {

using testing::FakeWorld;
using testing::find;
using testing::contrast;

QPalette scheme(QColor window, QColor text, QColor highlight) {
    QPalette p(text, window, text, window, window.darker(), text, text, window, window);
    p.setColor(QPalette::Highlight, highlight);
    return p;
}

struct PaletteKeeper {
    QPalette before = QApplication::palette();
    ~PaletteKeeper() { QApplication::setPalette(before); }
};

// Where the control is drawn in its window's picture.
QRect placeIn(QWidget* control) {
    return QRect(control->mapTo(control->window(), QPoint(0, 0)), control->size());
}

// The weakest contrast, between the focused and the unfocused picture, of the two pixel
// lines just outside the middle of each side of `at` (a side at the edge of `room`, the
// control's parent, is cut off with it).
double ringContrast(const QImage& focused, const QImage& unfocused, QRect at, QRect room) {
    double weakest = 1e9;
    int sides = 0;
    const QPoint c = at.center();
    for (const QPoint step : {QPoint(0, -1), QPoint(0, 1), QPoint(-1, 0), QPoint(1, 0)}) {
        const QPoint edge(step.x() < 0 ? at.left() : step.x() > 0 ? at.right() : c.x(),
                          step.y() < 0 ? at.top() : step.y() > 0 ? at.bottom() : c.y());
        if (!room.contains(edge + step * 2)) continue;
        ++sides;
        for (int d = 1; d <= 2; ++d) {
            const QPoint p = edge + step * d;
            weakest = std::min(weakest, contrast(focused.pixelColor(p), unfocused.pixelColor(p)));
        }
    }
    return sides >= 3 ? weakest : 0;
}

// The control with the keyboard is ringed at least 2 pixels wide, 3 to 1 against the same
// pixels unfocused, in the main window and in the sample table, on light, dark and
// high-contrast palettes; a mouse click goes through the ring to the control under it.
TEST(FocusRing, TwoPixelsAtThreeToOneAroundEveryFocusedControl) {
    struct Case {
        const char* name;
        std::optional<QPalette> palette;
    };
    const Case cases[] = {
        {"light", std::nullopt},
        {"dark", scheme(QColor(0x35, 0x35, 0x35), QColor(0xf0, 0xf0, 0xf0),
                        QColor(0x2a, 0x82, 0xda))},
        // A highlight close to the window's colour: the ring takes the text's colour.
        {"dark, dim highlight",
         scheme(QColor(0x35, 0x35, 0x35), QColor(0xf0, 0xf0, 0xf0), QColor(0x40, 0x40, 0x50))},
        {"high contrast", scheme(Qt::black, Qt::white, QColor(0x1a, 0xeb, 0xff))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PaletteKeeper keeper;
        QApplication::setPalette(c.palette ? *c.palette
                                           : QApplication::style()->standardPalette());
        FakeWorld world;
        DataEntryWindow window(*world.q);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, Qt::Key_T, Qt::ControlModifier);
        auto* table = window.findChild<QTableView*>(QStringLiteral("SampleTable"));
        ASSERT_NE(table, nullptr);
        QWidget* tableWindow = table->window();

        // Each with a control far from it to hold the focus first, whose own ring is not in
        // the way.
        struct Control {
            QWidget* widget;
            QWidget* elsewhere;
        };
        QWidget* gloss = find<QComboBox>(window, "Gloss");
        QWidget* remark = find<QComboBox>(window, "remarkfield");
        const Control controls[] = {
            {gloss, remark},
            {find<QLineEdit>(window, "WordNumber"), remark},
            {find<QPushButton>(window, "addword"), gloss},
            {find<QPushButton>(window, "downarrow"), remark},
            {table, find<QLineEdit>(*tableWindow, "SampleSearch")},
        };
        for (const Control& control : controls) {
            SCOPED_TRACE(control.widget->objectName().toStdString());
            QWidget* top = control.widget->window();
            top->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(top));
            control.elsewhere->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            const QImage unfocused = top->grab().toImage();
            control.widget->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            const QImage focused = top->grab().toImage();
            ASSERT_TRUE(control.widget->hasFocus() || control.widget->isAncestorOf(
                                                            QApplication::focusWidget()));
            EXPECT_GE(ringContrast(focused, unfocused, placeIn(control.widget),
                                   placeIn(control.widget->parentWidget())),
                      3.0);
        }

        // The copy button lies within the ring's width under Target: a click on its edge
        // goes through the ring to it.
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        find<QComboBox>(window, "Target")->setFocus(Qt::TabFocusReason);
        auto* copy = find<QPushButton>(window, "transtotarget");
        ASSERT_TRUE(copy->isEnabled());
        QSignalSpy pressed(copy, &QPushButton::pressed);
        const QPoint edge = copy->mapTo(&window, QPoint(copy->width() / 2, 0));
        ASSERT_EQ(window.childAt(edge), copy);
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, edge);
        EXPECT_EQ(pressed.count(), 1);
    }
}

} // namespace
} // namespace quenlith
