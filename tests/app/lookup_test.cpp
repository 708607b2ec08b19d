#include "app/dictionary/lookup.h"

#include "app/entry/entry_display.h"
#include "app/entry/field_keys.h"
#include "app/quenlith.h"
#include "kt/english_inflection.h"
#include "support/fake_platform.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

namespace quenlith {
namespace {

using testing::FakeWorld;

std::string fixture(const char* name) {
    std::ifstream in(std::string(QUENLITH_TEST_DATA "/dictionary/") + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A world with a US English dictionary loaded from `bytes`; the vowel and ing of the catalogue
// row are "I" and "IN" in phonetic codes.
void loadEnglish(FakeWorld& world, const std::string& bytes) {
    ASSERT_TRUE(testing::loadEnglishDictionary(world, bytes));
}

struct Expected {
    const char* gloss;
    const char* target;                  // nullptr: not found
    const char* transcription = nullptr; // nullptr: as target
};

void expectProposals(const Quenlith& q, const std::vector<Expected>& cases) {
    for (const auto& c : cases) {
        const TargetProposal proposal = proposeTarget(q, c.gloss);
        if (!c.target) {
            EXPECT_FALSE(proposal.found) << c.gloss << " gave " << proposal.target;
            continue;
        }
        EXPECT_TRUE(proposal.found) << c.gloss;
        EXPECT_EQ(proposal.target, c.target) << c.gloss;
        EXPECT_EQ(proposal.transcription, c.transcription ? c.transcription : c.target) << c.gloss;
        EXPECT_EQ(proposal.twoTranscriptions, c.transcription != nullptr) << c.gloss;
    }
}

// The fixture's targets are in dictionary notation; the proposals are phonetic codes
// (0x84 -> A, 0x91 -> Q, 0xE9 -> T, 0xEE -> E, 0x9F -> S, 0xBF -> Z, @ -> 0x81).
TEST(Lookup, EndingsFollowTheStemsLastSound) {
    FakeWorld world;
    loadEnglish(world, fixture("english.qnd"));
    expectProposals(
        *world.q,
        {
            // Exact matches: the gloss is lower-cased; a US dictionary ties aI.
            {"bed", "bEd"},
            {"Bed", "bEd"},
            {"bite", "bA\x83It"},
            {"want", "wAnt"}, // the last entry has no next entry to compare
                              // Plural and possessive: voiceless s, voiced z, z after a vowel,
                              // vowel + z otherwise.
            {"cats", "kQts"},
            {"myths", "mITs"},
            {"dogs", "dAgz"},
            {"dog's", "dAgz"},
            {"bees", "biz"},
            {"boxes", "bAksIz"},
            {"kisses", "kIsIz"},
            // Progressive: doubled last letter, plain, and a stem in e.
            {"running", "rAnIN"},
            {"playing", "pleIIN"},
            {"making", "meIkIN"},
            // Past: vowel + d after t and d, t after the other voiceless sounds, d otherwise.
            {"stopped", "stApt"},
            {"kissed", "kIst"},
            {"played", "pleId"},
            {"wanted", "wAntId"},
            // Sounds written with two codes, or alone in a target, count as one sound.
            {"reached", "ritSt"}, // tŸ
            {"gripped", "grIpt"},
            {"hajjed", "hQdZd"}, // d¿
            {"ethed", "Tt"},     // the one-code target é
            {"bathed", "bQTt"},  // é after other codes
        });
}

TEST(Lookup, EdgeCasesOfTheSearch) {
    FakeWorld world;
    loadEnglish(world, fixture("english.qnd"));
    expectProposals(*world.q, {
                                  // Inflections are matched lower-cased too.
                                  {"Cats", "kQts"},
                                  {"DOG'S", "dAgz"},
                                  // A stem of one or two letters is matched only exactly.
                                  {"ox", "Aks"},
                                  {"oxes", nullptr},
                                  // A single match drops a final ø.
                                  {"soft", "sAft"},
                                  // Two transcriptions: the first to Target, the second to
                                  // Transcription, the ending after the conversion, a final ø kept.
                                  {"read", "rid", "rEd"},
                                  {"reads", "ridz", "rEdz"},
                                  {"tomatoes", "t\x81meIto\xF8z", "t\x81mAtoz"},
                                  {"tomato", "t\x81meIto\xF8", "t\x81mAto"},
                                  // A letter without a group, a gloss not beginning with a letter,
                                  // a word past the letter's entries.
                                  {"zebra", nullptr},
                                  {"1st", nullptr},
                                  {"\xE9"
                                   "clair",
                                   nullptr},
                                  {"catalogue", nullptr},
                                  {"", nullptr},
                              });
}

// Stems that spell a word only in part, beside the stems that spell it in English.
TEST(Lookup, EnglishSpellingMakesTheWordFromItsStem) {
    FakeWorld world;
    loadEnglish(world, fixture("english_spelling.qnd"));
    expectProposals(*world.q,
                    {
                        // A word's own entry wins over a stem that sorts before it.
                        {"pass", "pQs"},
                        {"princess", "prInsEs"},
                        {"princes", "prIns\xABz"},
                        // -es only after s, x, z, ch, sh and o; -s never after s, x, z and sh.
                        {"notes", "noUts"},
                        {"rates", "reIts"},
                        {"rides", "rA\x83Idz"},
                        {"cates", nullptr},
                        {"boxes", "bAksIz"},
                        {"buses", "b\xC3sIz"},
                        {"buzzes", "b\xC3zIz"},
                        {"churches", "tS\xCE\xD5tSIz"},
                        {"wishes", "wISIz"},
                        {"heroes", "hiroUz"},
                        {"buss", nullptr},
                        {"boxs", nullptr},
                        // A stem in e takes -s, -d and -ing, and wins over the stem without e.
                        {"hopes", "hoUps"},
                        {"hoped", "hoUpt"},
                        {"hoping", "hoUpIN"},
                        {"hating", "heItIN"},
                        {"biting", "bA\x83ItIN"},
                        {"hiding", "hA\x83IdIN"},
                        {"scraping", "skreIpIN"},
                        {"tapes", "teIps"},
                        {"planes", "pleInz"},
                        {"staged", "steIdZd"},
                        {"waded", "weIdId"},
                        {"bathed", "beIDd"},
                        // A doubled final consonant only after the stem without e.
                        {"hopping", "hApIN"},
                        {"hopped", "hApt"},
                        {"hops", "hAps"},
                        {"mated", "meItId"},
                        {"matting", nullptr},
                        {"matted", nullptr},
                        // The ending after ʃ, ŋ and ð.
                        {"washed", "wASt"},
                        {"pushed", "pUSt"},
                        {"finished", "fInISt"},
                        {"banged", "bQNd"},
                        {"belonged", "bIl\x8DNd"},
                        {"bananas", "b\xABnQn\xABz"},
                        // Two transcriptions take the ending of their own last sound.
                        {"wreaths", "riTs", "riDz"},
                        // Capitals.
                        {"Cats", "kQts"},
                        {"DOGS", "d\x8Dgz"},
                        {"Hoping", "hoUpIN"},
                        {"CAT'S", "kQts"},
                    });
}

// Stems in y, as the CMU Pronouncing Dictionary says the derived words: a consonant before
// -ies and -ied stands for the stem's y; after a vowel the y stays and takes -s and -ed.
TEST(Lookup, StemsInYAndPluralPossessives) {
    FakeWorld world;
    loadEnglish(world, "baby,beIbi\r\ncarry,k\x91ri\r\ncat,k\x91t\r\ncats,k\x91ts\r\n"
                       "city,sIti\r\ncry,kraI\r\nfly,flaI\r\nkey,ki\r\nkitty,kIti\r\n"
                       "lady,leIdi\r\npie,paI\r\nplay,pleI\r\nstay,steI\r\n"
                       "study,st\357di\r\nteddy,t\356di\r\ntie,taI\r\ntoy,toI\r\n");
    expectProposals(*world.q, {
                                  // -ies and -ied from consonant + y.
                                  {"babies", "beIbiz"},
                                  {"kitties", "kItiz"},
                                  {"teddies", "tEdiz"},
                                  {"cities", "sItiz"},
                                  {"Ladies", "leIdiz"},
                                  {"studies", "st\303diz"},
                                  {"studied", "st\303did"},
                                  {"carried", "kQrid"},
                                  {"cries", "krA\x83Iz"},
                                  {"cried", "krA\x83Id"},
                                  {"flies", "flA\x83Iz"},
                                  // A stem in ie keeps it: pies, tied.
                                  {"pies", "pA\x83Iz"},
                                  {"tied", "tA\x83Id"},
                                  // After a vowel the y stays.
                                  {"plays", "pleIz"},
                                  {"played", "pleId"},
                                  {"stayed", "steId"},
                                  {"keys", "kiz"},
                                  {"toys", "t\x8D\x83Iz"},
                                  {"plaies", nullptr},
                                  {"plaied", nullptr},
                                  {"keies", nullptr},
                                  // Possessives: singular 's, plural s' (the plural's own entry
                                  // first, else the plural derived).
                                  {"baby's", "beIbiz"},
                                  {"babies'", "beIbiz"},
                                  {"cats'", "kQts"},
                                  {"kitties'", "kItiz"},
                                  {"toys'", "t\x8D\x83Iz"},
                                  {"cat'", nullptr},
                              });
}

// The ending after each kind of last sound, with the linking vowel I and ing "IN".
TEST(Inflection, TheEndingFollowsTheStemsLastSound) {
    struct Case {
        const char* stemTarget; // dictionary notation
        const char* plural;
        const char* past;
    };
    const std::vector<Case> cases = {
        // Hissing sounds: the linking vowel before z; voiceless ones take t in the past.
        {"b\x84s", "Iz", "t"},
        {"b\xEFz", "Iz", "d"},
        {"w\x84\xF4", "Iz", "t"}, // ʃ
        {"wI\x9F", "Iz", "t"},    // ʃ
        {"wIS", "Iz", "t"},       // ʃ in the phonetic layout's code
        {"rit\x9F", "Iz", "t"},   // tʃ
        {"be\xBF", "Iz", "d"},    // ʒ
        {"beZ", "Iz", "d"},       // ʒ
        {"d\xEF"
         "d\xBF",
         "Iz", "d"}, // dʒ
        // t and d: the linking vowel before d in the past.
        {"k\x91t", "s", "Id"},
        {"b\xEE"
         "d",
         "z", "Id"},
        // The other voiceless sounds.
        {"st\x84p", "s", "t"},
        {"b\x84k", "s", "t"},
        {"l\x91"
         "f",
         "s", "t"},
        {"b\x91\xE9", "s", "t"}, // θ
        {"b\x91T", "s", "t"},    // θ
        {"\xE9", "s", "t"},      // θ alone
        {"l\x84x", "s", "t"},
        // Everything else is voiced.
        {"b\x91\xFC", "z", "d"}, // ŋ
        {"beI\xEB", "z", "d"},   // ð
        {"d\x93g", "z", "d"},
        {"bi", "z", "d"},
        {"pleI", "z", "d"},
        {"k\x91r", "z", "d"},
        {"r\xEFn", "z", "d"},
        {"", "z", "d"},
        // Neither a final ø nor a diacritic is the last sound.
        {"s\x84"
         "ft\xF8",
         "s", "Id"},
        {"k\x91t`", "s", "Id"}, // aspirated t
        {"b\x84s:", "Iz", "t"}, // long s
        {"d\x93g.", "z", "d"},  // devoiced g
        {"?", "s", "t"},        // the glottal stop is a sound
    };
    for (const auto& c : cases) {
        EXPECT_EQ(inflectionEnding(Inflection::Plural, c.stemTarget, "I", "IN"), c.plural)
            << c.stemTarget;
        EXPECT_EQ(inflectionEnding(Inflection::Past, c.stemTarget, "I", "IN"), c.past)
            << c.stemTarget;
        EXPECT_EQ(inflectionEnding(Inflection::Progressive, c.stemTarget, "I", "IN"), "IN");
    }
}

// An apple and 300 entries w10000 to w10299 (targets w0 to w299), so that the search strides
// through the w group up to the last entry.
std::string strideDictionary() {
    std::string bytes = "apple,\x91pl\r\n";
    for (int i = 0; i < 300; ++i)
        bytes += "w" + std::to_string(10000 + i) + ",w" + std::to_string(i) + "\r\n";
    return bytes;
}

TEST(Lookup, StridesStayInsideTheLoadedEntries) {
    FakeWorld world;
    loadEnglish(world, strideDictionary());
    expectProposals(*world.q, {
                                  {"w10000", "w0"},
                                  {"w10099", "w99"},
                                  {"w10100", "w100"},
                                  {"w10249", "w249"},
                                  {"w10299", "w299"}, // the last entry
                                  {"w10299s", "w299z"},
                                  {"w99999", nullptr}, // sorts after every entry
                                  {"wz", nullptr},
                                  {"apple", "Qpl"},
                              });
}

TEST(Lookup, AGroupMissingFromTheFileHidesNoOtherLetter) {
    FakeWorld world;
    loadEnglish(world, "apple,\x91pl\r\ncat,k\x91t\r\ndog,d\x84g\r\n");
    expectProposals(*world.q, {{"cat", "kQt"}, {"cats", "kQts"}, {"dog", "dAg"}, {"bat", nullptr}});
}

TEST(Lookup, AccentedInitialsAreFoundPastTheLetters) {
    FakeWorld world;
    loadEnglish(world, "apple,\x91pl\r\nzoo,zu\r\n\xE9"
                       "clair,eIkl\xEEr\r\n");
    expectProposals(*world.q, {{"\xE9"
                                "clair",
                                "eIklEr"},
                               {"\xC9"
                                "clair",
                                "eIklEr"}});
}

// The command: what the user sees in the window.
class LookupCommand : public ::testing::Test {
  protected:
    void SetUp() override {
        loadEnglish(world, fixture("english.qnd"));
        q.form.gloss.text = "cats";
    }
    FakeWorld world;
    Quenlith& q = *world.q;
};

TEST_F(LookupCommand, FillsBothFieldsAndEndsIdle) {
    q.form.target.text = "old";
    lookupTarget(q);
    EXPECT_EQ(q.form.target.text, "kQts");
    EXPECT_EQ(q.form.transcription.text, "kQts");
    EXPECT_TRUE(world.messages.shown.empty());
    EXPECT_FALSE(q.form.busy);
}

// The child's production is the clinician's record: a lookup, by the button or on entering
// Target, fills Target and never turns a typed Transcription into the dictionary's form.
TEST_F(LookupCommand, NeverReplacesATypedTranscription) {
    struct Case {
        const char* gloss;
        bool automatic;
        const char* target;
    };
    const std::vector<Case> cases = {
        {"cats", false, "kQts"},
        {"cats", true, "kQts"},
        {"read", false, "rid"}, // a word with two transcriptions
    };
    q.config.autoLookup = true;
    q.flags.secondTranscriptionDeclined = true;
    for (const Case& c : cases) {
        q.form.gloss.text = c.gloss;
        q.form.target.text.clear();
        q.form.transcription.text = "dOd";
        if (c.automatic)
            gotFocus(q, Control::Target);
        else
            lookupTarget(q);
        EXPECT_EQ(q.form.target.text, c.target) << c.gloss;
        EXPECT_EQ(q.form.transcription.text, "dOd") << c.gloss;
    }
}

// The gloss is Windows-1252 and the message box is given UTF-8: each byte is the character
// Windows-1252 gives it, even where the bytes happen to form UTF-8 themselves.
TEST_F(LookupCommand, NotFoundShowsTheGlossAsTyped) {
    const std::pair<std::string, std::string> cases[] = {
        {"caf\xE9", "caf\xC3\xA9"},       // café
        {"\xC3\xA9", "\xC3\x83\xC2\xA9"}, // Ã©, not é
        {"\x80 5", "\xE2\x82\xAC 5"},     // the euro sign
    };
    for (const auto& [gloss, shown] : cases) {
        world.messages.shown.clear();
        q.form.gloss.text = gloss;
        lookupTarget(q);
        ASSERT_EQ(world.messages.shown.size(), 1u) << gloss;
        EXPECT_EQ(world.messages.shown[0].text, "Can't find \"" + shown + "\" in the dictionary");
    }
}

// With the automatic search on, the lookup's own move into the empty Target must not start
// another lookup: one message, and the lookup ends.
TEST_F(LookupCommand, NotFoundTellsOnceAndMovesToTarget) {
    q.config.autoLookup = true;
    q.form.gloss.text = "Cows";
    q.form.target.text = "old target";
    q.form.transcription.text = "old transcription";
    lookupTarget(q);

    ASSERT_EQ(world.messages.shown.size(), 1u);
    EXPECT_EQ(world.messages.shown[0].text, "Can't find \"Cows\" in the dictionary");
    EXPECT_EQ(world.messages.shown[0].caption, "Dictionary");
    EXPECT_EQ(world.messages.shown[0].icon, MessageIcon::None);
    EXPECT_EQ(q.form.target.text, "");
    EXPECT_EQ(q.form.transcription.text, "old transcription");
    EXPECT_EQ(q.form.focus, Control::Target);
    EXPECT_FALSE(q.form.busy);
    EXPECT_FALSE(q.flags.lookupRunning);

    // Moving into Target by hand afterwards searches again.
    gotFocus(q, Control::Gloss);
    gotFocus(q, Control::Target);
    EXPECT_EQ(world.messages.shown.size(), 2u);
}

TEST_F(LookupCommand, TwoTranscriptionsMessageUntilCancelled) {
    q.form.gloss.text = "read";
    world.messages.answers = {MessageAnswer::Ok, MessageAnswer::Cancel};
    for (int i = 0; i < 3; ++i)
        lookupTarget(q);

    ASSERT_EQ(world.messages.shown.size(), 2u) << "no message once Cancel was pressed";
    const MessageRequest& message = world.messages.shown[0];
    EXPECT_EQ(message.text, "This word has two transcriptions in the dictionary.\r"
                            "Make your selection by using the arrow buttons\r"
                            "to copy the Target form to the Transcription field\r"
                            "or vice versa.\r\rClick Cancel to stop display of this message.\r");
    EXPECT_EQ(message.buttons, MessageButtons::OkCancel);
    EXPECT_EQ(message.caption, "Quenlith");
    EXPECT_TRUE(q.flags.secondTranscriptionDeclined);
    EXPECT_EQ(q.form.target.text, "rid");
    EXPECT_EQ(q.form.transcription.text, "rEd");
}

TEST_F(LookupCommand, AutomaticSearchOnlyIntoAnEmptyTarget) {
    struct Case {
        bool autoLookup;
        const char* gloss;
        const char* target;
        const char* after;
    };
    const std::vector<Case> cases = {
        {true, "cats", "", "kQts"},
        {true, "cats", "typed", "typed"},
        {false, "cats", "", ""},
        {true, "", "", ""},
    };
    for (const auto& c : cases) {
        q.config.autoLookup = c.autoLookup;
        q.form.gloss.text = c.gloss;
        q.form.target.text = c.target;
        gotFocus(q, Control::Target);
        EXPECT_EQ(q.form.target.text, c.after) << c.autoLookup << " " << c.gloss << " " << c.target;
    }
    EXPECT_TRUE(world.messages.shown.empty());
}

// Declined, the question is not asked again on entering Target; the dictionary button, or
// Settings, asks it again.
TEST(LookupLoading, FirstLookupLoadsAfterAskingAndDecliningStopsAsking) {
    const std::vector<std::pair<const char*, std::function<void(Quenlith&)>>> askAgain = {
        {"the dictionary button", lookupTarget},
        {"Settings",
         [](Quenlith& q) {
             q.config.skipDictionaryLoad = 0; // the settings dialog was opened
             gotFocus(q, Control::Target);
         }},
    };
    for (const auto& [how, again] : askAgain) {
        SCOPED_TRACE(how);
        FakeWorld world;
        Quenlith& q = *world.q;
        q.config.ktFolder = world.path("kt/");
        q.config.dictionaryFile = world.write("kt/USAEngli.qnd", fixture("english.qnd"));
        q.config.autoLookup = true;
        q.form.gloss.text = "cats";
        world.messages.answers = {MessageAnswer::No};
        gotFocus(q, Control::Target);
        gotFocus(q, Control::Gloss);
        gotFocus(q, Control::Target);
        EXPECT_EQ(world.messages.shown.size(), 1u) << "declined once, not asked on entering";
        EXPECT_NE(q.form.notice.find("USAEngli phonetic dictionary is not loaded"),
                  std::string::npos)
            << q.form.notice;
        EXPECT_EQ(q.form.target.text, "");
        EXPECT_FALSE(q.form.busy);

        again(q);
        EXPECT_EQ(world.messages.shown.size(), 2u);
        EXPECT_EQ(q.form.target.text, "kQts");
    }
}

TEST(LookupLoading, WithoutADictionaryNameTheUserChoosesOne) {
    FakeWorld world;
    Quenlith& q = *world.q;
    q.config.ktFolder = world.path("kt/");
    const std::string chosen = world.write("mine/words.QND", fixture("english.qnd"));
    q.form.gloss.text = "cats";

    // Cancelled: nothing changes.
    lookupTarget(q);
    ASSERT_EQ(world.dialogs.openRequests.size(), 1u);
    const FileDialogRequest& request = world.dialogs.openRequests[0];
    EXPECT_EQ(request.title, "Select a Quenlith dictionary file");
    EXPECT_EQ(request.filter, "Quenlith Dictionary Files (*.qnd)|*.qnd");
    EXPECT_EQ(request.initialFolder, q.config.ktFolder);
    EXPECT_EQ(q.config.dictionaryFile, "");
    EXPECT_FALSE(q.form.busy);

    // Not a dictionary: the user is told, nothing loads.
    world.dialogs.openAnswers = {world.write("mine/notes.txt", "x")};
    lookupTarget(q);
    EXPECT_EQ(q.config.dictionaryFile, "");
    ASSERT_EQ(world.messages.shown.size(), 1u);
    EXPECT_NE(world.messages.shown[0].text.find("notes.txt"), std::string::npos);

    // A dictionary: it becomes the active one, is loaded and searched.
    world.dialogs.openAnswers = {chosen};
    lookupTarget(q);
    EXPECT_EQ(q.config.dictionaryFile, chosen);
    EXPECT_EQ(world.os.current, world.path("mine/"));
    EXPECT_EQ(q.form.target.text, "kQts");
}

TEST(LookupLoading, ADictionaryChosenWhileAnotherIsLoadedReplacesIt) {
    FakeWorld world;
    loadEnglish(world, "cat,k\x91t\r\n");
    Quenlith& q = *world.q;
    q.config.dictionaryFile.clear();
    world.dialogs.openAnswers = {world.write("kt/other.qnd", "cat,kat\r\n")};
    q.form.gloss.text = "cat";
    lookupTarget(q);
    EXPECT_EQ(q.form.target.text, "kat");
}

// After another dictionary was chosen and its load declined, the one still in memory is not
// searched under the new one's rules.
TEST(LookupLoading, OnlyTheActiveDictionaryIsSearched) {
    FakeWorld world;
    loadEnglish(world, fixture("english.qnd"));
    Quenlith& q = *world.q;
    q.config.dictionaryFile = world.write("kt/Spanish.qnd", "casa,kasa\r\n");
    world.messages.answers = {MessageAnswer::No};
    q.form.gloss.text = "gato";
    lookupTarget(q);
    EXPECT_EQ(q.form.target.text, "");
    EXPECT_EQ(world.messages.shown.size(), 1u) << "only the load question";
}

TEST(LookupSpanish, FileFirstThenTheRules) {
    FakeWorld world;
    Quenlith& q = *world.q;
    q.config.ktFolder = world.path("kt/");
    q.config.dictionaryFile = world.write("kt/spanish.qnd", "casa,kasa\r\ntaxi,taksi\r\n");
    q.form.dictionary.caption = "Spanish";
    q.tables.spanishSymbols[13] = "g";
    q.tables.spanishSymbols[1] = "s";
    q.tables.spanishSymbols[14] = "n";
    lookupTarget(q); // loads; the Gloss is empty
    ASSERT_EQ(q.tables.dictionary.entryCount, 2);
    EXPECT_EQ(q.tables.dictionary.letterStart, (std::array<int, 28>{}))
        << "the Spanish dictionary has no index";

    const std::vector<Expected> cases = {
        {"taxi", "taksi"}, // in the file: not "tasi" by rule
        {"gato", "gato"},  // by rule
        {"Y", "i"},
        {"h", ""},                     // nothing: both fields emptied
        {"canci\xF3n", "kansjo\xDBn"}, // the i before the vowel is a glide
        {"lago", "la\xC4"
                 "o"}, // 0xE7 converted
    };
    for (const auto& c : cases) {
        q.form.gloss.text = c.gloss;
        q.form.target.text = "x";
        q.form.transcription.text.clear();
        lookupTarget(q);
        EXPECT_EQ(q.form.target.text, c.target) << c.gloss;
        EXPECT_EQ(q.form.transcription.text, c.target) << c.gloss;
    }
    EXPECT_EQ(world.messages.shown.size(), 1u) << "only the load question: no not-found message";
}

// The Spanish dictionary takes Spanish plurals, never the English endings (hombres is no
// "ombRez", meses no "mesez"): -s after a vowel and -es after a consonant, the s being the
// installation's word-final s (here Latin American).
TEST(LookupSpanish, PluralsAreBuiltOnTheSingularsTarget) {
    FakeWorld world;
    Quenlith& q = *world.q;
    q.config.ktFolder = world.path("kt/");
    q.config.dictionaryFile = world.write("kt/Spanish.qnd", "hombre,omb\342e\r\nluz,lus\r\n"
                                                            "mes,mes\r\nrey,rei\r\ntaxi,taksi\r\n"
                                                            "taxi,tasi\r\n");
    q.form.dictionary.caption = "Spanish";
    const char* const latinAmerican[] = {"",      "s", "x", "j", "s", "s", "r\xDC", "R",
                                         "r\xDC", "b", "D", "d", "",  "g", "n"};
    for (std::size_t k = 0; k < 15; ++k)
        q.tables.spanishSymbols[k] = latinAmerican[k];
    lookupTarget(q); // loads
    ASSERT_EQ(q.tables.dictionary.entryCount, 6);

    expectProposals(q, {
                           {"hombres", "ombRes"},
                           {"meses", "meses"},
                           {"reyes", "rejes"},
                           {"luces", "luses"},
                           {"Hombres", "ombRes"},
                           // Two transcriptions: each its own plural.
                           {"taxis", "taksis", "tasis"},
                           // Not in the file, nor their singulars: by rule.
                           {"lindos", "lindos"},
                           {"tiendas", "tjendas"},
                           {"bienes", "bjenes"},
                       });
}

} // namespace
} // namespace quenlith
