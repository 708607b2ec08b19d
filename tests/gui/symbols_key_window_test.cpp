#include "gui/symbols_key_window.h"

#include "gui/data_entry_window.h"
#include "support/fake_platform.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace quenlith {
namespace {

// The windows follow the menu, their magnify buttons and their close boxes.
TEST(SymbolsKeyWindows, ShowHideAndSwitchSize) {
    testing::FakeWorld world;
    QWidget mainWindow;
    mainWindow.setGeometry(20, 20, 400, 300);
    mainWindow.show();
    SymbolsKeyWindows keys(*world.q, &mainWindow);

    keys.toggle();
    QPointer<SymbolsKeyWindow> small = keys.smallWindow();
    ASSERT_TRUE(small);
    EXPECT_EQ(small->objectName(), QStringLiteral("PhonSym"));
    EXPECT_TRUE(small->isVisible());
    EXPECT_FALSE(small->isModal());
    EXPECT_GE(small->x(), mainWindow.frameGeometry().right()) << "beside the main window";

    keys.toggle();
    EXPECT_FALSE(small->isVisible());
    EXPECT_EQ(keys.smallWindow(), small) << "hiding keeps the window";

    keys.toggle();
    QTest::mouseClick(small->findChild<QPushButton*>(QStringLiteral("magnify")), Qt::LeftButton);
    QPointer<SymbolsKeyWindow> large = keys.largeWindow();
    ASSERT_TRUE(large);
    EXPECT_TRUE(large->isVisible());
    EXPECT_GT(large->width(), small ? small->width() : 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return small.isNull(); }, 2000))
        << "the small window is closed";
    EXPECT_EQ(world.q->symbolsKey.size, SymbolsKeySize::Large);

    large->close();
    EXPECT_FALSE(large->isVisible());
    keys.toggle();
    EXPECT_TRUE(large->isVisible()) << "closed with its close box, shown again";
}

// The key goes with the main window: closed and destroyed with both sizes made (one of them
// waiting to be deleted), nothing of the key is left behind to call into it.
TEST(SymbolsKeyWindows, GoWithTheMainWindow) {
    testing::FakeWorld world;
    auto window = std::make_unique<DataEntryWindow>(*world.q);
    world.q->platform.windows = window.get();
    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

    QTest::keyClick(window.get(), Qt::Key_K, Qt::AltModifier);
    QPointer<SymbolsKeyWindows> keys = window->findChild<SymbolsKeyWindows*>();
    ASSERT_TRUE(keys);
    QPointer<SymbolsKeyWindow> small = keys->smallWindow();
    ASSERT_TRUE(small);
    ASSERT_TRUE(small->isVisible());
    QTest::mouseClick(small->findChild<QPushButton*>(QStringLiteral("magnify")), Qt::LeftButton);
    QPointer<SymbolsKeyWindow> large = keys->largeWindow();
    ASSERT_TRUE(large);
    ASSERT_TRUE(large->isVisible());

    EXPECT_TRUE(window->close());
    window.reset();
    EXPECT_TRUE(keys.isNull());
    EXPECT_TRUE(large.isNull());
    EXPECT_TRUE(small.isNull());
    // The deletion the magnify button asked for finds nothing left to delete.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The chart is drawn from its tables in its colours: purple key cells and green symbol cells.
TEST(SymbolsKeyWindows, ChartIsDrawnInItsColours) {
    SymbolsKeyWindow window(false, nullptr);
    QWidget* chart = window.findChild<QWidget*>(QStringLiteral("Picture1"));
    ASSERT_TRUE(chart);
    const QImage image = chart->grab().toImage();
    const int rowHeight = image.height() / 25;
    auto colourAt = [&](double across, int row) {
        return QColor(image.pixel(static_cast<int>(across * image.width()), row * rowHeight + 2));
    };
    EXPECT_EQ(colourAt(0.02, 0), QColor(0x80, 0x00, 0x80)) << "key cell";
    EXPECT_EQ(colourAt(0.16, 0), QColor(0x7C, 0xD6, 0x7C)) << "symbol cell";
    EXPECT_EQ(colourAt(0.98, 0), QColor(0xFF, 0xF5, 0x80)) << "name cell";
    EXPECT_EQ(colourAt(0.33, 23), QColor(0xEE, 0x82, 0xEE)) << "further key cell";
    EXPECT_EQ(colourAt(0.98, 23), QColor(0xAD, 0xD8, 0xE6)) << "further symbol cell";
}

} // namespace
} // namespace quenlith
