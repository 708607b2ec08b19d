/*
 * Checks the File menu's Export and Import items of the data entry window, picked from the
 * keyboard, on a sample opened through the fake dialogs. SegmentedSample writes a three-word
 * sample, a recording and a segment file giving times for the first two words, opens the sample
 * with Ctrl+O and clears the messages, so each test counts only those its own gesture shows. The
 * export test types over the first gloss without storing it and reads the written file for that
 * word and its times. The import test reads a TextGrid and checks which words get segments and
 * what is reported.
 */
#include "app/quenlith.h"
#include "gui/data_entry_window.h"
#include "kt/textgrid.h"
#include "support/fake_platform.h"
#include "support/find_widget.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

namespace quenlith {
namespace {

using testing::FakeWorld;
using testing::find;

// The window with a sample of three words open, the first two with segments of rec.wav.
struct SegmentedSample {
    SegmentedSample() {
        samplePath = world.write("data/kim.qen", "111\r\n111\r\nDate of Sample: 5/2/2002\r\n"
                                                 "Word List: none\r\nQuenlith\r\n" +
                                                     std::string(401, ' ') +
                                                     "\r\nir\r\n\r\ncat,kQt,kQt,\r\n"
                                                     "dog,dog,dOg,\r\nfish,fiS,fis,\r\n");
        world.write("data/rec.wav", "RIFF");
        // Word 1 (cat) gets 100 to 400 and word 2 (dog) 600 to 900; fish has no segment, so its
        // exported line carries no times.
        world.write("data/kim.qseg", "recording\trec.wav\n1\tcat\t100\t400\n2\tdog\t600\t900\n");
        window.show();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        // Ctrl+O takes this queued answer from the fake open dialog.
        world.dialogs.openAnswers.push_back(samplePath);
        QTest::keyClick(gloss(), Qt::Key_O, Qt::ControlModifier);
        EXPECT_EQ(q.sample.samplePath, samplePath);
        world.messages.shown.clear();
    }
    QComboBox* gloss() { return find<QComboBox>(window, "Gloss"); }

    // File, then the item's accelerator letter, as a user picks it from the keyboard.
    void fileMenuItem(Qt::Key letter) {
        QTest::keyClick(&window, Qt::Key_F, Qt::AltModifier);
        // Alt+F opens the menu as a popup, so the item's letter must go to that popup, not to the
        // window.
        QWidget* menu = QApplication::activePopupWidget();
        ASSERT_NE(menu, nullptr);
        QTest::keyClick(menu, letter);
    }

    FakeWorld world;
    Quenlith& q = *world.q;
    // Declared after world and q, so it is built once they exist; members initialize in
    // declaration order.
    DataEntryWindow window{q};
    std::string samplePath;
};

TEST(ExportWindow, FileExportWritesTheTypeChosenWithTheWordAsTyped) {
    SegmentedSample s;
    QAction* item = s.window.findChild<QAction*>(QStringLiteral("ExportSample"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("&Export..."));
    EXPECT_TRUE(item->isEnabled());

    // "cats" typed over the first word and not stored: Export stores it first.
    QTest::keyClick(s.gloss(), Qt::Key_End);
    QTest::keyClicks(s.gloss(), QStringLiteral("s"));
    const std::string path = s.world.path("data/kim.cha");
    s.world.dialogs.saveAnswers.push_back(path);
    s.fileMenuItem(Qt::Key_E);
    ASSERT_EQ(s.world.dialogs.saveRequests.size(), 1u);
    // The answered path ends in .cha, which chooses the form the checks below read.
    EXPECT_NE(s.world.dialogs.saveRequests[0].filter.find("*.eaf"), std::string::npos);
    const std::string chat = s.world.read(path);
    // The \x15 bytes enclose the stored segment of cat, 100_400 from the segment file.
    EXPECT_NE(chat.find("*CHI:\tcats . \x15"
                        "100_400\x15\n"),
              std::string::npos)
        << chat;
    EXPECT_NE(chat.find("*CHI:\tfish .\n"), std::string::npos) << chat;
    EXPECT_EQ(s.gloss()->currentText(), QStringLiteral("cats"));
}

TEST(ImportSegmentsWindow, SegmentsFromATextGridMarkTheSampleChanged) {
    SegmentedSample s;
    EXPECT_FALSE(s.window.isWindowModified());
    const std::string grid = s.world.write(
        "data/kim.TextGrid",
        writeTextGrid(
            {0,
             3000,
             {{"words",
               {{0, 1000, ""}, {1000, 1400, "fish"}, {1400, 2000, "cow"}, {2000, 3000, ""}}}}}));
    s.world.dialogs.openAnswers.push_back(grid);
    s.fileMenuItem(Qt::Key_I);
    // The fish interval, 1000 to 1400, sets word 3's segment; cat has no label in the grid and
    // keeps 100 to 400; cow matches no word and is reported in seconds, 1400 ms shown as 1.400.
    EXPECT_EQ(s.q.sample.entries[2].segment, (Segment{1000, 1400}));
    EXPECT_EQ(s.q.sample.entries[0].segment, (Segment{100, 400}));
    EXPECT_TRUE(s.window.isWindowModified());
    ASSERT_EQ(s.world.messages.shown.size(), 1u);
    EXPECT_NE(s.world.messages.shown[0].text.find("\"cow\" at 1.400-2.000 s"), std::string::npos)
        << s.world.messages.shown[0].text;
}

} // namespace
} // namespace quenlith
