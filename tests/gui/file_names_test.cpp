// Names that are not UTF-8 (k\xE9.qen, Latin-1 from an older archive): Qt shows the bytes it
// cannot decode as U+FFFD, and the path a dialog hands back must still name the file.
#include "gui/qt_platform.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>

#include <sys/stat.h>

namespace quenlith {
namespace {

TEST(FileNames, PathsFromQtKeepTheBytesOfNamesThatAreNotUtf8) {
    QTemporaryDir dir;
    const std::string root = dir.path().toStdString();
    const std::string folder = root + "/caf\xE9";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(root)));
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    std::ofstream(folder + "/k\xE9.qen") << "x";
    std::ofstream(folder + "/plain.qen") << "x";
    struct Case {
        std::string path;
        std::string expected;
    };
    const Case cases[] = {
        {folder + "/k\xE9.qen", folder + "/k\xE9.qen"},
        {folder + "/plain.qen", folder + "/plain.qen"},
        // A new name (Save As) keeps its folder's bytes.
        {folder + "/new \xC3\xA9.qen", folder + "/new \xC3\xA9.qen"},
        {root + "/ni\xC3\xB1o.qen", root + "/ni\xC3\xB1o.qen"},
    };
    for (const Case& c : cases) {
        const QString shown = fromPath(c.path);
        EXPECT_EQ(toPath(shown), c.expected) << shown.toStdString();
    }
    EXPECT_TRUE(fromPath(folder + "/k\xE9.qen").contains(QChar::ReplacementCharacter))
        << "shown readably, the undecodable byte marked";
}

} // namespace
} // namespace quenlith
