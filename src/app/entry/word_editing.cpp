#include "app/entry/word_editing.h"

#include "app/entry/entry_display.h"
#include "app/entry/rules.h"
#include "app/quenlith.h"

#include <algorithm>
#include <string>

namespace quenlith {

namespace {

WordEntry& entryAt(Quenlith& q, int index) {
    return q.sample.entries[static_cast<std::size_t>(index)];
}

void storeBlankEntry(Quenlith& q, int index) {
    WordEntry& entry = entryAt(q, index);
    entry.clearFields();
    entry.code = " ";
}

void showEntryCount(Quenlith& q) {
    q.form.wordCount.caption = "of " + std::to_string(q.sample.count());
}

// The sample has a fixed number of slots; a word beyond them would be lost on the next save.
bool refuseWhenFull(Quenlith& q) {
    if (!q.sample.isFull()) return false;
    showMessage(q, Message("The sample is full: it holds %1 words, the most a sample can hold.")
                       .arg(kMaxEntries));
    return true;
}

// The merged word spans both words' stretches of the recording; the second word, now
// marked deleted, lets its own go.
void mergeSegments(WordEntry& into, WordEntry& from) {
    if (!from.segment) return;
    if (into.segment)
        into.segment = Segment{std::min(into.segment->startMs, from.segment->startMs),
                               std::max(into.segment->endMs, from.segment->endMs)};
    else
        into.segment = from.segment;
    from.segment.reset();
}

std::string firstTwenty(const std::string& first, const std::string& second) {
    return (first + " " + second).substr(0, 20);
}

} // namespace

void addWord(Quenlith& q) {
    DataEntryForm& f = q.form;
    if (f.gloss.text.empty() || f.target.text.empty() || f.transcription.text.empty()) {
        checkRequiredFields(q);
        giveFocus(q, Control::Gloss);
        return;
    }
    if (refuseWhenFull(q)) return;
    // A sample read without words takes the word on show as its first entry.
    const bool wasEmpty = q.sample.lastIndex < 0;
    if (wasEmpty) {
        q.sample.lastIndex = 0;
        q.sample.currentIndex = 0;
        f.gloss.rows.assign(1, std::string());
    }

    const bool stored = nextEntryStored(q, true);
    // A refused entry stays on show for correction; adding the word now would drop the edits.
    if (!stored) {
        if (wasEmpty) {
            q.sample.lastIndex = -1;
            f.gloss.rows.clear();
        }
        return;
    }

    q.sample.lastIndex += 1;
    q.sample.currentIndex = q.sample.lastIndex;
    f.gloss.rows.emplace_back();
    storeBlankEntry(q, q.sample.currentIndex);
    selectGlossRow(q, q.sample.currentIndex);
    showEntryCount(q);
    setFieldText(f.code, {});
    setFieldText(f.remark, {});
    f.transcription.rows.clear();
    giveFocus(q, Control::Gloss);
}

void insertWord(Quenlith& q) {
    SampleDocument& s = q.sample;
    if (s.currentIndex >= s.lastIndex) return;
    if (refuseWhenFull(q)) return;
    // The word on show moves down with what is typed into it.
    if (!leaveShownEntry(q)) return;

    auto& rows = q.form.gloss.rows;
    const auto at = std::min(static_cast<std::size_t>(s.currentIndex), rows.size());
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(at), std::string());
    s.lastIndex += 1;
    // The snapshots stay in their slots, so the moved entries count as changed.
    for (int i = s.lastIndex - 1; i >= s.currentIndex; --i) {
        WordEntry& from = entryAt(q, i);
        WordEntry& to = entryAt(q, i + 1);
        to.gloss = from.gloss;
        to.target = from.target;
        to.transcription = from.transcription;
        to.code = from.code;
        to.remark = from.remark;
        to.segment = from.segment;
    }
    storeBlankEntry(q, s.currentIndex);

    DataEntryForm& f = q.form;
    for (ComboBox* field : {&f.gloss, &f.target, &f.transcription, &f.code, &f.remark})
        setFieldText(*field, {});
    showEntryCount(q);
    giveFocus(q, Control::Gloss);
}

void deleteWord(Quenlith& q) {
    DataEntryForm& f = q.form;
    if (f.gloss.text.empty()) {
        // A blank word is marked as a word of spaces, which passes the rules.
        setFieldText(f.gloss, " ");
        setFieldText(f.target, " ");
        setFieldText(f.transcription, " ");
    }
    if (isMarkedDeleted(f.gloss.text)) {
        std::string restored = f.gloss.text;
        restored.pop_back();
        setFieldText(f.gloss, restored);
        return;
    }
    setFieldText(f.gloss, f.gloss.text + static_cast<char>(kDeletedMark));
    refreshGlossRow(q, f.gloss.text);
    if (q.sample.currentIndex == q.sample.lastIndex)
        previousEntry(q);
    else
        nextEntry(q);
}

void mergeWordWithNext(Quenlith& q) {
    SampleDocument& s = q.sample;
    if (s.currentIndex >= s.lastIndex) return;
    if (isMarkedDeleted(entryAt(q, s.currentIndex + 1).gloss)) return;
    // The merged word is built from the word as it is on show.
    if (!leaveShownEntry(q)) return;
    const WordEntry& current = entryAt(q, s.currentIndex);
    WordEntry& following = entryAt(q, s.currentIndex + 1);

    DataEntryForm& f = q.form;
    setFieldText(f.gloss, firstTwenty(current.gloss, following.gloss));
    setFieldText(f.target, firstTwenty(current.target, following.target));
    setFieldText(f.transcription, firstTwenty(current.transcription, following.transcription));
    mergeSegments(entryAt(q, s.currentIndex), following);
    following.gloss += static_cast<char>(kDeletedMark);
    nextEntry(q);
    previousEntry(q);
}

void copyTargetToTranscription(Quenlith& q) {
    setFieldText(q.form.transcription, q.form.target.text);
    giveFocus(q, Control::Transcription);
}

void copyTranscriptionToTarget(Quenlith& q) {
    setFieldText(q.form.target, q.form.transcription.text);
    giveFocus(q, Control::Target);
}

} // namespace quenlith
