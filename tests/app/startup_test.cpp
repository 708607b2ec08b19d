/*
 * Tests start-up through mainWindowLoad and the settings round trip through closingSequence, all
 * in a fake world. Helpers write a KT folder that start-up accepts: data.loc, the quen.dct
 * catalogue, the quen.spn Spanish list and the quen.cds code list. They also write a settings
 * file, and each test breaks or changes one piece of this. A bad KT folder or settings file must
 * show one "check settings" message naming the file, set needsSetup, open the settings window and
 * skip the rest of start-up. A good one fills the form, and a later close writes the settings file
 * that the next start reads back.
 */
#include "app/startup/startup.h"

#include "core/file_util.h"
#include "kt/config_files.h"
#include "support/fake_platform.h"

#include <QFile>
#include <gtest/gtest.h>

namespace quenlith {
namespace {

using testing::FakeWorld;

// Every settings complaint must begin with this text; the tests check it as a prefix, because the
// rest of the message names the file.
const std::string kCheckSettings = "Check settings, then exit and restart Quenlith";

// Writes up to values comma-separated values, six a row for ten rows, so 60 is a full catalogue.
// With 59, rows 0 to 8 take 54 values, row 9 takes five, and the loop stops with that row one
// value short.
std::string catalog(const std::string& row0 = "USAEnglish", int values = 60) {
    std::string bytes;
    const std::vector<std::string> names = {row0,   "Spanish", "none", "none", "none",
                                            "none", "none",    "none", "none", "none"};
    int written = 0;
    for (const auto& name : names) {
        const std::vector<std::string> row = {name, "x", "I", "I\xFC", "0", "0"};
        for (std::size_t i = 0; i < row.size() && written < values; ++i, ++written)
            bytes += (i == 0 ? "" : ",") + row[i];
        // Rows ended by the value limit still get their line ending.
        if (written > 0) bytes += "\r\n";
        if (written >= values) break;
    }
    return bytes;
}

// Row i has symbol "s", except row 2, which has "x", so the tests can tell row positions apart.
// Fifteen rows is one more than the symbol table's rows 1 to 14 hold.
std::string spanishList(int rows) {
    std::string bytes;
    for (int i = 1; i <= rows; ++i)
        bytes += (i == 2 ? std::string("x") : "s") + ",row\r\n";
    return bytes;
}

// A KT folder that start-up reads without complaint: row 0 active, language offers on.
void writeGoodKtFolder(const FakeWorld& world,
                       const std::string& pref = "0000000000000000000000000000000000010") {
    // Five lines: the data folder, two numbered items, a third item, and the preference string.
    world.write("kt/data.loc", "C:\\KT\\DATA\\\r\n 1 \r\n 0 \r\nabc\r\n" + pref + "\r\n");
    world.write("kt/quen.dct", catalog());
    world.write("kt/quen.spn", spanishList(3));
    world.write("kt/quen.cds", "P,Problem\r\nI,Imitated\r\n");
}

// Writes the settings lines in order: KT folder, program folder, dictionary, orthographic font,
// phonetic font, interval and the autoDic flag.
void writeSettings(const FakeWorld& world, const std::string& autoDic = " 1 ") {
    world.write("config/quenlith/quenlith.set", world.path("kt/") + "\r\n" +
                                                    world.path("program/") +
                                                    "\r\nold.qnd\r\nTimes New Roman\r\n"
                                                    "SILSophiaIPA\r\n 2500 \r\n" +
                                                    autoDic + "\r\n");
}

TEST(StartUp, GoodKtFolderFillsTheWindow) {
    FakeWorld world;
    writeGoodKtFolder(world);
    // The flag is written as 0, yet automatic lookup is expected on, because start-up turns it on
    // every time.
    writeSettings(world, " 0 ");
    Quenlith& q = *world.q;
    mainWindowLoad(q, "");

    EXPECT_TRUE(world.messages.shown.empty());
    EXPECT_FALSE(q.config.needsSetup);
    EXPECT_EQ(q.config.ktFolder, world.path("kt/"));
    EXPECT_EQ(q.config.reviewStepMs, 2500);
    EXPECT_TRUE(q.config.autoLookup) << "automatic search is on after every start";
    EXPECT_EQ(q.form.gloss.fontName, "Times New Roman");
    EXPECT_EQ(q.form.target.fontName, "SILSophiaIPA");
    EXPECT_EQ(q.form.transcription.fontName, "SILSophiaIPA");
    // The dictionary in the settings file is replaced by the file of catalogue row 0, whose name
    // is cut to eight characters: USAEnglish gives USAEngli.qnd.
    EXPECT_EQ(q.config.dictionaryFile, world.path("kt/USAEngli.qnd"))
        << "the catalogue replaces line 3";
    EXPECT_EQ(q.form.dictionary.caption, "USAEnglish");
    EXPECT_TRUE(q.config.offerDictionaryChange);
    EXPECT_EQ(q.config.dictionaryRow, 0);
    EXPECT_EQ(q.config.linkingVowel, "I");
    EXPECT_EQ(q.config.ingEnding, "IN") << "converted from the dictionary notation";
    EXPECT_EQ(q.tables.spanishSymbols[1], "s");
    EXPECT_EQ(q.tables.spanishSymbols[2], "x");
    // quen.spn has three rows, so row 4 and every row after it stay empty.
    EXPECT_EQ(q.tables.spanishSymbols[4], "") << "rows the file does not fill stay empty";
    EXPECT_EQ(q.form.code.rows, (std::vector<std::string>{"Problem", "Imitated"}));
    EXPECT_EQ(q.form.wordNumber.text, "1");
    EXPECT_EQ(q.form.wordCount.caption, "of 1");
    EXPECT_EQ(q.form.gloss.rows, std::vector<std::string>{""});
    EXPECT_EQ(q.sample.dateLine, "Date of Sample: 5/2/2002");
    EXPECT_EQ(q.sample.wordListLine, "Word List: none");
    EXPECT_EQ(q.sample.headerLine7, "ir");
    EXPECT_EQ(q.form.caption, "Quenlith - Untitled");
    EXPECT_EQ(world.windows.settingsShown, 0);
}

// An empty Spanish list is a list of no rows: start-up goes on, and every symbol is empty.
TEST(StartUp, EmptySpanishListLeavesEverySymbolEmpty) {
    FakeWorld world;
    writeGoodKtFolder(world);
    world.write("kt/quen.spn", "");
    writeSettings(world);
    Quenlith& q = *world.q;
    // A value left over from before must be cleared, so the whole table compares equal to an empty
    // one.
    q.tables.spanishSymbols[3] = "left over";
    mainWindowLoad(q, "");
    EXPECT_TRUE(world.messages.shown.empty());
    EXPECT_FALSE(q.config.needsSetup);
    EXPECT_EQ(world.windows.settingsShown, 0);
    EXPECT_EQ(q.tables.spanishSymbols, (std::array<std::string, 15>{}));
    EXPECT_EQ(q.form.code.rows, (std::vector<std::string>{"Problem", "Imitated"}))
        << "start-up went on to the code list";
}

TEST(StartUp, PrefChoosesTheCatalogueRow) {
    FakeWorld world;
    // Character 38 is 1: the Spanish row; the long name keeps 8 characters for its file.
    writeGoodKtFolder(world, "0000000000000000000000000000000000010"
                             "1extra");
    world.write("kt/quen.dct", catalog("USAEnglishLongName"));
    writeSettings(world);
    mainWindowLoad(*world.q, "");
    EXPECT_EQ(world.q->config.dictionaryRow, 1);
    EXPECT_EQ(world.q->config.dictionaryFile, world.path("kt/Spanish.qnd"));
    EXPECT_EQ(world.q->form.dictionary.caption, "Spanish");

    FakeWorld second;
    writeGoodKtFolder(second);
    second.write("kt/quen.dct", catalog("USAEnglishLongName"));
    writeSettings(second);
    mainWindowLoad(*second.q, "");
    EXPECT_EQ(second.q->config.dictionaryFile, second.path("kt/USAEngli.qnd"));
    EXPECT_EQ(second.q->form.dictionary.caption, "USAEnglish");
}

// Each broken KT folder stops start-up with the settings message and opens the dialog.
TEST(StartUp, BrokenKtFilesAskToCheckSettings) {
    struct Case {
        const char* what;
        std::function<void(const FakeWorld&)> breakIt;
        const char* named; // the file the message names
    };
    // Each case breaks one file of a good folder. The message must name that file, and the code
    // list must stay empty, proving that start-up stopped.
    const std::vector<Case> cases = {
        {"no data.loc",
         [](const FakeWorld& w) { QFile::remove(QString::fromStdString(w.path("kt/data.loc"))); },
         "data.loc"},
        {"data.loc short of its fifth item",
         [](const FakeWorld& w) { w.write("kt/data.loc", "a\r\nb\r\nc\r\n"); }, "data.loc"},
        {"quen.dct with 59 values",
         [](const FakeWorld& w) { w.write("kt/quen.dct", catalog("USAEnglish", 59)); }, "quen.dct"},
        {"no quen.spn",
         [](const FakeWorld& w) { QFile::remove(QString::fromStdString(w.path("kt/quen.spn"))); },
         "quen.spn"},
        {"quen.spn with 15 rows",
         [](const FakeWorld& w) { w.write("kt/quen.spn", spanishList(15)); }, "quen.spn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeWorld world;
        writeGoodKtFolder(world);
        writeSettings(world);
        c.breakIt(world);
        mainWindowLoad(*world.q, "");
        EXPECT_TRUE(world.q->config.needsSetup);
        ASSERT_EQ(world.messages.shown.size(), 1u);
        EXPECT_EQ(world.messages.shown[0].text.rfind(kCheckSettings, 0), 0u);
        EXPECT_NE(world.messages.shown[0].text.find(c.named), std::string::npos);
        EXPECT_EQ(world.messages.shown[0].caption, "Quenlith");
        EXPECT_EQ(world.windows.settingsShown, 1);
        EXPECT_TRUE(world.q->form.code.rows.empty()) << "the rest of start-up is skipped";
        // Opening the settings window is expected to leave the dictionary-load skip at 0.
        EXPECT_EQ(world.q->config.skipDictionaryLoad, 0);
    }
}

TEST(StartUp, NoSettingsAndNoKtFolderFallsBackToDefaults) {
    FakeWorld world;
    Quenlith& q = *world.q;
    mainWindowLoad(q, "");
    // With no settings file, the folders fall back to the platform's defaults, the interval to
    // 1000 ms and the phonetic font to SILDoulosIPA. The user's KT folder is empty, so the
    // check-settings path follows.
    EXPECT_EQ(q.config.ktFolder, world.os.ktFolder);
    EXPECT_EQ(q.config.programFolder, world.os.programFolder);
    EXPECT_EQ(q.config.reviewStepMs, 1000);
    EXPECT_EQ(q.form.target.fontName, "SILDoulosIPA");
    EXPECT_TRUE(q.config.needsSetup);
    ASSERT_EQ(world.messages.shown.size(), 1u);
    EXPECT_EQ(world.messages.shown[0].text.rfind(kCheckSettings, 0), 0u);
    EXPECT_EQ(world.windows.settingsShown, 1);
}

// When the user's KT folder is missing, the shipped folder is copied into it. data.loc's first
// item is then set to the platform data folder, and its preference string is carried over
// unchanged.
TEST(StartUp, FirstStartCopiesTheShippedKtFolder) {
    FakeWorld world;
    writeGoodKtFolder(world);
    // The fixture folder becomes the bundle; the user's KT folder does not exist yet.
    world.os.bundled = world.path("kt/");
    world.os.ktFolder = world.path("home/kt/");
    mainWindowLoad(*world.q, "");
    EXPECT_TRUE(world.messages.shown.empty());
    EXPECT_FALSE(world.q->config.needsSetup);
    EXPECT_EQ(world.q->config.ktFolder, world.path("home/kt/"));
    EXPECT_TRUE(fileExists(world.path("home/kt/quen.cds")));
    // KT's data folder now names the user's folder; the rest of data.loc is carried.
    const auto dataLoc = readDataLoc(world.read(world.path("home/kt/data.loc")));
    ASSERT_TRUE(dataLoc.ok());
    EXPECT_EQ(dataLoc->dataloc, world.os.dataFolder + "/");
    EXPECT_EQ(dataLoc->pref, "0000000000000000000000000000000000010");
}

TEST(StartUp, SettingsFileEndingEarlyAsksToCheckSettings) {
    FakeWorld world;
    writeGoodKtFolder(world);
    world.write("config/quenlith/quenlith.set", world.path("kt/") + "\r\nprog\r\n");
    mainWindowLoad(*world.q, "");
    EXPECT_TRUE(world.q->config.needsSetup);
    ASSERT_EQ(world.messages.shown.size(), 1u);
    EXPECT_EQ(world.messages.shown[0].text.rfind(kCheckSettings, 0), 0u);
    // The message names the file, the line and what is wrong there.
    EXPECT_NE(world.messages.shown[0].text.find(world.os.settingsPath +
                                                ", line 3: the file ends before the value for the "
                                                "dictionary"),
              std::string::npos)
        << world.messages.shown[0].text;
}

// Folder names holding a comma must come back whole after a restart. A second close must write the
// same settings bytes as the first, showing that nothing drifted.
TEST(StartUp, FolderNamesWithACommaSurviveARestart) {
    FakeWorld world;
    world.installShippedKtFolder();
    world.os.bundled = world.path("kt/");
    world.os.ktFolder = world.path("Smith, J/kt/");
    world.os.programFolder = world.path("Smith, J/program/");
    world.os.dataFolder = world.path("Smith, J/samples");
    mainWindowLoad(*world.q, "");
    EXPECT_TRUE(world.messages.shown.empty()) << world.messages.shown[0].text;
    ASSERT_TRUE(closingSequence(*world.q));
    const std::string settings = world.read(world.os.settingsPath);

    // The next start reads every value whole and changes nothing at its own close.
    const Platform platform = world.q->platform;
    // A new program object on the same platform stands in for a restart that reads the file the
    // first close wrote.
    world.q = std::make_unique<Quenlith>(platform);
    mainWindowLoad(*world.q, "");
    EXPECT_TRUE(world.messages.shown.empty()) << world.messages.shown[0].text;
    EXPECT_FALSE(world.q->config.needsSetup);
    EXPECT_EQ(world.q->config.ktFolder, world.path("Smith, J/kt/"));
    EXPECT_EQ(world.q->config.programFolder, world.path("Smith, J/program/"));
    EXPECT_EQ(world.q->config.ktDataFolder, world.path("Smith, J/samples/"));
    ASSERT_TRUE(closingSequence(*world.q));
    EXPECT_EQ(world.read(world.os.settingsPath), settings);
}

TEST(StartUp, MissingPhoneticFontEndsTheProgramWithoutWritingSettings) {
    FakeWorld world;
    world.fonts.installed.erase("SILDoulosIPA");
    // The program folder is given without a separator, yet the help path in the message has one,
    // so start-up adds the separator.
    world.os.programFolder = world.path("program"); // no separator at the end
    mainWindowLoad(*world.q, "");
    ASSERT_EQ(world.messages.shown.size(), 1u);
    const MessageRequest& box = world.messages.shown[0];
    EXPECT_EQ(box.text, "The phonetic fonts are not installed.");
    EXPECT_EQ(box.helpFile, world.path("program/QUENLITH.html"));
    EXPECT_EQ(box.helpContext, 1);
    EXPECT_TRUE(world.q->programEnded);
    EXPECT_EQ(world.windows.endRequests, 1);
    // Start-up ends before the settings file is ever written.
    EXPECT_FALSE(fileExists(world.os.settingsPath));
}

TEST(StartUp, SettingsRoundTripThroughClosing) {
    FakeWorld world;
    writeGoodKtFolder(world);
    writeSettings(world);
    mainWindowLoad(*world.q, "");
    ASSERT_TRUE(closingSequence(*world.q));
    // Closing sends a single Close command to audio.
    EXPECT_EQ(world.audio.commands, std::vector<std::string>{"Close"});

    const SettingsRead read = readSettingsFile(world.read(world.os.settingsPath));
    ASSERT_TRUE(read.complete);
    EXPECT_EQ(*read.ktDir, world.path("kt/"));
    EXPECT_EQ(*read.quenlithDir, world.path("program/"));
    EXPECT_EQ(*read.dicName, world.path("kt/USAEngli.qnd"));
    EXPECT_EQ(*read.orthographicFont, "Times New Roman");
    EXPECT_EQ(*read.phoneticFont, "SILSophiaIPA");
    EXPECT_EQ(*read.timeInterval, 2500);
    EXPECT_EQ(*read.autoDic, 1);
    // The interval and the flag are each written padded with spaces and on a line of their own.
    EXPECT_NE(world.read(world.os.settingsPath).find("\r\n 2500 \r\n 1 \r\n"), std::string::npos);
}

TEST(StartUp, SettingsThatCannotBeWrittenAreReported) {
    FakeWorld world;
    writeGoodKtFolder(world);
    writeSettings(world);
    mainWindowLoad(*world.q, "");
    // A folder where the settings file should be makes the write fail.
    world.q->config.settingsFile = world.path("kt");
    // A directory at the settings path makes the write fail. Closing still goes on and reports
    // that path in one message.
    EXPECT_TRUE(closingSequence(*world.q)) << "closing goes on";
    ASSERT_EQ(world.messages.shown.size(), 1u);
    EXPECT_NE(world.messages.shown[0].text.find(world.path("kt")), std::string::npos);
}

TEST(StartUp, WindowsVersionPicksTheSettingsFolder) {
    // The NT family (2000, NT 3.51, NT 4.0) maps to c:/WINNT; XP and 98 map to c:/windows.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Windows 2000", "c:/WINNT/quenlith.set"},   {"Windows NT 3.51", "c:/WINNT/quenlith.set"},
        {"Windows NT 4.0", "c:/WINNT/quenlith.set"}, {"Windows XP", "c:/windows/quenlith.set"},
        {"Windows 98", "c:/windows/quenlith.set"},
    };
    for (const auto& [version, file] : cases)
        EXPECT_EQ(windowsSettingsFile(version), file) << version;
}

TEST(StartUp, ThirtyCodesLoadInFileOrder) {
    FakeWorld world;
    writeGoodKtFolder(world);
    writeSettings(world);
    std::string codes;
    std::vector<std::string> names;
    // Names run from Code 29 down to Code 0, so a sorted list would fail the comparison. Letters
    // wrap after Z, so four codes reuse a letter, and all thirty must still appear.
    for (int i = 0; i < 30; ++i) {
        names.push_back("Code " + std::to_string(29 - i));
        codes += std::string(1, static_cast<char>('A' + i % 26)) + "," + names.back() + "\r\n";
    }
    world.write("kt/quen.cds", codes);
    mainWindowLoad(*world.q, "");
    EXPECT_EQ(world.q->form.code.rows, names);
    EXPECT_TRUE(world.messages.shown.empty());
}

TEST(StartUp, ShippedKtFolderStartsCleanly) {
    FakeWorld world;
    world.installShippedKtFolder();
    writeSettings(world);
    mainWindowLoad(*world.q, "");
    EXPECT_TRUE(world.messages.shown.empty());
    EXPECT_FALSE(world.q->config.needsSetup);
    EXPECT_NE(world.q->form.dictionary.caption.find("USA"), std::string::npos);
    EXPECT_TRUE(fileExists(world.q->config.dictionaryFile)) << world.q->config.dictionaryFile;
    const auto& rows = world.q->form.code.rows;
    EXPECT_NE(std::find(rows.begin(), rows.end(), "Problem"), rows.end());
    // Symbol rows 1 to 14 of the shipped list must each be at most four characters.
    for (int i = 1; i <= 14; ++i)
        EXPECT_LE(world.q->tables.spanishSymbols[static_cast<std::size_t>(i)].size(), 4u);
}

} // namespace
} // namespace quenlith
