/*
 * Checks that the text kinds stay apart and convert by their own rules. Cp1252Text moves between
 * bytes and UTF-16 or UTF-8, and reports characters it has no byte for. Path keeps raw bytes
 * through std::filesystem, even ones that are not UTF-8, and displays them. Message fills each
 * placeholder from a value converted according to its kind.
 */
#include "core/message.h"
#include "core/qt_path.h"
#include "core/text_types.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <type_traits>

using namespace quenlith;

namespace {

// The kinds of text cannot stand in for each other, nor be made from a plain string by accident.
static_assert(!std::is_convertible_v<std::string, Cp1252Text>);
static_assert(!std::is_convertible_v<std::string, PhoneticCodes>);
static_assert(!std::is_convertible_v<std::string, Path>);
// Explicit construction across kinds is refused too, not just implicit conversion.
static_assert(!std::is_constructible_v<Cp1252Text, Path>);
static_assert(!std::is_constructible_v<Path, Cp1252Text>);
static_assert(!std::is_constructible_v<PhoneticCodes, Cp1252Text>);

// All 256 byte values in order, NUL included, so every Windows-1252 byte is tried.
std::string everyByte() {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    return all;
}

TEST(Cp1252Text, EveryByteRoundTripsThroughUnicode) {
    const Cp1252Text all(everyByte());
    // Starting at true proves that a successful conversion actively clears the flag.
    bool refused = true;
    EXPECT_EQ(Cp1252Text::fromUtf16(all.toUtf16(), &refused), all);
    EXPECT_FALSE(refused);
    EXPECT_EQ(Cp1252Text::fromUtf8(all.toUtf8(), &refused), all);
    EXPECT_FALSE(refused);
    // 0xE9 becomes the two UTF-8 bytes C3 A9, and 0x80 becomes the three bytes of the euro sign.
    EXPECT_EQ(Cp1252Text("caf\xE9 \x80").toUtf8(), "caf\xC3\xA9 \xE2\x82\xAC");
}

TEST(Cp1252Text, CharactersWithoutAByteAreRefusedOrShownAsQuestionMarks) {
    const std::u16string text = u"\u0141\u00F3d\u017A \U0001F600\u20AC";
    bool refused = false;
    // The literal is split so that \xF3 does not absorb the following d as another hex digit.
    EXPECT_EQ(Cp1252Text::fromUtf16(text, &refused), Cp1252Text("\xF3"
                                                                "d \x80"));
    EXPECT_TRUE(refused);
    // Each character without a byte becomes one '?': the emoji is two UTF-16 units yet gives a
    // single '?', while ó and the euro sign keep their bytes.
    EXPECT_EQ(Cp1252Text::showing(text), Cp1252Text("?\xF3"
                                                    "d? ?\x80"));
}

// UTF-8 letters, and a name from an older archive whose bytes are no UTF-8 at all.
const std::string kPathNames[] = {"\xC5\x81\xC3\xB3" "d\xC5\xBA caf\xC3\xA9.qen", "k\xE9.qen",
                                  "a\x80\xFF.wav"};

// A folder of files named as above; Qt cannot name the ones that are no UTF-8, so the folder
// is removed through std::filesystem.
class PathOnDisk : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    void TearDown() override { std::filesystem::remove_all(folder.toFilesystem()); }

    // Joins the raw name bytes to the folder with '/' and writes one byte in binary mode, so a
    // name that is not UTF-8 reaches the file system unchanged.
    Path create(const std::string& name) const {
        const Path path(folder.bytes() + "/" + name);
        std::ofstream(path.toFilesystem(), std::ios::binary) << "x";
        return path;
    }

    QTemporaryDir dir;
    // folder is declared after dir, so it is initialised from an already created temporary folder.
    Path folder = pathFromQt(dir.path());
};

TEST_F(PathOnDisk, RoundTripsThroughTheFileSystem) {
    for (const std::string& name : kPathNames) {
        const Path path = create(name);
        EXPECT_EQ(Path::fromFilesystem(path.toFilesystem()), path) << name;
    }
    int found = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.toFilesystem())) {
        const Path listed = Path::fromFilesystem(entry.path());
        EXPECT_TRUE(std::filesystem::is_regular_file(listed.toFilesystem())) << listed.bytes();
        // Strips the folder and its separator to compare the bare name.
        const std::string name = listed.bytes().substr(folder.bytes().size() + 1);
        EXPECT_NE(std::find(std::begin(kPathNames), std::end(kPathNames), name),
                  std::end(kPathNames))
            << name;
        ++found;
    }
    // Three entries, one per name in kPathNames, so no file was lost or duplicated.
    EXPECT_EQ(found, 3);
}

TEST(Path, ShowsUtf8AndReadsOtherBytesAsWindows1252) {
    const std::pair<std::string, std::u16string> cases[] = {
        {"/home/jos\xC3\xA9/kt/data.loc", u"/home/jos\u00E9/kt/data.loc"},
        {"/home/\xC5\x81\xC3\xB3" "d\xC5\xBA", u"/home/\u0141\u00F3d\u017A"},
        {"/old/k\xE9.qen", u"/old/k\u00E9.qen"},
        {"/old/\xC3", u"/old/\u00C3"}, // a sequence cut short
        {"/odd/\xEF\xBF\xBD", u"/odd/\uFFFD"},
    };
    // Valid UTF-8 is decoded. Other bytes are shown as Windows-1252, so a lone C3 becomes Ã, while
    // EF BF BD is valid UTF-8 and shows as U+FFFD.
    for (const auto& [bytes, shown] : cases)
        EXPECT_EQ(Path(bytes).displayUtf16(), shown) << bytes;
}

// Each value is turned into Unicode by its kind: the same bytes read differently as a path and
// as a gloss, and nothing is guessed from what the bytes look like.
TEST(Message, ValuesAreConvertedByTheirKind) {
    struct Case {
        const char* name;
        Message message;
        std::u16string shown;
    };
    const Case cases[] = {
        {"a path: UTF-8", Message("Cannot open %1").arg(Path("/home/jos\xC3\xA9/kt/data.loc")),
         u"Cannot open /home/jos\u00E9/kt/data.loc"},
        {"a gloss: Windows-1252", Message("the gloss \"%1\"").arg(Cp1252Text("caf\xE9")),
         u"the gloss \"caf\u00E9\""},
        {"both in one message",
         Message("%1: \"%2\"").arg(Path("/home/jos\xC3\xA9")).arg(Cp1252Text("ni\xF1o")),
         u"/home/jos\u00E9: \"ni\u00F1o\""},
        {"a path without Windows-1252 letters", Message("%1").arg(Path("/home/\xC5\x81\xC3\xB3")),
         u"/home/\u0141\u00F3"},
        {"a gloss whose bytes happen to be UTF-8",
         Message("Can't find \"%1\"").arg(Cp1252Text("\xC3\xA9")), u"Can't find \"\u00C3\u00A9\""},
        {"the euro sign", Message("%1 5").arg(Cp1252Text("\x80")), u"\u20AC 5"},
        {"a system error", Message("Failed:\r%1").argUtf8("Permiso denegado \xC3\xA9"),
         u"Failed:\rPermiso denegado \u00E9"},
        {"numbers", Message("Word %1 of %2").arg(3).arg(static_cast<std::size_t>(400)),
         u"Word 3 of 400"},
        {"a part with values of its own",
         Message("%1\r%2").arg(Message("in %1").arg(Path("a.qen"))).arg(-1), u"in a.qen\r-1"},
        {"placeholders out of order", Message("%2 then %1").arg(1).arg(2), u"2 then 1"},
        {"a value holding a placeholder stays as it is",
         Message("%1 and %2").arg(Cp1252Text("%2")).arg(Cp1252Text("x")), u"%2 and x"},
        {"a placeholder without a value stays", Message("%1 of %2, 100%").arg(2), u"2 of %2, 100%"},
        {"plain", Message("plain"), u"plain"},
    };
    // These cases cover a value containing %2 that is not expanded again, a placeholder with no
    // value left as written, a bare % kept, and a nested Message filled before it is inserted.
    for (const Case& c : cases) {
        EXPECT_EQ(c.message.toUtf16(), c.shown) << c.name;
    }
}

} // namespace
