#include "core/file_util.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace quenlith;

namespace {

class FileUtil : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    std::string path(const std::string& name) const { return folder + name; }

    void put(const std::string& name, const std::string& bytes) const {
        std::ofstream(path(name), std::ios::binary) << bytes;
    }

    QTemporaryDir dir;
    std::string folder = dir.path().toStdString() + "/";
};

TEST_F(FileUtil, ReadsEveryByte) {
    const std::string bytes("a\r\n\0\xFF"
                            "b",
                            6);
    put("f.bin", bytes);
    EXPECT_EQ(readWholeFile(path("f.bin")), bytes);
    put("empty", "");
    EXPECT_EQ(readWholeFile(path("empty")), "");
}

TEST_F(FileUtil, ReadFailureSaysWhy) {
    std::string error;
    EXPECT_EQ(readWholeFile(path("missing"), &error), std::nullopt);
    EXPECT_EQ(error, "No such file or directory");

    error.clear();
    EXPECT_EQ(readWholeFile(folder, &error), std::nullopt);
    EXPECT_FALSE(error.empty());
}

TEST_F(FileUtil, AtomicWriteReplacesWholeFileAndLeavesNoTemporary) {
    put("out.txt", "old content that is longer");
    ASSERT_TRUE(writeFileAtomically(path("out.txt"), "new"));
    EXPECT_EQ(readWholeFile(path("out.txt")), "new");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(FileUtil, AtomicWriteFailureKeepsOldFile) {
    // A folder in the way of the target: the write must fail and report it.
    std::filesystem::create_directory(path("taken"));
    std::string error;
    EXPECT_FALSE(writeFileAtomically(path("taken"), "x", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(folderExists(path("taken")));

    error.clear();
    EXPECT_FALSE(writeFileAtomically(path("no/such/folder/f"), "x", &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(FileUtil, AtomicWriteGoesThroughLinksToTheirTarget) {
    // Absolute, relative and chained links: the file they name gets the bytes, and each link
    // stays a link (a reader through it sees the change).
    std::filesystem::create_directory(path("real"));
    put("real/data.loc", "old");
    std::filesystem::create_symlink(path("real/data.loc"), path("absolute"));
    std::filesystem::create_symlink("real/data.loc", path("relative"));
    std::filesystem::create_symlink("relative", path("chain"));
    for (const char* link : {"absolute", "relative", "chain"}) {
        std::string error;
        ASSERT_TRUE(writeFileAtomically(path(link), link, &error)) << link << ": " << error;
        EXPECT_TRUE(std::filesystem::is_symlink(path(link))) << link;
        EXPECT_EQ(readWholeFile(path("real/data.loc")), link);
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(path("real")),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(FileUtil, AtomicWriteRefusesReadOnlyFileAndKeepsPermissions) {
    namespace fs = std::filesystem;
    put("locked", "old");
    fs::permissions(path("locked"), fs::perms::owner_read | fs::perms::group_read);
    std::string error;
    EXPECT_FALSE(writeFileAtomically(path("locked"), "new", &error));
    EXPECT_EQ(error, "the file is read-only");
    EXPECT_EQ(readWholeFile(path("locked")), "old");

    // A writable file keeps its own permissions, whatever the umask would give a new one.
    put("shared", "old");
    const auto mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_write |
                      fs::perms::others_write;
    fs::permissions(path("shared"), mode);
    ASSERT_TRUE(writeFileAtomically(path("shared"), "new"));
    EXPECT_EQ(fs::status(path("shared")).permissions(), mode);
}

TEST_F(FileUtil, ShortWriteKeepsOldFileByteForByte) {
    // A file size limit makes the kernel store only part of the bytes, as a full disk does.
    // It is set in a child process so that this test process keeps its own limits.
    const std::string old = "the old sample\r\n";
    put("sample.qen", old);
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1024, 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::string error;
        const bool written =
            writeFileAtomically(path("sample.qen"), std::string(4096, 'x'), &error);
        const std::string report = (written ? "written" : "failed: ") + error;
        [[maybe_unused]] auto n = ::write(pipeFds[1], report.data(), report.size());
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string report;
    char buffer[256];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<std::size_t>(n)); // n > 0 here
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(report, "failed: File too large");
    EXPECT_EQ(readWholeFile(path("sample.qen")), old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              1);
}

// A pipe would block the reader for ever and a device like /dev/zero never ends: anything but a
// regular file is refused at once, with the reason, also behind a link.
TEST_F(FileUtil, ReadsOnlyRegularFiles) {
    ASSERT_EQ(::mkfifo(path("pipe.qen").c_str(), 0600), 0);
    std::filesystem::create_directory(path("folder.qseg"));
    std::filesystem::create_symlink(path("pipe.qen"), path("link-to-pipe.qen"));
    const std::pair<std::string, std::string> cases[] = {
        {path("pipe.qen"), "it is a pipe (FIFO), not a file"},
        {path("link-to-pipe.qen"), "it is a pipe (FIFO), not a file"},
        {path("folder.qseg"), "it is a folder, not a file"},
        {"/dev/zero", "it is a device, not a file"},
        {"/dev/null", "it is a device, not a file"},
    };
    for (const auto& [file, reason] : cases) {
        std::string error;
        EXPECT_EQ(readWholeFile(file, &error), std::nullopt) << file;
        EXPECT_EQ(error, reason) << file;
    }
}

TEST_F(FileUtil, ReadRefusesMoreThanTheLimit) {
    put("hundred", std::string(100, 'x'));
    std::string error;
    EXPECT_EQ(readWholeFile(path("hundred"), &error, 100), std::string(100, 'x'));
    EXPECT_EQ(readWholeFile(path("hundred"), &error, 99), std::nullopt);
    EXPECT_EQ(error, "it is larger than 99 bytes, more than a file of this kind can hold");

    put("big", std::string((1u << 20) + 1, 'x'));
    EXPECT_EQ(readWholeFile(path("big"), &error, 1u << 20), std::nullopt);
    EXPECT_EQ(error, "it is larger than 1 MB, more than a file of this kind can hold");
}

// Names from older archives are often Latin-1: the bytes reach the system as they are.
TEST_F(FileUtil, NamesThatAreNotUtf8KeepTheirBytes) {
    const std::string name = "k\xE9.qen";
    ASSERT_TRUE(writeFileAtomically(path(name), "bytes"));
    EXPECT_TRUE(fileExists(path(name)));
    EXPECT_EQ(readWholeFile(path(name)), "bytes");
    EXPECT_EQ(std::filesystem::directory_iterator(folder)->path().filename().string(), name);
}

// "Permission denied" alone leaves the user looking at the file; it is the folder that refuses.
TEST_F(FileUtil, AFolderThatRefusesTheWriteIsNamed) {
    // Root may write into any folder of its own, not into /sys.
    std::string locked = "/sys/";
    if (::geteuid() != 0) {
        std::filesystem::create_directory(path("locked"));
        ::chmod(path("locked").c_str(), 0555);
        locked = path("locked/");
    }
    std::string error;
    EXPECT_FALSE(writeFileAtomically(locked + "kim.qen", "x", &error));
    EXPECT_EQ(error.rfind("the folder " + locked + " cannot be written to: ", 0), 0u) << error;
}

// In a sticky folder anyone may write to (like /tmp), another user can plant a link named like
// the file about to be saved. The kernel follows such a link only for its owner or the
// folder's owner; the writer, which resolves links itself, must hold to the same rule. Making
// files of another user takes root (which this machine's tests run as).
TEST_F(FileUtil, LinkPlantedByAnotherUserInASharedFolderIsNotFollowed) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a link to another user";
    const uid_t me = 0;
    const uid_t other = 4242;
    struct Case {
        const char* name;
        mode_t folderMode;
        uid_t folderOwner, linkOwner;
        bool followed;
    };
    const Case cases[] = {
        {"another user's link in a shared folder", 01777, me, other, false},
        {"the folder owner's link", 01777, other, other, true},
        {"the saver's own link", 01777, me, me, true},
        {"a folder that is not sticky", 0777, me, other, true},
        {"a sticky folder only its owner writes", 01755, me, other, true},
    };
    std::filesystem::create_directory(path("home"));
    int n = 0;
    for (const Case& c : cases) {
        const std::string shared = path("shared" + std::to_string(++n));
        const std::string mine = path("home/mine" + std::to_string(n) + ".qen");
        put("home/mine" + std::to_string(n) + ".qen", "mine");
        std::filesystem::create_directory(shared);
        ASSERT_EQ(::chown(shared.c_str(), c.folderOwner, c.folderOwner), 0);
        ASSERT_EQ(::chmod(shared.c_str(), c.folderMode), 0);
        const std::string link = shared + "/report.qen";
        std::filesystem::create_symlink(mine, link);
        ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);

        std::string error;
        EXPECT_EQ(writeFileAtomically(link, "saved", &error), c.followed) << c.name;
        EXPECT_EQ(readWholeFile(mine), c.followed ? "saved" : "mine") << c.name;
        EXPECT_TRUE(std::filesystem::is_symlink(link)) << c.name;
        if (!c.followed) {
            EXPECT_NE(error.find("a link made by another user"), std::string::npos) << error;
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(shared),
                                    std::filesystem::directory_iterator()),
                      1)
                << c.name << ": a temporary was left";
        }
    }
}

TEST_F(FileUtil, ResolveKtPathIgnoresCaseOnlyWhenNeeded) {
    put("DATA.LOC", "x");
    put("Quen.Cds", "x");
    put("twin.ltn", "x");
    put("TWIN.LTN", "x");
    const std::pair<std::string, std::string> cases[] = {
        {"DATA.LOC", "DATA.LOC"},                           // exact
        {"data.loc", "DATA.LOC"},                           // one match ignoring case
        {"QUEN.CDS", "Quen.Cds"}, {"Twin.Ltn", "Twin.Ltn"}, // two candidates: no guess
        {"twin.ltn", "twin.ltn"},                           // exact wins over the other
        {"none.qnd", "none.qnd"},                           // nothing matches
    };
    for (const auto& [asked, found] : cases)
        EXPECT_EQ(resolveKtPath(path(asked)), path(found)) << asked;
    // The folder part is not guessed at.
    EXPECT_EQ(resolveKtPath(folder + "NoSuchDir/data.loc"), folder + "NoSuchDir/data.loc");
}

TEST_F(FileUtil, ExistsDistinguishesFilesAndFolders) {
    put("f", "");
    EXPECT_TRUE(fileExists(path("f")));
    EXPECT_FALSE(folderExists(path("f")));
    EXPECT_TRUE(folderExists(folder));
    EXPECT_FALSE(fileExists(folder));
    EXPECT_FALSE(fileExists(path("missing")));
}

// Clips are found by this: a name that is no UTF-8 (Latin-1 from an older archive) still names
// its file, and a folder is no clip.
TEST_F(FileUtil, ReadableFilesWhateverTheirNames) {
    put("k\xE9.wav", "x");
    put("caf\xC3\xA9.wav", "x");
    EXPECT_TRUE(fileReadable(path("k\xE9.wav")));
    EXPECT_TRUE(fileReadable(path("caf\xC3\xA9.wav")));
    EXPECT_FALSE(fileReadable(folder));
    EXPECT_FALSE(fileReadable(path("missing.wav")));
    // Qt cannot name the first file, so its folder could not remove it.
    std::filesystem::remove(path("k\xE9.wav"));
}

TEST(PathParts, SplitAtEitherSeparator) {
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
    };
    const Case cases[] = {
        {"c:\\kt\\data.loc", "c:\\kt\\", "data.loc"},
        {"/home/u/kt/quen.cds", "/home/u/kt/", "quen.cds"},
        {"a/b\\c.qen", "a/b\\", "c.qen"},
        {"sample.qen", "", "sample.qen"},
        {"/kt/", "/kt/", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(folderPart(c.path), c.folder) << c.path;
        EXPECT_EQ(fileNamePart(c.path), c.name) << c.path;
    }
}

TEST(PathParts, TrailingSeparator) {
    EXPECT_EQ(folderSeparator(), '/');
    EXPECT_EQ(withTrailingSeparator("/kt"), "/kt/");
    EXPECT_EQ(withTrailingSeparator("/kt/"), "/kt/");
    EXPECT_EQ(withTrailingSeparator("c:\\kt\\"), "c:\\kt\\");
    EXPECT_EQ(withTrailingSeparator(""), "");
}

} // namespace
