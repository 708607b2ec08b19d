// Opening what is no sample from the window: Ctrl+O on a pipe, a folder or an endless device
// is refused at once with its reason (a pipe used to freeze the window), and a sample whose
// name is not UTF-8 opens and shows its name.
#include "app/quenlith.h"
#include "core/file_util.h"
#include "gui/data_entry_window.h"
#include "support/fake_platform.h"
#include "support/find_widget.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace quenlith {
namespace {

using testing::FakeWorld;
using testing::find;

struct OpenWorld {
    OpenWorld() {
        q.form.gloss.rows = {""};
        q.config.autoLookup = false;
        world.useKtFolder();
        q.config.ktDataFolder = world.path("data/");
        window.mirror();
        window.show();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // Ctrl+O from Gloss, the dialog answering `path`.
    void open(const std::string& path) {
        world.dialogs.openAnswers = {path};
        QTest::mouseClick(find<QComboBox>(window, "Gloss")->lineEdit(), Qt::LeftButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::ControlModifier);
        QApplication::processEvents();
    }

    FakeWorld world;
    Quenlith& q = *world.q;
    DataEntryWindow window{q};
};

TEST(SpecialFilesWindow, CtrlORefusesWhatIsNoFileAtOnce) {
    OpenWorld w;
    const std::string pipe = w.world.path("data/pipe.qen");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(w.world.path("data/folder.qen"))));
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::pair<std::string, std::string> cases[] = {
        {pipe, "it is a pipe (FIFO), not a file"},
        {w.world.path("data/folder.qen"), "it is a folder, not a file"},
    };
    for (const auto& [path, reason] : cases) {
        w.world.messages.shown.clear();
        w.open(path);
        ASSERT_EQ(w.world.messages.shown.size(), 1U) << path;
        EXPECT_EQ(w.world.messages.shown[0].text,
                  "The sample " + path + " could not be opened:\r" + reason);
        EXPECT_TRUE(w.q.sample.samplePath.empty()) << path;
    }
}

// A name in Latin-1 from an older archive, and one with letters Windows-1252 lacks: the title
// shows each as it reads, without question marks.
TEST(SpecialFilesWindow, ASampleNamedInLatin1OrBeyondWindows1252OpensAndShowsItsName) {
    const std::string bytes = readWholeFile(std::string(QUENLITH_TEST_DATA) +
                                            "/sample_worked_example.qen")
                                  .value_or("");
    const std::pair<std::string, QString> cases[] = {
        {"caf\xE9", QStringLiteral(u"café")},
        {"\xC5\x81\xC3\xB3" "d\xC5\xBA", QStringLiteral(u"Łódź")},
    };
    for (const auto& [name, title] : cases) {
        OpenWorld w;
        const std::string path = w.world.write("data/" + name + ".qen", bytes);
        ASSERT_TRUE(fileExists(path));
        w.open(path);
        EXPECT_TRUE(w.world.messages.shown.empty()) << w.world.messages.shown[0].text;
        EXPECT_EQ(w.q.sample.samplePath, path);
        // [*] is where the desktop's mark of unsaved changes goes.
        EXPECT_EQ(w.window.windowTitle(), QStringLiteral("Quenlith:  ") + title + QStringLiteral("[*]"));
    }
}

} // namespace
} // namespace quenlith
