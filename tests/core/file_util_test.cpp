#include "core/file_util.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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

TEST_F(FileUtil, DurableWriteTruncates) {
    put("d.txt", "longer old text");
    ASSERT_TRUE(writeFileDurably(path("d.txt"), "short"));
    EXPECT_EQ(readWholeFile(path("d.txt")), "short");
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
