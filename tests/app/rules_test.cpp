/*
 * Drives three entry rules, checkOneDiacritic, checkJunctureAgreement and checkRequiredFields,
 * through one table of cases. Each case gets a fresh FakeWorld, fills the Gloss, Target,
 * Transcription and Code boxes, and calls the rule. It then checks that the rule returns true
 * exactly when no message is expected. On a failure it checks for one OK-only box with no icon,
 * the caption "Quenlith" and the expected text. In every case it checks that the rule leaves the
 * Target and Transcription text as it found them.
 */
#include "app/entry/rules.h"

#include "support/fake_platform.h"

#include <gtest/gtest.h>

namespace quenlith {
namespace {

using testing::FakeWorld;

const std::string kDiacriticTarget = "Use only one diacritic per segment in your Target";
const std::string kDiacriticTranscription =
    "Use only one diacritic per segment in your Transcription";
// The \r characters are part of the expected text, which is compared whole with the shown box, so
// a message that breaks its lines in other places fails the case.
const std::string kTargetJuncture =
    "Your Target contains a juncture marker\rand your Transcription does not.\rThey must agree.";
const std::string kTranscriptionJuncture =
    "Your Transcription contains a juncture marker\rand your Target does not.\rThey must agree.";
const std::string kRequired = "You must enter data in the Gloss, Target, and\rTranscription Fields";

// One table row: the rule under test as a plain function on the program state, the four box texts,
// and the message the rule must show.
struct RuleCase {
    const char* name;
    bool (*rule)(Quenlith&);
    std::string gloss, target, transcription, code;
    std::string message; // empty: the rule passes
};

TEST(EntryRules, PassOrFailWithTheirOwnMessage) {
    // Grouped by rule. In the juncture group a space anywhere, even first or last, counts as a
    // marker, and only a Code of exactly "Problem" lets disagreement pass. When both fields break
    // the diacritic rule, the Transcription message is expected. A single space fills a required
    // field.
    const std::vector<RuleCase> cases = {
        // One diacritic per segment.
        {"two diacritics side by side", checkOneDiacritic, "cup", "pH~", "pH", "",
         kDiacriticTarget},
        {"diacritics apart", checkOneDiacritic, "cup", "HaW", "pHa~", "", ""},
        {"a single diacritic", checkOneDiacritic, "cup", "~", "~", "", ""},
        {"empty fields", checkOneDiacritic, "", "", "", "", ""},
        {"pair at the very end", checkOneDiacritic, "x", "pa\xF9-", "pa", "", kDiacriticTarget},
        {"pair far along the text", checkOneDiacritic, "x", "pa", "kAtpa\xA4\xDA", "",
         kDiacriticTranscription},
        {"pairs in both name the Transcription", checkOneDiacritic, "x", "(9", "W\xD1", "",
         kDiacriticTranscription},
        {"lower-case w and h are letters", checkOneDiacritic, "x", "wh", "hw", "", ""},
        {"the other codes of the set", checkOneDiacritic, "x", "5\xA6", "p", "", kDiacriticTarget},
        {"a doubled hyphen", checkOneDiacritic, "x", "p", "--", "", kDiacriticTranscription},
        {"a space is no diacritic", checkOneDiacritic, "x", "H H", "p", "", ""},
        // Juncture markers agree.
        {"space in Target only", checkJunctureAgreement, "x", "a b", "ab", "", kTargetJuncture},
        {"space in Transcription only", checkJunctureAgreement, "x", "ab", "a b", "",
         kTranscriptionJuncture},
        {"a leading space counts", checkJunctureAgreement, "x", " ab", "ab", "", kTargetJuncture},
        {"a trailing space counts", checkJunctureAgreement, "x", "ab", "ab ", "",
         kTranscriptionJuncture},
        {"Problem lets it pass", checkJunctureAgreement, "x", "a b", "ab", "Problem", ""},
        {"problem in lower case does not", checkJunctureAgreement, "x", "a b", "ab", "problem",
         kTargetJuncture},
        {"spaces in both", checkJunctureAgreement, "x", "a b", "ab ", "", ""},
        {"spaces in neither", checkJunctureAgreement, "x", "ab", "ab", "", ""},
        {"one space each", checkJunctureAgreement, "x", " ", " ", "", ""},
        // Required fields.
        {"all three filled", checkRequiredFields, "cat", "kQt", "kAt", "", ""},
        {"no Gloss", checkRequiredFields, "", "kQt", "kAt", "", kRequired},
        {"no Target", checkRequiredFields, "cat", "", "kAt", "", kRequired},
        {"no Transcription", checkRequiredFields, "cat", "kQt", "", "", kRequired},
        {"one space counts as filled", checkRequiredFields, " ", " ", " ", "", ""},
    };
    for (const RuleCase& c : cases) {
        // A new world per case, so boxes shown by one case are not counted in the next.
        FakeWorld world;
        Quenlith& q = *world.q;
        q.form.gloss.text = c.gloss;
        q.form.target.text = c.target;
        q.form.transcription.text = c.transcription;
        q.form.code.text = c.code;
        // Copied before the call so the checks at the end can show the rule did not rewrite the
        // Target or Transcription.
        const DataEntryForm before = q.form;

        EXPECT_EQ(c.rule(q), c.message.empty()) << c.name;
        if (c.message.empty()) {
            EXPECT_TRUE(world.messages.shown.empty()) << c.name;
        } else {
            // ASSERT ends the whole test here, skipping any later cases, rather than reading
            // shown[0] from an empty list.
            ASSERT_EQ(world.messages.shown.size(), 1u) << c.name;
            const MessageRequest& box = world.messages.shown[0];
            EXPECT_EQ(box.text, c.message) << c.name;
            EXPECT_EQ(box.buttons, MessageButtons::Ok) << c.name;
            EXPECT_EQ(box.icon, MessageIcon::None) << c.name;
            EXPECT_EQ(box.caption, "Quenlith") << c.name;
        }
        EXPECT_EQ(q.form.target.text, before.target.text) << c.name;
        EXPECT_EQ(q.form.transcription.text, before.transcription.text) << c.name;
    }
}

} // namespace
} // namespace quenlith
