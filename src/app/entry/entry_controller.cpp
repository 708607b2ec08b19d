/*
 * Wraps each entry handler so the main window learns what to refresh. measured snapshots the word
 * on show, runs the handler, snapshots again and adds to the caller's stated parts those the
 * differences imply. Each public method states only what the comparison cannot see, often just the
 * word fields, and leaves moves, stored words, caption, segment and focus changes to the
 * snapshots. The controller keeps a reference to the shared Quenlith state and owns nothing.
 */
#include "app/entry/entry_controller.h"

#include "app/audio/audio_review.h"
#include "app/audio/segments.h"
#include "app/entry/entry_display.h"
#include "app/entry/field_keys.h"
#include "app/entry/sample_table.h"
#include "app/quenlith.h"

#include <array>
#include <utility>

namespace quenlith {

namespace {

// What tells whether a handler moved the form, stored or counted words, or gave the focus.
struct WordOnShow {
    int index = 0;
    int count = 0;
    // Gloss, target, transcription, code and remark, compared as one array so any field stored
    // differently counts.
    std::array<std::string, 5> stored;
    std::string caption;
    bool segmentsChanged = false;
    Control focus = Control::None;

    static WordOnShow of(const Quenlith& q) {
        WordOnShow shown;
        shown.index = q.sample.currentIndex;
        shown.count = q.sample.count();
        // The entry is read only when currentIndex lies inside entries; otherwise stored stays
        // five empty strings.
        if (q.sample.currentIndex >= 0 &&
            static_cast<std::size_t>(q.sample.currentIndex) < q.sample.entries.size()) {
            const WordEntry& e = q.sample.entries[static_cast<std::size_t>(q.sample.currentIndex)];
            shown.stored = {e.gloss, e.target, e.transcription, e.code, e.remark};
        }
        shown.caption = q.form.caption;
        shown.segmentsChanged = q.sample.segmentsChanged;
        shown.focus = q.form.focus;
        return shown;
    }
};

bool isAudioKey(const Quenlith& q, int keyCode) {
    // The four configured audio keys plus the segment keys.
    return keyCode == q.config.playKey || keyCode == q.config.stopKey ||
           keyCode == q.config.reviewKey || keyCode == q.config.advanceKey || isSegmentKey(keyCode);
}

} // namespace

template <class Handler> Effects EntryController::measured(ViewParts stated, Handler&& handler) {
    const WordOnShow before = WordOnShow::of(q_);
    std::forward<Handler>(handler)();
    const WordOnShow after = WordOnShow::of(q_);
    // Starts with no focus and the stated parts; the comparisons below only add bits and never
    // clear one.
    Effects effects{std::nullopt, stated};
    // Focus is reported only when the handler changed it, so giving the field that already had it
    // yields nullopt.
    if (after.focus != before.focus) effects.focus = after.focus;
    // Another word on show: its number, its clip and segment, and where the other windows
    // mark it.
    if (after.index != before.index || after.count != before.count)
        effects.changed |= ViewPart::WordFields | ViewPart::WordPosition | ViewPart::Title |
                           ViewPart::Recording | ViewPart::SampleTable | ViewPart::Analysis;
    // A word stored: the sample differs from the file, and the other windows show the word.
    if (after.stored != before.stored)
        effects.changed |= ViewPart::Title | ViewPart::SampleTable | ViewPart::Analysis;
    if (after.caption != before.caption) effects.changed |= ViewPart::Title;
    // Compares the flag itself, so a handler that sets it and one that clears it both mark these
    // parts.
    if (after.segmentsChanged != before.segmentsChanged)
        effects.changed |= ViewPart::Title | ViewPart::Recording | ViewPart::SampleTable;
    return effects;
}

Effects EntryController::keyDown(Control control, int keyCode, int shift) {
    ViewParts stated = ViewPart::WordFields;
    // The recording's keys move its play position, its selection or a word's segment.
    if (isAudioKey(q_, keyCode))
        stated |= ViewPart::Recording | ViewPart::Title | ViewPart::SampleTable;
    return measured(stated, [&] { quenlith::keyDown(q_, control, keyCode, shift); });
}

EntryController::KeyResult EntryController::keyPress(Control control, unsigned char key) {
    KeyResult result;
    // takeAsTyped is written inside the lambda, so it holds the handler's answer once measured
    // returns.
    result.effects = measured(ViewPart::WordFields,
                              [&] { result.takeAsTyped = quenlith::keyPress(q_, control, key); });
    return result;
}

Effects EntryController::userEntered(Control control) {
    // The got-focus actions run here; a Target filled by the lookup is covered by WordFields and
    // any focus they move by the snapshot.
    return measured(ViewPart::WordFields, [&] { gotFocus(q_, control); });
}

Effects EntryController::userLeft(Control control) {
    return measured(ViewPart::WordFields, [&] { lostFocus(q_, control); });
}

Effects EntryController::glossRowChosen(int row) {
    return measured(ViewPart::WordFields, [&] { quenlith::glossRowChosen(q_, row); });
}

Effects EntryController::transcriptionRowChosen(int row) {
    return measured(ViewPart::WordFields, [&] { quenlith::transcriptionRowChosen(q_, row); });
}

Effects EntryController::remarkRowChosen(int row) {
    return measured(ViewPart::WordFields, [&] { quenlith::remarkRowChosen(q_, row); });
}

Effects EntryController::glossListOpens() {
    return measured(ViewPart::WordFields, [&] { glossDropDown(q_); });
}

Effects EntryController::goToNumber() {
    // WordPosition is stated because the box may be rewritten, for instance clamped to 1 or to the
    // count, while the index stays the same.
    return measured(ViewPart::WordFields | ViewPart::WordPosition,
                    [&] { quenlith::goToNumber(q_); });
}

Effects EntryController::wordNumberClicked() {
    return measured(ViewPart::WordPosition, [&] { quenlith::wordNumberClicked(q_); });
}

Effects EntryController::timeBoxEdited() {
    return measured(ViewPart::WordFields | ViewPart::Recording, [&] { timeBoxChanged(q_); });
}

Effects EntryController::timeBoxEnter() {
    return measured(ViewPart::WordFields | ViewPart::Recording,
                    [&] { quenlith::timeBoxEnter(q_); });
}

Effects EntryController::elapsedTimeClicked() {
    return measured(ViewPart::WordFields | ViewPart::Recording,
                    [&] { quenlith::elapsedTimeClicked(q_); });
}

Effects EntryController::refuseEdit(const std::string& why) {
    // Nothing is stated: the message line follows every command, so only what the snapshots see is
    // reported.
    return measured(ViewParts(), [&] { tellNotice(q_, Message(why)); });
}

Effects EntryController::goToWord(int index) {
    // A move to another index adds the position, table and analysis parts through the index
    // comparison.
    return measured(ViewPart::WordFields, [&] { quenlith::goToWord(q_, index); });
}

} // namespace quenlith
