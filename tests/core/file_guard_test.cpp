/*
 * Tests the file guard. fileIdentity gives a value that compares unequal after any kind of write,
 * and it can be turned into text and read back. The atomic writer's temporaries are recognised
 * only by an exact name pattern, and removeLeftoverTemporaries deletes only old ones. An atomic
 * save keeps the group and mode of the file it replaces. Each test gets a fresh QTemporaryDir; put
 * writes files and age moves a file's modification time into the past.
 */
#include "core/file_guard.h"
#include "core/file_util.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

using namespace quenlith;
namespace fs = std::filesystem;

namespace {

class FileGuard : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    std::string path(const std::string& name) const { return folder + name; }
    void put(const std::string& name, const std::string& bytes) const {
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    // Sets the modification time the given number of seconds back, so the removal code sees the
    // file as old.
    void age(const std::string& name, int seconds) const {
        fs::last_write_time(path(name), fs::file_time_type::clock::now() -
                                            std::chrono::seconds(seconds));
    }
    QTemporaryDir dir;
    std::string folder = dir.path().toStdString() + "/";
};

TEST_F(FileGuard, IdentityChangesWithEveryKindOfWrite) {
    put("kim.qen", "words");
    const auto before = fileIdentity(path("kim.qen"));
    ASSERT_TRUE(before);
    EXPECT_EQ(fileIdentity(path("kim.qen")), before);

    // Same size, same second: only the time's nanoseconds or the inode tell.
    ASSERT_TRUE(writeFileAtomically(path("kim.qen"), "WORDS"));
    EXPECT_NE(fileIdentity(path("kim.qen")), before);

    const auto replaced = fileIdentity(path("kim.qen"));
    // An append in place changes the file's size, so the identity changes again.
    std::ofstream(path("kim.qen"), std::ios::binary | std::ios::app) << "!";
    EXPECT_NE(fileIdentity(path("kim.qen")), replaced);

    fs::remove(path("kim.qen"));
    // Once the file is gone, fileIdentity gives no value.
    EXPECT_FALSE(fileIdentity(path("kim.qen")));
}

TEST_F(FileGuard, IdentityTextRoundTripsAndRefusesOtherText) {
    // The text form must give back all four fields unchanged.
    const FileIdentity id{1234, 1700000000123456789LL, 98765, 2049};
    EXPECT_EQ(identityFromText(identityText(id)), id);
    // Refused: empty text, three or five fields, a field that is not a number, and a trailing
    // space.
    for (const char* text : {"", "1 2 3", "1 2 3 4 5", "1 2 3 x", "a b c d", "1 2 3 4 "})
        EXPECT_FALSE(identityFromText(text)) << '"' << text << '"';
}

// The accepted form is a dot, the target's name, a dot, eight lower-case hex digits and ".tmp". A
// wrong case, wrong length, no leading dot, a non-hex digit, an extra suffix or an empty target is
// refused.
TEST_F(FileGuard, RecognisesOnlyTheWritersTemporaries) {
    struct Case {
        const char* name;
        const char* target;
        bool is;
    } cases[] = {
        {".kim.qen.0a1b2c3d.tmp", "kim.qen", true},
        {".kim.qen.0a1b2c3d.tmp", "kim", false},
        {".kim.qen.0A1B2C3D.tmp", "kim.qen", false}, // the writer uses lower case
        {".kim.qen.0a1b2c3.tmp", "kim.qen", false},
        {"kim.qen.0a1b2c3d.tmp", "kim.qen", false},
        {".kim.qen.0a1b2c3g.tmp", "kim.qen", false},
        {".kim.qen.0a1b2c3d.tmpx", "kim.qen", false},
        {"..0a1b2c3d.tmp", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isWriterTemporaryOf(c.name, c.target), c.is) << c.name << " of " << c.target;
}

TEST_F(FileGuard, LeftoverTemporariesGoOnlyWhenOldAndOfTheFile) {
    put("kim.qen", "sample");
    put(".kim.qen.0a1b2c3d.tmp", "half");   // old: left by a crash
    put(".kim.qen.11111111.tmp", "writing"); // young: another program is writing now
    put(".dog.qen.22222222.tmp", "other");   // another file's
    put(".kim.qen.notatemp.tmp", "user's");
    // A link whose name fits the pattern; it must survive as a link.
    fs::create_symlink(path("kim.qen"), path(".kim.qen.33333333.tmp"));
    for (const char* name : {".kim.qen.0a1b2c3d.tmp", ".dog.qen.22222222.tmp",
                             ".kim.qen.notatemp.tmp", "kim.qen"})
        age(name, 3600);

    // Only one file goes: the kim temporary that is both old and correctly named. The young one,
    // the dog file's, the badly named one and the link all stay.
    EXPECT_EQ(removeLeftoverTemporaries(path("kim.qen")), 1);
    EXPECT_FALSE(fs::exists(path(".kim.qen.0a1b2c3d.tmp")));
    for (const char* kept : {"kim.qen", ".kim.qen.11111111.tmp", ".dog.qen.22222222.tmp",
                             ".kim.qen.notatemp.tmp"})
        EXPECT_TRUE(fs::exists(path(kept))) << kept;
    EXPECT_TRUE(fs::is_symlink(path(".kim.qen.33333333.tmp")));

    // The whole folder (the settings folder at start): every old temporary, whoever's.
    EXPECT_EQ(removeLeftoverTemporariesIn(folder), 1);
    EXPECT_FALSE(fs::exists(path(".dog.qen.22222222.tmp")));
    EXPECT_TRUE(fs::exists(path(".kim.qen.11111111.tmp")));
}

// A sample in a folder shared by a group keeps its group and mode through a save, so the
// colleagues keep their access.
TEST_F(FileGuard, SaveKeepsTheGroupAndModeOfTheFileItReplaces) {
    // Another group than ours: root may give any; others only one they belong to.
    gid_t other = getegid();
    // Root may give any group number; other users can only use one of their own supplementary
    // groups.
    if (geteuid() == 0) {
        other = getegid() + 4242;
    } else {
        gid_t groups[64];
        const int count = getgroups(64, groups);
        for (int i = 0; i < count; ++i)
            if (groups[i] != getegid()) other = groups[i];
    }
    if (other == getegid()) GTEST_SKIP() << "the user belongs to one group only";

    const struct {
        const char* name;
        mode_t mode;
    } cases[] = {{"group.qen", 0660}, {"shared.qen", 0664}, {"private.qen", 0600},
                 {"setgid.qen", 02660}};
    for (const auto& c : cases) {
        put(c.name, "old");
        // An owner of -1 leaves the owner as it is and changes only the group.
        ASSERT_EQ(::chown(path(c.name).c_str(), static_cast<uid_t>(-1), other), 0);
        ASSERT_EQ(::chmod(path(c.name).c_str(), c.mode), 0);
        ASSERT_TRUE(writeFileAtomically(path(c.name), "new")) << c.name;
        struct stat info {};
        ASSERT_EQ(::stat(path(c.name).c_str(), &info), 0);
        EXPECT_EQ(info.st_gid, other) << c.name;
        // The 07777 mask keeps the permission and set-id bits and drops the file-type bits.
        EXPECT_EQ(info.st_mode & 07777, c.mode) << c.name;
        EXPECT_EQ(readWholeFile(path(c.name)), "new");
    }
}

} // namespace
