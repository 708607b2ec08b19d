/*
 * Checks that preferences survive a write and a read of their text form, and that reading keeps
 * whatever it can parse from damaged text. It also checks that zoom steps stay within range and
 * that the recent-file list is capped and holds no repeats. The last two tests run zoomCommand in
 * a FakeWorld to check where the preferences file lands, and that a failed write is reported only
 * once.
 */
#include "app/quenlith.h"
#include "app/settings/preferences.h"
#include "support/fake_platform.h"

#include <QFileInfo>
#include <QString>
#include <gtest/gtest.h>

namespace quenlith {
namespace {

using testing::FakeWorld;

TEST(Preferences, WriteThenReadGivesThemBack) {
    Preferences written;
    written.zoomPercent = 175;
    // One path has a comma inside it, so it must come back whole rather than split in two.
    written.recentFiles = {"/home/ana/Smith, J/kim.qen", "/home/ana/jos\xC3\xA9/SCREEN.wdl"};
    written.windowPlace = std::make_pair(-20, 300);
    written.analysisLeaveOutCodes = "UX";
    written.readSymbolNames = true;
    EXPECT_EQ(readPreferences(writePreferences(written)), written);
    written.analysisLeaveOutCodes.clear(); // none left out is kept as such, not the default
    EXPECT_EQ(readPreferences(writePreferences(written)), written);
}

// A damaged or hand-edited file costs only what cannot be understood.
TEST(Preferences, ReadingPassesOverWhatItCannotUse) {
    // The zoom of abc, the line with no equals sign, the unfinished window pair, the empty recent
    // entry and the unknown key are all passed over. The carriage returns are dropped, and the
    // later zoom=900 is kept.
    const Preferences read = readPreferences("zoom=abc\r\nnonsense\nwindow=1,\nrecent=\n"
                                             "recent=/a.qen\r\nzoom=900\nfuture=1\n"
                                             "leaveoutcodes=U G\n");
    // 900 lands on kMaxZoom rather than the default of 100, so a zoom out of range is clamped, not
    // dropped.
    EXPECT_EQ(read.zoomPercent, kMaxZoom);
    EXPECT_EQ(read.recentFiles, std::vector<std::string>{"/a.qen"});
    EXPECT_FALSE(read.windowPlace);
    EXPECT_EQ(read.analysisLeaveOutCodes, "UGNX");
    EXPECT_EQ(readPreferences("").zoomPercent, 100);
}

TEST(Preferences, ZoomStepsStayWithinTheRange) {
    struct Case {
        int from, direction, to;
    };
    // Steps are 25 apart and clamp at 100 and 250. An off-step value goes to the next step in the
    // asked direction: 130 gives 150 going up and 125 going down. Direction 0 resets to 100.
    for (const Case& c : std::vector<Case>{{100, 1, 125},
                                           {225, 1, 250},
                                           {250, 1, 250},
                                           {125, -1, 100},
                                           {100, -1, 100},
                                           {200, 0, 100},
                                           {130, 1, 150},
                                           {130, -1, 125}}) {
        EXPECT_EQ(zoomStep(c.from, c.direction), c.to) << c.from << " " << c.direction;
    }
}

TEST(Preferences, RecentFilesKeepTheLastEightNewestFirstEachOnce) {
    Preferences p;
    for (int i = 1; i <= 10; ++i)
        noteRecentFile(p, "/s" + std::to_string(i) + ".qen");
    // Ten notes leave s10 down to s3. Noting s5 again moves it to the front instead of adding a
    // second copy, so the list stays at eight.
    noteRecentFile(p, "/s5.qen");
    EXPECT_EQ(p.recentFiles,
              (std::vector<std::string>{"/s5.qen", "/s10.qen", "/s9.qen", "/s8.qen", "/s7.qen",
                                        "/s6.qen", "/s4.qen", "/s3.qen"}));
}

// The preferences live beside quenlith.set, in their own file; quenlith.set is not touched.
TEST(Preferences, ZoomIsRememberedBesideTheSettingsFile) {
    FakeWorld world;
    Quenlith& q = *world.q;
    q.config.settingsFile = world.path("config/quenlith/quenlith.set");
    zoomCommand(q, 1);
    zoomCommand(q, 1);
    // The .set name gives way to .ini in the same folder, and the written file holds the zoom line
    // alone.
    EXPECT_EQ(world.read(world.path("config/quenlith/quenlith.ini")), "zoom=150\n");
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(q.config.settingsFile)));

    FakeWorld later;
    Quenlith& again = *later.q;
    again.config.settingsFile = q.config.settingsFile;
    loadPreferences(again);
    EXPECT_EQ(again.preferences.zoomPercent, 150);
}

TEST(Preferences, AnUnwritableFileIsReportedOnce) {
    FakeWorld world;
    Quenlith& q = *world.q;
    // A plain file named config stands where the folder must be created, so every write fails, yet
    // the zoom still changes in memory.
    world.write("config", "a file where the folder should be");
    q.config.settingsFile = world.path("config/quenlith/quenlith.set");
    zoomCommand(q, 1);
    zoomCommand(q, 1);
    ASSERT_EQ(world.messages.shown.size(), 1u);
    EXPECT_NE(world.messages.shown[0].text.find("quenlith.ini"), std::string::npos);
    EXPECT_EQ(q.preferences.zoomPercent, 150);
}

} // namespace
} // namespace quenlith
