/*
 * Tests how keystrokes and focus changes on entry-form fields are checked. The phonetic Target and
 * Transcription fields refuse a juncture key as their first character. The Code box keeps only
 * codes from the code table. Each case builds a fresh FakeWorld, drives keyPress or lostFocus, and
 * then inspects the box text, the form notice, the message boxes and the stored entry.
 */
#include "app/entry/entry_display.h"
#include "app/entry/field_keys.h"
#include "support/fake_platform.h"

#include <gtest/gtest.h>
#include <initializer_list>

namespace quenlith {
namespace {

using testing::FakeWorld;

TEST(FieldText, PhoneticKeysCannotStartWithAJuncture) {
    for (const Control field : {Control::Target, Control::Transcription}) {
        FakeWorld world;
        Quenlith& q = *world.q;
        ComboBox& box = field == Control::Target ? q.form.target : q.form.transcription;
        // A '+' into the empty field makes keyPress return false. The refusal goes to the form's
        // notice line, not a message box.
        EXPECT_FALSE(keyPress(q, field, '+'));
        EXPECT_EQ(box.text, "");
        EXPECT_TRUE(world.messages.shown.empty()) << "said without a box";
        EXPECT_EQ(q.form.noticeCount, 1);
        EXPECT_NE(q.form.notice.find("juncture at its start"), std::string::npos);
        // After letters, '+' no longer starts the field and is accepted. The expected "kA t" shows
        // that keyPress stores 'a' as 'A' and '+' as a space.
        for (const unsigned char key : std::initializer_list<unsigned char>{'k', 'a', '+', 't'})
            keyPress(q, field, key);
        EXPECT_EQ(box.text, "kA t");
        // The count staying at 1 shows that the accepted '+' raised no second notice.
        EXPECT_EQ(q.form.noticeCount, 1);
    }
}

// The Code box holds a listed code or nothing: Enter and leaving the box show a listed code
// by its name; anything else is refused with the list and the box gets its stored code back.
TEST(FieldText, CodeBoxTakesListedCodesOnly) {
    struct Case {
        const char* typed;
        bool byEnter;
        const char* shown;
        bool refused;
    };
    // "w" and "problem" match regardless of case, while "whisper" is refused although it starts a
    // listed name. A refused case gets back "Imitated", the code stored for word 0.
    const std::vector<Case> cases = {
        {"w", true, "Whispered", false},
        {"problem", false, "Problem", false},
        {"", true, "", false},
        {"whisper", true, "Imitated", true},
        {"whisper", false, "Imitated", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.byEnter ? " Enter" : " leaving"));
        FakeWorld world;
        Quenlith& q = *world.q;
        q.tables.codeTable = {{"W", "Whispered"}, {"P", "Problem"}, {"I", "Imitated"}};
        q.sample.lastIndex = 1;
        q.sample.entries[0] = {"cat", "kQt", "kQt", "Imitated", "", ""};
        q.form.gloss.rows = {"cat", "dog"};
        showEntry(q, 0);
        q.form.focus = Control::Code;
        q.form.code.text = c.typed;
        if (c.byEnter)
            keyPress(q, Control::Code, 0x0D);
        else
            lostFocus(q, Control::Code);
        // Only a refusal shows a message box.
        EXPECT_EQ(world.messages.shown.size(), c.refused ? 1u : 0u);
        if (c.refused) {
            EXPECT_EQ(q.form.code.text, c.shown);
            EXPECT_EQ(q.sample.currentIndex, 0) << "Enter does not move on";
        } else if (c.byEnter) {
            EXPECT_EQ(q.sample.entries[0].code, c.shown) << "stored by its name";
        } else {
            EXPECT_EQ(q.form.code.text, c.shown);
        }
    }
}

} // namespace
} // namespace quenlith
