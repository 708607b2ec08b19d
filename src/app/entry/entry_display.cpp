#include "app/entry/entry_display.h"

#include "app/audio/segments.h"
#include "app/dictionary/lookup.h"
#include "app/entry/rules.h"
#include "app/quenlith.h"
#include "core/cp1252.h"
#include "core/file_util.h"
#include "core/text_io.h"
#include "kt/field_text.h"

#include <algorithm>
#include <cmath>

namespace quenlith {

namespace {

WordEntry& entryAt(Quenlith& q, int index) {
    return q.sample.entries[static_cast<std::size_t>(index)];
}

bool sampleHasEntries(const Quenlith& q) {
    return q.sample.lastIndex >= 0;
}

void showLexiconForms(Quenlith& q) {
    const WordEntry& entry = entryAt(q, q.sample.currentIndex);
    if (const LexiconRow* row = q.tables.lexicon.find(entry.gloss)) {
        for (const std::string& form : row->forms)
            if (!form.empty()) q.form.transcription.rows.push_back(form);
    }
}

bool clipExists(const std::string& path) {
    if (path.empty()) return false;
    // A folder of that name is no clip, although the system would open it for reading.
    return fileReadable(path);
}

} // namespace

void setFieldText(ComboBox& field, std::string text) {
    field.text = std::move(text);
    field.caret = static_cast<int>(field.text.size());
    field.selectionStart = field.caret;
    field.selectionLength = 0;
}

std::string clipPath(const std::string& samplePath, const std::string& gloss) {
    if (samplePath.size() < 4) return {};
    // The gloss is the user's text: it must never lead the probe out of the sample's folder.
    if (gloss.find_first_of("/\\") != std::string::npos || gloss.find('\0') != std::string::npos)
        return {};
    return samplePath.substr(0, samplePath.size() - 4) + " " + utf8From1252(gloss) + ".wav";
}

void showClipButtons(Quenlith& q) {
    DataEntryForm& f = q.form;
    f.hideTranscription.visible = false;
    f.play.visible = false;
    if (clipExists(clipPath(q.sample.samplePath, f.gloss.text))) {
        f.play.visible = true;
        f.hideTranscription.visible = true;
    }
    if (f.review.visible) f.play.visible = true;
}

void showEntry(Quenlith& q, int selectedRow) {
    DataEntryForm& f = q.form;
    if (q.sample.currentIndex != selectedRow && q.sample.currentIndex >= 0) {
        // The entry left keeps what the user typed, except its Gloss: the Gloss field already
        // shows the chosen row.
        WordEntry& left = entryAt(q, q.sample.currentIndex);
        left.target = f.target.text;
        left.transcription = f.transcription.text;
        left.code = f.code.text;
        left.remark = f.remark.text;
    }
    q.sample.currentIndex = selectedRow < 0 ? 0 : selectedRow;
    f.gloss.selectedRow = selectedRow;
    f.transcription.rows.clear();
    const WordEntry& entry = entryAt(q, q.sample.currentIndex);
    setFieldText(f.gloss, entry.gloss);
    showClipButtons(q);
    setFieldText(f.transcription, entry.transcription);
    setFieldText(f.target, entry.target);
    setFieldText(f.remark, entry.remark);
    setFieldText(f.code, entry.code);
    f.wordNumber.text = std::to_string(q.sample.currentIndex + 1);
    showLexiconForms(q);
    followSegment(q);
}

bool acceptShownCode(Quenlith& q) {
    ComboBox& box = q.form.code;
    // A code the word already had (read from a file) is kept exactly as it is, whatever its
    // character and its case: only what the user typed is matched against the list.
    const WordEntry& stored = entryAt(q, std::max(q.sample.currentIndex, 0));
    if (box.text == stored.code) return true;
    if (const auto code = listedCode(q.tables.codeTable, box.text)) {
        if (*code != box.text) setFieldText(box, *code);
        return true;
    }
    showMessage(q, codeRefusalMessage(q.tables.codeTable));
    setFieldText(box, stored.code);
    return false;
}

void storeShownEntry(Quenlith& q) {
    DataEntryForm& f = q.form;
    // A listed code typed by the user is stored by its name, and the box shows what is
    // stored; the code the word already has stays as the file has it.
    const bool codeAsStored =
        sampleHasEntries(q) && f.code.text == entryAt(q, q.sample.currentIndex).code;
    if (const auto code = listedCode(q.tables.codeTable, f.code.text);
        code && *code != f.code.text && !codeAsStored)
        setFieldText(f.code, *code);
    if (!sampleHasEntries(q)) {
        // A sample read without words keeps a word typed into it: it becomes word 1.
        const bool filled = !f.gloss.text.empty() || !f.target.text.empty() ||
                            !f.transcription.text.empty() || !f.code.text.empty() ||
                            !f.remark.text.empty();
        if (!filled) return;
        q.sample.lastIndex = 0;
        q.sample.currentIndex = 0;
        entryAt(q, 0).snapshot.clear();
        f.gloss.rows.assign(1, f.gloss.text);
        f.wordNumber.text = "1";
        f.wordCount.caption = "of 1";
    }
    WordEntry& entry = entryAt(q, q.sample.currentIndex);
    entry.gloss = q.form.gloss.text;
    entry.target = q.form.target.text;
    entry.transcription = q.form.transcription.text;
    entry.code = q.form.code.text;
    entry.remark = q.form.remark.text;
}

void refreshGlossRow(Quenlith& q, const std::string& text) {
    auto& rows = q.form.gloss.rows;
    const auto index = static_cast<std::size_t>(q.sample.currentIndex);
    if (index < rows.size()) rows[index] = text;
}

void selectGlossRow(Quenlith& q, int row) {
    showEntry(q, row);
}

void runGotFocusActions(Quenlith& q, Control control) {
    switch (control) {
    case Control::Target:
        automaticLookup(q);
        break;
    case Control::Transcription:
        if (!q.form.target.text.empty() && q.form.transcription.text.empty())
            setFieldText(q.form.transcription, q.form.target.text);
        break;
    case Control::Code:
        q.flags.lastField = Control::Code;
        break;
    default:
        break;
    }
}

void giveFocus(Quenlith& q, Control control) {
    // A command moving the focus is no move of the user's: the got-focus actions (the lookup,
    // copying the Target) run only when the user enters a field (gotFocus).
    q.form.focus = control;
}

bool leaveShownEntry(Quenlith& q) {
    if (!sampleHasEntries(q)) {
        refocusLastField(q, true);
        return false;
    }
    if (!shownEntryMayBeLeft(q)) return false;
    storeShownEntry(q);
    refreshGlossRow(q, entryAt(q, q.sample.currentIndex).gloss);
    return true;
}

bool shownEntryMayBeLeft(Quenlith& q) {
    if (!checkJunctureAgreement(q)) {
        refocusLastField(q, true);
        return false;
    }
    if (!q.sample.exiting && !checkRequiredFields(q)) {
        giveFocus(q, Control::Gloss);
        return false;
    }
    return true;
}

void refocusLastField(Quenlith& q, bool fiveWay) {
    if (!q.flags.lastField) return;
    switch (const Control field = *q.flags.lastField) {
    case Control::Target:
    case Control::Transcription:
    case Control::Gloss:
        giveFocus(q, field);
        break;
    case Control::Code:
    case Control::Remark:
        if (fiveWay) giveFocus(q, field);
        break;
    default:
        break;
    }
}

bool nextEntryStored(Quenlith& q, bool addingWord) {
    // A sample read without words has no entry to leave or to move to.
    if (!sampleHasEntries(q)) {
        refocusLastField(q, true);
        return false;
    }
    if (!checkOneDiacritic(q)) {
        refocusLastField(q, true);
        return false;
    }
    if (!addingWord && q.sample.currentIndex == q.sample.lastIndex) {
        refocusLastField(q, true);
        return false;
    }
    if (!leaveShownEntry(q)) return false;
    if (q.sample.currentIndex == q.sample.lastIndex) return true;
    q.sample.currentIndex += 1;
    selectGlossRow(q, q.sample.currentIndex);
    refocusLastField(q, true);
    return true;
}

void nextEntry(Quenlith& q) {
    nextEntryStored(q, false);
}

void previousEntry(Quenlith& q) {
    if (!sampleHasEntries(q)) {
        refocusLastField(q, true);
        return;
    }
    if (q.sample.currentIndex == 0) {
        if (shownEntryMayBeLeft(q)) refocusLastField(q, true);
        return;
    }
    if (!leaveShownEntry(q)) return;
    q.sample.currentIndex -= 1;
    selectGlossRow(q, q.sample.currentIndex);
    refocusLastField(q, true);
}

namespace {

void jumpTo(Quenlith& q, bool top) {
    // One entry (or none) leaves nowhere to go.
    if (q.sample.lastIndex <= 0) return;
    // Top and bottom store the word as it is, checks aside: nothing typed is lost.
    storeShownEntry(q);
    q.sample.currentIndex = top ? 0 : q.sample.lastIndex;
    selectGlossRow(q, q.sample.currentIndex);
    refocusLastField(q, false);
}

} // namespace

void topOfList(Quenlith& q) {
    jumpTo(q, true);
}
void bottomOfList(Quenlith& q) {
    jumpTo(q, false);
}

void goToNumber(Quenlith& q) {
    refocusLastField(q, false);
    std::string& box = q.form.wordNumber.text;
    if (box.empty()) return;
    const std::optional<double> typed = parseNumber(box);
    // Text that is no number asks for no word; an empty sample has none to go to.
    if (!typed || !sampleHasEntries(q)) return;
    const int count = q.sample.count();
    long long n = 0;
    if (*typed < 1) {
        n = 1;
        box = "1";
    } else if (*typed > count) {
        n = count;
        box = std::to_string(count);
    } else {
        n = static_cast<long long>(std::trunc(*typed));
        // A fraction goes to the word of its whole part; the box shows that word's number.
        if (static_cast<double>(n) != *typed) box = std::to_string(n);
    }
    const int index = static_cast<int>(n - 1);
    // The word on show stays as it is on screen, typing included.
    if (index == q.sample.currentIndex) return;
    // Leaving it stores what is on show, under the same rules as the arrows.
    if (!leaveShownEntry(q)) {
        box = std::to_string(q.sample.currentIndex + 1);
        return;
    }
    q.sample.currentIndex = index;
    const std::string inBox = box;
    selectGlossRow(q, index);
    box = inBox;
}

void wordNumberClicked(Quenlith& q) {
    q.form.wordNumber.text.clear();
}

void glossRowChosen(Quenlith& q, int row) {
    if (row < 0 || row >= static_cast<int>(q.form.gloss.rows.size()) || row > q.sample.lastIndex)
        return;
    showEntry(q, row);
}

void glossDropDown(Quenlith& q) {
    DataEntryForm& f = q.form;
    refreshGlossRow(q, f.gloss.text);
    WordEntry& entry = entryAt(q, q.sample.currentIndex);
    if (!f.gloss.text.empty()) {
        entry.gloss = f.gloss.text;
    } else {
        setFieldText(f.gloss, entry.gloss);
        refreshGlossRow(q, f.gloss.text);
    }
}

} // namespace quenlith
