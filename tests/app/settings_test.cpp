/*
 * Tests the settings dialog: loading it from the program's state, the effect of OK, the browse
 * buttons, the font boxes, the close box, Help, and the language offers that can open it. Each
 * dialog test starts from a fake world holding a KT folder with an English and a Spanish
 * dictionary. In that world start-up has already loaded the English dictionary. A Snapshot taken
 * before OK is compared with one taken after, to prove which state OK changed and which it left
 * alone. The offers test builds its own world for each case and checks the question asked and
 * whether the settings window was shown.
 */
#include "app/settings/settings.h"

#include "app/dictionary/load_dictionary.h"
#include "app/quenlith.h"
#include "core/file_util.h"
#include "kt/phonetic_dictionary.h"
#include "support/fake_platform.h"

#include <gtest/gtest.h>

namespace quenlith {
namespace {

using testing::FakeWorld;

// Character 36 allows the language offers, character 38 names catalogue row 0.
const std::string kPref = std::string(35, '0') + "100";

// Builds quen.dct with the two real rows first and then "none" rows, so that the default has ten
// rows. catalog(9) stops one row short, which the failed-OK cases expect to be reported against
// quen.dct.
std::string catalog(int rows = 10) {
    std::string bytes = "USAEnglish,CMUdict,I,I\xFC,0,0\r\nSpanish,Latino,e,in,0,0\r\n";
    for (int row = 2; row < rows; ++row)
        bytes += "none,none,,,0,0\r\n";
    return bytes;
}

// data.loc as a rewrite writes it, so that a rewrite with the same preference string leaves
// its bytes as they are.
std::string dataLoc(const std::string& pref = kPref) {
    return "/home/u/kt/data/\r\n 1 \r\n 0 \r\nabc\r\n" + pref + "\r\n";
}

// A KT folder with both dictionaries, and the program set up as start-up leaves it with the
// English dictionary loaded and the settings dialog just opened.
class SettingsDialog : public ::testing::Test {
  protected:
    // Runs again for each case of the failed-OK table, so every case starts from freshly written
    // files and a freshly loaded English dictionary.
    void SetUp() override {
        world.write("kt/data.loc", dataLoc());
        world.write("kt/quen.dct", catalog());
        english = world.write("kt/USAEngli.qnd", "cat,k\x91t\r\ndog,d\x84g\r\n");
        spanish = world.write("kt/Spanish.qnd", "casa,kasa\r\n");
        q.config.ktFolder = world.path("kt/");
        q.config.programFolder = world.path("program/");
        q.config.dictionaryFile = english;
        q.form.dictionary.caption = "USAEnglish";
        q.config.ktPreferences = kPref;
        q.config.offerDictionaryChange = true;
        q.config.linkingVowel = "I";
        q.config.ingEnding = "IN";
        q.config.reviewStepMs = 2500;
        // The load comes before the messages are cleared, so any message it shows is not counted
        // by the tests.
        loadDictionary(q);
        world.messages.shown.clear();
        // The dialog is opened last, so its boxes reflect the configuration set above.
        loadSettingsDialog(q, dialog);
    }

    // Everything OK may change, to compare before and after a failed OK.
    struct Snapshot {
        // Holds the data.loc bytes, the preference string, the dictionary caption and the linking
        // vowel, then the file the dictionary was loaded from, its catalogue row and its entry
        // count. Comparing two snapshots checks all of these at once.
        std::string dataLoc, pref, caption, vowel, DicNameLoaded;
        int dict, words;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot snapshot() const {
        return {world.read(world.path("kt/data.loc")),
                q.config.ktPreferences,
                q.form.dictionary.caption,
                q.config.linkingVowel,
                q.tables.dictionary.loadedFrom,
                q.config.dictionaryRow,
                q.tables.dictionary.entryCount};
    }

    FakeWorld world;
    // Bound to the world's program object, so setting q.config here changes the state the
    // functions under test read.
    Quenlith& q = *world.q;
    SettingsDialogState dialog;
    std::string english, spanish;
};

TEST_F(SettingsDialog, LoadShowsTheSettings) {
    EXPECT_TRUE(dialog.loaded);
    EXPECT_TRUE(dialog.visible);
    // 2500 ms is shown in seconds as "2.5"; after the reload below, 1000 ms shows as "1" with no
    // decimal part.
    EXPECT_EQ(dialog.reviewStep, "2.5");
    EXPECT_EQ(dialog.ktFolder, q.config.ktFolder);
    EXPECT_EQ(dialog.programFolder, q.config.programFolder);
    EXPECT_EQ(dialog.dictionaryFile, english);
    EXPECT_EQ(dialog.orthographicFont, "MS Sans Serif");
    EXPECT_EQ(dialog.phoneticFont, "SILDoulosIPA");
    EXPECT_TRUE(dialog.autoLookup);
    // Only fonts the machine can draw are offered (the fake has neither DejaVu font).
    EXPECT_EQ(dialog.orthographicFonts,
              (std::vector<std::string>{"Liberation Sans", "Liberation Serif"}));
    EXPECT_EQ(dialog.phoneticFonts,
              (std::vector<std::string>{"SILDoulosIPA", "SILManuscriptIPA", "SILSophiaIPA"}));

    // Loading the dialog a second time must take up changes made since the first load, both to the
    // interval and to the installed fonts.
    q.config.reviewStepMs = 1000;
    world.fonts.installed.erase("SILManuscriptIPA");
    loadSettingsDialog(q, dialog);
    EXPECT_EQ(dialog.reviewStep, "1");
    EXPECT_EQ(dialog.phoneticFonts, (std::vector<std::string>{"SILDoulosIPA", "SILSophiaIPA"}))
        << "a font that is gone is no longer offered";
}

TEST_F(SettingsDialog, OkWithTheLoadedDictionaryAppliesTheBoxesOnly) {
    const Snapshot before = snapshot();
    dialog.reviewStep = "1.5";
    dialog.autoLookup = false;
    dialog.orthographicFont = "Times New Roman";
    dialog.phoneticFont = "SILSophiaIPA";
    dialog.programFolder = world.path("elsewhere");
    settingsOK(q, dialog);

    // The dictionary box still names the loaded English file, so OK neither rewrites data.loc nor
    // reloads, and every snapshot field stays the same.
    EXPECT_EQ(snapshot(), before) << "data.loc not rewritten, the dictionary not reloaded";
    EXPECT_TRUE(world.messages.shown.empty());
    EXPECT_FALSE(dialog.loaded);
    EXPECT_FALSE(dialog.visible);
    EXPECT_EQ(q.config.reviewStepMs, 1500);
    EXPECT_FALSE(q.config.autoLookup);
    // The folder typed without a separator is stored with one added.
    EXPECT_EQ(q.config.programFolder, world.path("elsewhere/"))
        << "a folder ends with its separator";
    // The orthographic font goes to the gloss, code and remark boxes, and the phonetic font goes
    // to the target and transcription boxes.
    for (const ComboBox* box : {&q.form.gloss, &q.form.code, &q.form.remark})
        EXPECT_EQ(box->fontName, "Times New Roman");
    for (const ComboBox* box : {&q.form.target, &q.form.transcription})
        EXPECT_EQ(box->fontName, "SILSophiaIPA");
}

TEST_F(SettingsDialog, OkWithNothingLoadedRecordsAndLoadsTheSameDictionary) {
    // data.loc with every item on one line comes back one item a line.
    world.write("kt/data.loc", "/home/u/kt/data/,1,0,abc," + kPref + "\r\n");
    q.tables.dictionary = PhoneticDictionary{};
    settingsOK(q, dialog);

    EXPECT_EQ(world.read(world.path("kt/data.loc")), dataLoc());
    ASSERT_EQ(world.messages.shown.size(), 1u);
    EXPECT_EQ(world.messages.shown[0].text, "Load the USAEngli phonetic dictionary?");
    EXPECT_EQ(q.tables.dictionary.entryCount, 2);
    EXPECT_FALSE(q.form.busy);
    EXPECT_FALSE(dialog.loaded);
}

// The file dialog answers with Spanish.qnd. OK then rewrites the 38th preference character from 0
// to 1, matching catalogue row 1, and takes the linking vowel and ing ending from that row.
TEST_F(SettingsDialog, ChoosingSpanishRecordsItsRowAndLoadsIt) {
    world.dialogs.openAnswers = {spanish};
    browseDictionary(q, dialog);
    const FileDialogRequest& request = world.dialogs.openRequests.at(0);
    EXPECT_EQ(request.title, "Select a Quenlith dictionary file");
    EXPECT_EQ(request.filter, "Quenlith Dictionary Files (*.qnd)|*.qnd");
    EXPECT_EQ(request.initialFolder, q.config.ktFolder);
    EXPECT_EQ(dialog.dictionaryFile, spanish);

    std::vector<bool> visibleAtQuestion;
    // Records the dialog's visibility at each change, to prove that the dialog is hidden once,
    // before the load question is shown.
    dialog.onVisibilityChange = [&] { visibleAtQuestion.push_back(dialog.visible); };
    settingsOK(q, dialog);

    const std::string spanishPref = std::string(35, '0') + "101";
    EXPECT_EQ(world.read(world.path("kt/data.loc")), dataLoc(spanishPref));
    EXPECT_EQ(q.config.ktPreferences, spanishPref);
    EXPECT_EQ(q.config.dictionaryRow, 1);
    EXPECT_EQ(q.form.dictionary.caption, "Spanish");
    EXPECT_EQ(q.config.linkingVowel, "e");
    EXPECT_EQ(q.config.ingEnding, "in");
    EXPECT_TRUE(spanishActive(q.config));
    EXPECT_EQ(q.tables.dictionary.entryCount, 1);
    EXPECT_EQ(visibleAtQuestion, std::vector<bool>{false}) << "hidden before the load question";
    // A temporary file in the KT folder must not be left behind after OK.
    EXPECT_FALSE(fileExists(world.path("kt/temp.fil")));
}

// A dictionary with no row in the catalogue keeps row 0 and the English caption. data.loc is still
// rewritten, but with the same preference string, so its bytes do not change.
TEST_F(SettingsDialog, ADictionaryOutsideTheKtFolderLoadsWithoutACatalogueRow) {
    dialog.dictionaryFile = world.write("mine/Words.qnd", "zebra,zibr@\r\n");
    const std::string before = world.read(world.path("kt/data.loc"));
    settingsOK(q, dialog);
    EXPECT_EQ(q.tables.dictionary.entryCount, 1);
    EXPECT_EQ(q.config.dictionaryRow, 0);
    EXPECT_EQ(q.form.dictionary.caption, "USAEnglish");
    EXPECT_EQ(world.read(world.path("kt/data.loc")), before) << "rewritten with the same pref";
}

// A failed OK says what is wrong and where, leaves data.loc and the dictionary as they were,
// and keeps the dialog open for another try. A bad Time stops OK before anything is applied.
TEST_F(SettingsDialog, FailedOkKeepsTheDictionaryChoice) {
    struct Case {
        const char* name;
        std::string time;
        const char* file; // rewritten before OK, nullptr for none
        std::string bytes;
        const char* message;
        double timeInterval;
    };
    // The first case fails on the Time box alone. The others give a valid Time of "1" and then
    // break one file OK needs, so the expected interval of 1000 shows that a valid Time is applied
    // even when the dictionary step after it fails.
    const std::vector<Case> cases = {
        {"time not a number", "soon", nullptr, "", "\"soon\" is not a number", 2500},
        {"catalogue short", "1", "kt/quen.dct", catalog(9), "quen.dct", 1000},
        {"data.loc short", "1", "kt/data.loc", "/home/u/kt/data/\r\n 1 \r\n", "data.loc", 1000},
        {"pref short", "1", "kt/data.loc", dataLoc("0001"), "shorter than 38", 1000},
    };
    for (const auto& c : cases) {
        SetUp();
        // Overwrites the file after SetUp has written a good one, so only this case sees the
        // broken bytes.
        if (c.file) world.write(c.file, c.bytes);
        dialog.dictionaryFile = spanish;
        dialog.reviewStep = c.time;
        const Snapshot before = snapshot();
        settingsOK(q, dialog);

        // The snapshot is taken after the file was broken, so the comparison checks that OK
        // rewrote nothing further.
        EXPECT_EQ(snapshot(), before) << c.name;
        ASSERT_EQ(world.messages.shown.size(), 1u) << c.name;
        EXPECT_NE(world.messages.shown[0].text.find(c.message), std::string::npos)
            << c.name << ": " << world.messages.shown[0].text;
        EXPECT_TRUE(dialog.loaded && dialog.visible) << c.name;
        EXPECT_FALSE(q.form.busy) << c.name;
        EXPECT_FALSE(fileExists(world.path("kt/temp.fil"))) << c.name;
        EXPECT_EQ(q.config.reviewStepMs, c.timeInterval) << c.name;
    }
}

TEST_F(SettingsDialog, ABrokenDictionaryKeepsTheOldOneAndTheDialog) {
    // A line with no comma makes the Spanish dictionary unreadable. The test expects two messages,
    // the second naming the file, and expects the English dictionary to stay loaded.
    world.write("kt/Spanish.qnd", "casa\r\n");
    dialog.dictionaryFile = spanish;
    settingsOK(q, dialog);
    ASSERT_EQ(world.messages.shown.size(), 2u);
    EXPECT_NE(world.messages.shown[1].text.find("Spanish.qnd"), std::string::npos);
    EXPECT_EQ(q.tables.dictionary.loadedFrom, english);
    EXPECT_TRUE(dialog.loaded && dialog.visible);
    EXPECT_FALSE(dialog.busy);
    // Both the dialog's busy state and the main form's busy state must be cleared on the failure
    // path too.
    EXPECT_FALSE(q.form.busy) << "the pointer comes back";
}

TEST_F(SettingsDialog, BrowsingChangesTheVariablesAtOnce) {
    // The answers are consumed in order: the first goes to the KT folder browse, the second to the
    // program folder browse. Each folder is taken from the chosen file's directory, with a
    // separator added.
    world.dialogs.openAnswers = {world.write("kt2/data.loc", "x"),
                                 world.write("prog/QUENLITH.html", "")};
    browseKtFolder(q, dialog);
    browseProgramFolder(q, dialog);
    EXPECT_EQ(q.config.ktFolder, world.path("kt2/"));
    EXPECT_EQ(dialog.ktFolder, world.path("kt2/"));
    EXPECT_EQ(q.config.programFolder, world.path("prog/"));
    EXPECT_EQ(dialog.programFolder, world.path("prog/"));
    // Choosing the program folder also makes it the current directory.
    EXPECT_EQ(world.os.current, world.path("prog/"));
    ASSERT_EQ(world.dialogs.openRequests.size(), 2u);
    EXPECT_EQ(world.dialogs.openRequests[0].title, "Select KT folder");
    EXPECT_EQ(world.dialogs.openRequests[0].filter, "KT Data Location (data.loc)|data.loc");
    EXPECT_EQ(world.dialogs.openRequests[0].initialFolder, world.path("kt/"));
    EXPECT_EQ(world.dialogs.openRequests[1].title, "Select Quenlith folder");

    // Cancelled, or a file that is no dictionary: nothing changes.
    world.dialogs.openAnswers = {"", "", world.write("mine/notes.txt", "")};
    // Two cancelled dialogs and a non-.qnd file must leave the KT folder and both dictionary names
    // unchanged.
    browseKtFolder(q, dialog);
    browseDictionary(q, dialog);
    browseDictionary(q, dialog);
    EXPECT_EQ(q.config.ktFolder, world.path("kt2/"));
    EXPECT_EQ(q.config.dictionaryFile, english);
    EXPECT_EQ(dialog.dictionaryFile, english);

    // Text typed into the KT folder box is stored as typed, with no separator added, before OK is
    // pressed.
    settingsKtFolderChange(q, dialog, "/typed/kt");
    EXPECT_EQ(q.config.ktFolder, "/typed/kt") << "every keystroke counts before OK";
}

TEST_F(SettingsDialog, FontsThatCannotBeUsedAreRefused) {
    orthographicFontChange(q, dialog, "Times New Roman");
    EXPECT_EQ(q.form.gloss.fontName, "Times New Roman");
    // A font chosen in the box reaches the gloss box at once, but the code box only on OK.
    EXPECT_EQ(q.form.code.fontName, "MS Sans Serif") << "code follows on OK";
    // A font name the machine cannot use, or an empty one, is refused; the box and the form keep
    // the last good font.
    orthographicFontChange(q, dialog, "No Such Font");
    EXPECT_EQ(q.form.gloss.fontName, "Times New Roman");
    EXPECT_EQ(dialog.orthographicFont, "Times New Roman");

    phoneticFontChange(q, dialog, "SILManuscriptIPA");
    EXPECT_EQ(q.form.target.fontName, "SILManuscriptIPA");
    EXPECT_EQ(q.form.transcription.fontName, "SILManuscriptIPA");
    phoneticFontChange(q, dialog, "");
    EXPECT_EQ(q.form.target.fontName, "SILManuscriptIPA");
    EXPECT_EQ(dialog.phoneticFont, "SILManuscriptIPA");
}

TEST_F(SettingsDialog, CloseBoxAppliesNothing) {
    dialog.reviewStep = "9";
    // The close box hides the dialog without applying the edited Time, so the interval stays 2500.
    closeSettingsDialog(dialog);
    EXPECT_FALSE(dialog.loaded);
    EXPECT_EQ(q.config.reviewStepMs, 2500);
}

TEST_F(SettingsDialog, HelpOpensTheManual) {
    settingsGetHelp(q);
    ASSERT_EQ(world.help.requests.size(), 1u);
    // The help file is looked up in the program folder set by SetUp.
    EXPECT_EQ(world.help.requests[0].first, world.path("program/QUENLITH.html"));
}

// Each case calls one offer function directly. A question is asked only when offers are allowed,
// and the settings window opens only on Yes.
TEST(LanguageOffers, AskOnlyWhenAllowedAndOpenTheSettingsOnYes) {
    struct Case {
        void (*offer)(Quenlith&);
        bool offerDictionaryChange;
        MessageAnswer answer;
        const char* question; // nullptr: none asked
        int settingsShown;
    };
    const char* const toSpanish =
        "You are using an English dictionary.  Do you want to change it to Spanish?";
    const char* const toEnglish =
        "You are using a Spanish dictionary.  Do you want to change it to English?";
    const std::vector<Case> cases = {
        {offerSpanish, false, MessageAnswer::Yes, nullptr, 0},
        {offerEnglish, false, MessageAnswer::Yes, nullptr, 0},
        {offerSpanish, true, MessageAnswer::Yes, toSpanish, 1},
        {offerEnglish, true, MessageAnswer::Yes, toEnglish, 1},
        {offerSpanish, true, MessageAnswer::No, toSpanish, 0},
    };
    for (const auto& c : cases) {
        FakeWorld world;
        Quenlith& q = *world.q;
        q.config.offerDictionaryChange = c.offerDictionaryChange;
        // Set to 1 beforehand, so the check below can see it fall to 0 when Yes opens the settings
        // and stay 1 otherwise.
        q.config.skipDictionaryLoad = 1;
        q.form.caption = "Quenlith - s.qen";
        world.messages.answers = {c.answer};
        c.offer(q);
        EXPECT_EQ(world.windows.settingsShown, c.settingsShown);
        if (!c.question) {
            EXPECT_TRUE(world.messages.shown.empty());
            continue;
        }
        ASSERT_EQ(world.messages.shown.size(), 1u);
        EXPECT_EQ(world.messages.shown[0].text, c.question);
        EXPECT_EQ(world.messages.shown[0].caption, "Quenlith - s.qen");
        EXPECT_EQ(world.messages.shown[0].icon, MessageIcon::Question);
        EXPECT_EQ(q.config.skipDictionaryLoad, c.settingsShown ? 0 : 1);
    }
}

} // namespace
} // namespace quenlith
