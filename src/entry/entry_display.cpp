/*
 * Moves a sample's word entries between the stored list and the data-entry form, and runs the
 * actions tied to focus changes. showEntry first writes the fields of the entry being left back
 * into its WordEntry. It then loads the chosen entry, shows the play controls when a clip file
 * exists for its gloss, and lists lexicon forms under Transcription. giveFocus sets the focus and
 * runs the got-focus action, and refocusLastField restores focus from the lostf code.
 */
#include "entry/entry_display.h"

#include "app/quenlith.h"
#include "core/cp1252.h"
#include "core/file_util.h"
#include "dictionary/lookup.h"

#include <fstream>

namespace quenlith {

namespace {

WordEntry& entryAt(Quenlith& q, int index) {
    return q.sample.entries[static_cast<std::size_t>(index)];
}

void showLexiconForms(Quenlith& q) {
    const WordEntry& entry = entryAt(q, q.sample.currentIndex);
    // Only non-empty forms are listed; a gloss with no lexicon row adds nothing.
    if (const LexiconRow* row = q.lexicon.find(entry.gloss)) {
        for (const std::string& form : row->forms)
            if (!form.empty()) q.form.Transcription.rows.push_back(form);
    }
}

} // namespace

std::string clipPath(const std::string& samplePath, const std::string& gloss) {
    if (samplePath.size() < 4) return {};
    // The gloss is the user's text: it must never lead the probe out of the sample's folder.
    if (gloss.find_first_of("/\\") != std::string::npos || gloss.find('\0') != std::string::npos)
        return {};
    // The ".xxx" extension is replaced by a blank, the gloss and ".wav". For example,
    // "/data/s1.qsm" with gloss "cat" gives "/data/s1 cat.wav". The gloss is converted from
    // Windows-1252 to UTF-8 for the file name.
    return samplePath.substr(0, samplePath.size() - 4) + " " + utf8From1252(gloss) + ".wav";
}

void showEntry(Quenlith& q, int selectedRow) {
    DataEntryForm& f = q.form;
    // Nothing is written back when the same row is chosen again or when no entry is shown yet
    // (index below 0).
    if (q.sample.currentIndex != selectedRow && q.sample.currentIndex >= 0) {
        WordEntry& left = entryAt(q, q.sample.currentIndex);
        left.target = f.Target.text;
        left.transcription = f.Transcription.text;
        left.code = f.code.text;
        left.remark = f.remarkfield.text;
    }
    // A negative row shows entry 0, while the Gloss list keeps the negative selection.
    q.sample.currentIndex = selectedRow < 0 ? 0 : selectedRow;
    f.Gloss.selectedRow = selectedRow;
    f.Transcription.rows.clear();
    const WordEntry& entry = entryAt(q, q.sample.currentIndex);
    f.Gloss.text = entry.gloss;
    f.hideit.visible = false;
    f.play.visible = false;
    const std::string clip = clipPath(q.sample.samplePath, f.Gloss.text);
    // The clip counts as present only if it can be opened.
    if (!clip.empty() && std::ifstream(clip, std::ios::binary).is_open()) {
        f.play.visible = true;
        f.hideit.visible = true;
    }
    // In review, play is shown even without a clip.
    if (f.Review.visible) f.play.visible = true;
    f.Transcription.text = entry.transcription;
    f.Target.text = entry.target;
    f.remarkfield.text = entry.remark;
    f.code.text = entry.code;
    // The shown word number is 1-based.
    f.WordNumber.text = std::to_string(q.sample.currentIndex + 1);
    showLexiconForms(q);
}

void storeShownEntry(Quenlith& q) {
    // Unlike the write-back in showEntry, this also stores the Gloss text.
    WordEntry& entry = entryAt(q, q.sample.currentIndex);
    entry.gloss = q.form.Gloss.text;
    entry.target = q.form.Target.text;
    entry.transcription = q.form.Transcription.text;
    entry.code = q.form.code.text;
    entry.remark = q.form.remarkfield.text;
}

void refreshGlossRow(Quenlith& q, const std::string& text) {
    auto& rows = q.form.Gloss.rows;
    const auto index = static_cast<std::size_t>(q.sample.currentIndex);
    // An index outside the list is ignored.
    if (index < rows.size()) rows[index] = text;
}

void selectGlossRow(Quenlith& q, int row) { showEntry(q, row); }

void runGotFocusActions(Quenlith& q, Control control) {
    switch (control) {
    case Control::Target: automaticLookup(q); break;
    case Control::Transcription:
        if (!q.form.Target.text.empty() && q.form.Transcription.text.empty())
            q.form.Transcription.text = q.form.Target.text;
        break;
    // Recording 4 lets refocusLastField return the focus to Code.
    case Control::Code: q.lostf = 4; break;
    default: break;
    }
}

void giveFocus(Quenlith& q, Control control) {
    q.form.focus = control;
    runGotFocusActions(q, control);
}

void refocusLastField(Quenlith& q, bool fiveWay) {
    switch (q.lostf) {
    case 1: giveFocus(q, Control::Target); break;
    case 2: giveFocus(q, Control::Transcription); break;
    case 3: giveFocus(q, Control::Gloss); break;
    // Code and Remark are restored only in the five-field layout.
    case 4:
        if (fiveWay) giveFocus(q, Control::Code);
        break;
    case 5:
        if (fiveWay) giveFocus(q, Control::Remark);
        break;
    default: break;
    }
}

} // namespace quenlith
