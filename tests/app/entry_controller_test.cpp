#include "app/entry/entry_controller.h"

#include "support/entry_test_sample.h"
#include "support/fake_platform.h"

#include <functional>
#include <gtest/gtest.h>

namespace quenlith {
namespace {

using testing::FakeWorld;
using testing::loadSample;
using testing::numberedWords;
using testing::setFields;
using testing::word;

constexpr ViewPart kEveryPart[] = {ViewPart::WordFields,  ViewPart::WordPosition,
                                   ViewPart::Title,       ViewPart::Recording,
                                   ViewPart::SampleTable, ViewPart::Analysis};

// What each handler tells the window it changed: the window refreshes those parts alone, so a
// part left out is a part shown stale, and a part named for a keystroke is work done per key.
TEST(EntryEffects, NameThePartsEachGestureChanges) {
    struct Case {
        const char* gesture;
        std::function<Effects(EntryController&, Quenlith&)> act;
        ViewParts changed;   // these at least
        ViewParts unchanged; // and never these
        std::optional<Control> focus;
    };
    const ViewParts moved = ViewPart::WordFields | ViewPart::WordPosition | ViewPart::Title |
                            ViewPart::Recording | ViewPart::SampleTable | ViewPart::Analysis;
    const std::vector<Case> cases = {
        {"a letter typed into Remark",
         [](EntryController& c, Quenlith&) { return c.keyPress(Control::Remark, 'x').effects; },
         ViewPart::WordFields,
         ViewPart::WordPosition | ViewPart::Title | ViewPart::Recording | ViewPart::SampleTable |
             ViewPart::Analysis,
         std::nullopt},
        {"a symbol typed into Target",
         [](EntryController& c, Quenlith&) { return c.keyPress(Control::Target, 'A').effects; },
         ViewPart::WordFields, ViewPart::WordPosition | ViewPart::SampleTable | ViewPart::Analysis,
         std::nullopt},
        {"Enter in Remark stores the word and shows the next",
         [](EntryController& c, Quenlith&) { return c.keyPress(Control::Remark, 0x0D).effects; },
         moved,
         {},
         std::nullopt},
        {"Down in Target shows the next word",
         [](EntryController& c, Quenlith&) { return c.keyDown(Control::Target, vk::Down, 0); },
         moved,
         {},
         Control::Target},
        {"Enter on a word without its Gloss stores it, stays, and gives Gloss the focus",
         [](EntryController& c, Quenlith& q) {
             setFields(q, word("", "t2", "s2", "", "r2"));
             return c.keyPress(Control::Remark, 0x0D).effects;
         },
         ViewPart::WordFields | ViewPart::Title | ViewPart::SampleTable | ViewPart::Analysis,
         ViewPart::WordPosition, Control::Gloss},
        {"F1 adds a word",
         [](EntryController& c, Quenlith&) { return c.keyDown(Control::Target, vk::F1, 0); },
         moved,
         {},
         Control::Gloss},
        {"the play key",
         [](EntryController& c, Quenlith& q) {
             return c.keyDown(Control::Target, q.config.playKey, 0);
         },
         ViewPart::Recording, ViewPart::WordPosition | ViewPart::Analysis, std::nullopt},
        {"an edit refused on the message line",
         [](EntryController& c, Quenlith&) { return c.refuseEdit("You cannot enter this"); },
         {},
         ViewParts::all(),
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gesture);
        FakeWorld world;
        Quenlith& q = *world.q;
        loadSample(q, numberedWords(3), 1);
        q.form.focus = Control::Remark;
        q.flags.lastField = Control::Remark;
        EntryController entry(q);

        const Effects effects = c.act(entry, q);

        for (const ViewPart part : kEveryPart) {
            const auto bit = static_cast<unsigned>(part);
            if (c.changed.has(part)) {
                EXPECT_TRUE(effects.changed.has(part)) << "part " << bit;
            }
            if (c.unchanged.has(part)) {
                EXPECT_FALSE(effects.changed.has(part)) << "part " << bit;
            }
        }
        EXPECT_EQ(effects.focus, c.focus);
    }
}

// The field actions run on the user's own move into a field alone: a handler storing or
// showing a word gives the focus and runs none of them.
TEST(EntryEffects, OnlyTheUsersMoveRunsTheFieldActions) {
    FakeWorld world;
    Quenlith& q = *world.q;
    loadSample(q, {word("pig", "pIg", "pIg"), word("cat", "kAt", "")}, 0);
    q.form.focus = Control::Transcription;
    q.flags.lastField = Control::Transcription;
    EntryController entry(q);

    // Enter stores "pig" and shows "cat" with its Transcription empty: no Target copied in.
    const Effects shown = entry.keyPress(Control::Transcription, 0x0D).effects;
    ASSERT_EQ(q.sample.currentIndex, 1);
    EXPECT_TRUE(shown.changed.has(ViewPart::WordPosition));
    EXPECT_EQ(q.form.transcription.text, "");

    // Tab out of Transcription and back into it: the user's move copies the Target.
    entry.userLeft(Control::Transcription);
    const Effects entered = entry.userEntered(Control::Transcription);
    EXPECT_EQ(q.form.transcription.text, "kAt");
    EXPECT_TRUE(entered.changed.has(ViewPart::WordFields));
    EXPECT_FALSE(entered.changed.has(ViewPart::Analysis)) << "nothing was stored";
}

} // namespace
} // namespace quenlith
