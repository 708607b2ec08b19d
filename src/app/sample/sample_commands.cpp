#include "app/sample/sample_commands.h"

#include "app/audio/audio_review.h"
#include "app/audio/segments.h"
#include "app/dictionary/load_dictionary.h"
#include "app/entry/entry_display.h"
#include "app/entry/rules.h"
#include "app/quenlith.h"
#include "app/sample/journal.h"
#include "app/sample/lexicon_import.h"
#include "app/sample/sample_lock.h"
#include "app/settings/settings.h"
#include "app/startup/startup.h"
#include "core/cp1252.h"
#include "core/file_guard.h"
#include "core/file_util.h"
#include "kt/field_text.h"
#include "kt/lexicon.h"
#include "kt/phonetic_dictionary.h"
#include "kt/sample_file.h"
#include "kt/word_list.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace quenlith {

namespace {

const char* const kCaptionPrefix = "Quenlith:  ";
const char* const kUntitledCaption = "Quenlith - Untitled";
const char* const kSaveQuestion = "Save your file?";
const char* const kSampleFilter = "QUEN Files (*.qen)|*.qen";

// WentBack: the user chose to fix the words listed before saving; Unstorable: a word holds
// what the file cannot keep.
enum class SaveOutcome { Written, StoppedAtJuncture, WentBack, Unstorable, Cancelled, Failed };

// Paths are the system's UTF-8; the sample's own lines take Windows-1252. (The caption and
// messages show a name in UTF-8, whatever letters it has: see core/message.h.)
std::string shown(const std::string& utf8) {
    return encode1252(utf16FromUtf8(utf8));
}

// The file name without its four-character extension, as the caption shows it, in UTF-8.
// A name that is not UTF-8 (Latin-1 from an older archive) shows its bytes as Windows-1252
// characters rather than losing them.
std::string titleOf(const std::string& path) {
    const std::string name = fileNamePart(path);
    const Path title(name.size() >= 4 ? name.substr(0, name.size() - 4) : std::string());
    return title.displayUtf8();
}

bool endsWithIgnoringCase(const std::string& path, std::string_view ending) {
    if (path.size() < ending.size()) return false;
    return toUpper1252(path.substr(path.size() - ending.size())) == ending;
}

void warn(Quenlith& q, const Message& text) {
    showMessage(q, text, MessageButtons::Ok, MessageIcon::Warning);
}

// The sample dialogs start in KT's data folder, which KT may have moved meanwhile. When
// data.loc cannot be read the dialog starts where it did last time.
void refreshDataLoc(Quenlith& q) {
    std::string error;
    if (!loadDataLoc(q, &error))
        warn(q, Message("KT's data folder could not be read:\r%1").argUtf8(error));
}

// The caption of the word list's name label: the name, or "none".
std::string wordListShownName(const std::string& wordListLine) {
    return wordListLine.size() > 11 ? wordListLine.substr(11) : std::string();
}

void offerLanguage(Quenlith& q, bool looksSpanish) {
    if (looksSpanish && !spanishActive(q.config)) offerSpanish(q);
    if (!looksSpanish && spanishActive(q.config)) offerEnglish(q);
}

// The form as a sample just read shows it: a Gloss row per word, the word on show in the
// fields, its number and the count.
void showSampleInForm(const SampleDocument& s, DataEntryForm& f) {
    for (int i = 0; i <= s.lastIndex; ++i)
        f.gloss.rows.push_back(s.entries[static_cast<std::size_t>(i)].gloss);
    const WordEntry& onShow = s.entries[static_cast<std::size_t>(s.currentIndex)];
    f.gloss.text = onShow.gloss;
    f.target.text = onShow.target;
    f.transcription.text = onShow.transcription;
    f.code.text = onShow.code;
    f.remark.text = onShow.remark;
    f.wordNumber.text = std::to_string(s.currentIndex + 1);
    f.wordCount.caption = "of " + std::to_string(s.lastIndex + 1);
}


// Reads `path` completely before anything is replaced: a file that cannot be read is named
// with its problem, and the sample on show stays as it was.
bool readSampleIntoWindow(Quenlith& q, const std::string& path, const std::string& title) {
    std::string reason;
    const auto bytes = readWholeFile(path, &reason, kMaxSampleFileBytes);
    if (!bytes) {
        warn(q, Message("The sample %1 could not be opened:\r%2").arg(Path(path)).argUtf8(reason));
        return false;
    }
    const auto file = readSampleFile(*bytes);
    if (!file) {
        warn(q, Message("The sample %1 could not be read:\rline %2: %3")
                    .arg(Path(path))
                    .arg(file.error().line)
                    .argUtf8(file.error().message));
        return false;
    }
    // Another copy of the program may be editing it: the user says how to open it.
    SampleClaim claim = claimSample(q, path);
    if (claim.answer == ClaimAnswer::Refused) return false;

    DataEntryForm& f = q.form;
    SampleDocument& s = q.sample;
    f.gloss.text.clear();
    f.gloss.rows.clear();
    f.code.text.clear();
    f.remark.text.clear();
    s.samplePath = path;
    s.sampleTitle = title;
    f.caption = kCaptionPrefix + title;
    loadSampleInto(s, file.value(), q.tables.codeTable);
    showSampleInForm(s, f);

    importLexicon(q);
    showEntry(q, -1);
    loadSegmentsBeside(q);
    f.wordListName.caption = wordListShownName(s.wordListLine);
    f.wordListName.visible = true;
    f.wordListHeading.visible = true;
    rememberFileOnDisk(q);
    adoptClaim(q, std::move(claim));
    // What an interrupted save of this sample left beside it is of no use any more.
    removeLeftoverTemporaries(path);
    offerLanguage(q, file->looksSpanish);
    return true;
}

bool openSample(Quenlith& q, const std::string& chosen = {});

// Reads the sample on show again from its file, with no question and no dialog.
bool rereadSample(Quenlith& q) {
    SampleDocument& s = q.sample;
    s.openStartDir = q.platform.os->currentFolder();
    return readSampleIntoWindow(q, s.samplePath, s.sampleTitle);
}

// Samples and word lists opened or saved go to the top of File > Recent.
void rememberFile(Quenlith& q, const std::string& path) {
    noteRecentFile(q.preferences, path);
    savePreferences(q);
}

// The code a word shows once it is read back from the file: a blank code is no code.
std::string codeAsShown(const std::string& code) {
    return code.find_first_not_of(' ') == std::string::npos ? std::string() : code;
}

std::string wordNamed(const SampleDocument& s, int index) {
    return "word " + std::to_string(index + 1) + " \"" +
           s.entries[static_cast<std::size_t>(index)].gloss + "\"";
}

// The words Save would leave out without being told to (a deleted word is meant to go) and
// those that break the entry rules; each line names the word and what is wrong with it.
std::vector<std::pair<int, std::string>> wordsToReview(const SampleDocument& s) {
    std::vector<std::pair<int, std::string>> found;
    for (int i = 0; i <= s.lastIndex; ++i) {
        const WordEntry& e = s.entries[static_cast<std::size_t>(i)];
        if (isMarkedDeleted(e.gloss)) continue;
        const bool blank = e.gloss.empty() && e.target.empty() && e.transcription.empty() &&
                           codeAsShown(e.code).empty() && e.remark.empty();
        if (blank) continue;
        if (e.gloss.empty())
            found.emplace_back(i, "left out: no Gloss");
        else if (e.target.empty())
            found.emplace_back(i, "left out: no Target");
        else if (e.transcription.empty())
            found.emplace_back(i, "left out: no Transcription");
        else if (auto rule = ruleBrokenBy(e))
            found.emplace_back(i, *rule);
        else if (e.remark.size() > kRemarkLimit)
            found.emplace_back(i, "its Remark is cut to " + std::to_string(kRemarkLimit) +
                                      " characters");
    }
    return found;
}

// Lists the words to review and lets the user go back to the first of them. True to save.
bool saveDespiteReview(Quenlith& q) {
    const auto found = wordsToReview(q.sample);
    if (found.empty()) return true;
    std::string text = "These words break the entry rules or would be left out of the file:";
    const std::size_t shownMost = 12;
    for (std::size_t i = 0; i < found.size() && i < shownMost; ++i)
        text += "\r" + wordNamed(q.sample, found[i].first) + ": " + found[i].second;
    if (found.size() > shownMost)
        text += "\r... and " + std::to_string(found.size() - shownMost) + " more";
    text += "\r\rSave anyway? No goes back to " + wordNamed(q.sample, found.front().first) + ".";
    // The words' names and what is wrong with them are the sample's Windows-1252 text.
    if (showMessage(q, Message("%1").arg(Cp1252Text(text)), MessageButtons::YesNo,
                    MessageIcon::Question) == MessageAnswer::Yes)
        return true;
    selectGlossRow(q, found.front().first);
    giveFocus(q, Control::Gloss);
    return false;
}

// Why the file built for the sample would not open again as the sample is: the word and the
// field, or nothing when every value reads back as it is.
std::optional<std::string> whyNotStorable(const SampleDocument& s, const CodeTable& codes,
                                          const SampleFile& file, const std::string& bytes) {
    std::vector<int> written;
    for (int i = 0; i <= s.lastIndex; ++i)
        if (!isLeftOut(s.entries[static_cast<std::size_t>(i)])) written.push_back(i);
    auto problem = unstorableInSampleFile(file);
    if (!problem) problem = readBackDifference(file, bytes);
    if (problem) {
        if (problem->word < 0 || problem->word >= static_cast<int>(written.size()))
            return "The " + problem->field + " of the file cannot be stored: " + problem->reason;
        const int index = written[static_cast<std::size_t>(problem->word)];
        return "The " + problem->field + " of " + wordNamed(s, index) +
               " cannot be stored: " + problem->reason;
    }
    for (std::size_t n = 0; n < written.size(); ++n) {
        const WordEntry& e = s.entries[static_cast<std::size_t>(written[n])];
        const std::string back = codeShownFor(codes, file.codeLine, n);
        if (back != codeAsShown(e.code))
            return "The Code of " + wordNamed(s, written[n]) + " cannot be stored: \"" + e.code +
                   "\" would read back as \"" + back + "\"";
    }
    return std::nullopt;
}

SaveOutcome saveSample(Quenlith& q) {
    if (!checkJunctureAgreement(q)) return SaveOutcome::StoppedAtJuncture;
    storeShownEntry(q);
    if (!saveDespiteReview(q)) return SaveOutcome::WentBack;

    SampleDocument& s = q.sample;
    DataEntryForm& f = q.form;
    const std::string oldPath = s.samplePath;
    const std::string oldTitle = s.sampleTitle;
    const std::string oldCaption = f.caption;
    std::string path = s.samplePath;
    // Another program (KT, another copy of this one, a colleague) wrote the file since it was
    // read or saved here: its work is not overwritten without the user's word.
    if (!path.empty() && fileChangedOnDisk(q)) {
        const MessageAnswer answer = showMessage(
            q,
            Message("The sample %1 was changed by another program since you opened or saved "
                    "it.\r\rYes keeps both: your work is saved under another name.\rNo "
                    "overwrites the changes of the other program.\rCancel saves nothing.")
                .arg(Path(path)),
            MessageButtons::YesNoCancel, MessageIcon::Warning);
        if (answer == MessageAnswer::Cancel) return SaveOutcome::Cancelled;
        if (answer == MessageAnswer::Yes) path.clear();
    }
    if (openReadOnly(q, path)) {
        warn(q, Message("The sample %1 is open read-only here: another copy of Quenlith edits "
                        "it.\rChoose another name for your work.")
                    .arg(Path(path)));
        path.clear();
    }
    if (path.empty()) {
        refreshDataLoc(q);
        FileDialogRequest request;
        request.title = "Enter a QUEN filename";
        request.filter = kSampleFilter;
        request.initialFolder = q.config.ktDataFolder;
        path = q.platform.fileDialogs->saveFile(request);
        if (path.empty()) return SaveOutcome::Cancelled;
        q.platform.os->setCurrentFolder(folderPart(path));
    }

    // The path, the bytes and the snapshots are settled before the wait: whatever happens
    // while it lasts, the file holds the words as they were when Save was chosen.
    const SampleFile file = sampleFileFrom(s, q.tables.codeTable);
    const std::string bytes = writeSampleFile(file);
    if (const auto why = whyNotStorable(s, q.tables.codeTable, file, bytes)) {
        warn(q, Message("Your file was not saved.\r%1.\rChange that word, then save again.")
                    .arg(Cp1252Text(*why)));
        return SaveOutcome::Unstorable;
    }
    std::vector<std::string> snapshots;
    bool leftOut = false;
    for (int i = 0; i <= s.lastIndex; ++i) {
        const WordEntry& entry = s.entries[static_cast<std::size_t>(i)];
        snapshots.push_back(entry.joined());
        leftOut = leftOut || isLeftOut(entry);
    }

    s.samplePath = path;
    f.busy = true;
    s.sampleTitle = titleOf(path);
    f.caption = kCaptionPrefix + s.sampleTitle;
    q.platform.waiter->waitProcessingEvents(0.5);

    std::string reason;
    if (!writeFileAtomically(path, bytes, &reason)) {
        // The work stays unsaved, and a name that could not be written is not kept for the
        // next Save; a sample that meanwhile got another path keeps that one.
        if (s.samplePath == path) {
            s.samplePath = oldPath;
            s.sampleTitle = oldTitle;
            f.caption = oldCaption;
        }
        f.busy = false;
        warn(q, Message("Your file could not be saved as %1:\r%2\rYour work is not saved.")
                    .arg(Path(path))
                    .argUtf8(reason));
        return SaveOutcome::Failed;
    }

    // Another sample put on show meanwhile is not the one written: it keeps its own state.
    if (s.samplePath == path) {
        rememberFileOnDisk(q);
        if (q.safekeeping.lockedPath != path) adoptClaim(q, claimSample(q, path, false));
        removeLeftoverTemporaries(path);
        saveSegmentsBeside(q);
        s.change = 0;
        s.flagLine1 = file.flagLine1;
        s.flagLine2 = file.flagLine2;
        s.codeLine = file.codeLine;
        const int count = std::min(s.lastIndex + 1, static_cast<int>(snapshots.size()));
        for (int i = 0; i < count; ++i)
            s.entries[static_cast<std::size_t>(i)].snapshot =
                snapshots[static_cast<std::size_t>(i)];
        // Memory follows the file: the words left out disappear and the numbers close up.
        if (leftOut) rereadSample(q);
        rememberFile(q, path);
        f.status = Message("Saved %1").arg(Path(fileNamePart(path))).toUtf8();
        // The journal of the work just saved goes.
        keepJournal(q);
    }
    f.busy = false;
    return SaveOutcome::Written;
}

SaveOutcome saveSampleAs(Quenlith& q) {
    q.sample.samplePath.clear();
    return saveSample(q);
}

// Asks "Save your file?" while the sample has unsaved changes: a save that was cancelled or
// failed asks again, so work is only lost when the user says No. False when the user chose
// Cancel or Save stopped for a word to fix first: the caller must not throw the sample away.
bool askToSave(Quenlith& q, const std::string& caption) {
    bool nextUnderNewName = false;
    for (;;) {
        q.sample.checkForChanges();
        if (q.sample.change == 0) return true;
        const MessageAnswer answer =
            showMessage(q, Message(kSaveQuestion), MessageButtons::YesNoCancel,
                        MessageIcon::Question, Message("%1").argUtf8(caption));
        if (answer == MessageAnswer::No) return true;
        if (answer != MessageAnswer::Yes) return false;
        const SaveOutcome outcome = nextUnderNewName ? saveSampleAs(q) : saveSample(q);
        // The user has words to fix first: nothing may be thrown away meanwhile.
        if (outcome == SaveOutcome::StoppedAtJuncture || outcome == SaveOutcome::WentBack ||
            outcome == SaveOutcome::Unstorable)
            return false;
        // The same file would fail again; the next try offers another name.
        if (outcome == SaveOutcome::Failed) nextUnderNewName = true;
    }
}

// Before another sample replaces this one: the word on show is stored and, when anything is
// unsaved, titled or untitled, "Save your file?" is asked. False when the sample must stay.
bool offerToSaveBeforeReplacing(Quenlith& q, const std::string& caption) {
    if (!checkJunctureAgreement(q)) return false;
    storeShownEntry(q);
    return askToSave(q, caption);
}

// Open: `chosen` names the file (a recent file, the demo) or, when empty, the dialog asks.
bool openSample(Quenlith& q, const std::string& chosen) {
    SampleDocument& s = q.sample;
    s.openStartDir = q.platform.os->currentFolder();
    if (!offerToSaveBeforeReplacing(q, kProgramTitle)) return false;

    std::string path = chosen;
    if (path.empty()) {
        refreshDataLoc(q);
        FileDialogRequest request;
        request.title = "Select a QUEN data file";
        request.filter = kSampleFilter;
        request.initialFolder = q.config.ktDataFolder;
        path = q.platform.fileDialogs->openFile(request);
        if (path.empty()) return false;
    }
    q.platform.os->setCurrentFolder(folderPart(path));
    if (!endsWithIgnoringCase(path, "QEN")) {
        warn(q, Message("%1\ris not a QUEN sample file: its name does not end in .qen.")
                    .arg(Path(path)));
        return false;
    }
    if (!readSampleIntoWindow(q, path, titleOf(path))) return false;
    rememberFile(q, path);
    return true;
}

// Empties the sample and the window into one new, untitled word.
void emptySample(Quenlith& q) {
    DataEntryForm& f = q.form;
    SampleDocument& s = q.sample;
    f.caption = kUntitledCaption;
    for (ComboBox* box : {&f.gloss, &f.target, &f.transcription}) {
        setFieldText(*box, {});
        box->rows.clear();
        box->selectedRow = -1;
    }
    setFieldText(f.code, {});
    setFieldText(f.remark, {});
    for (WordEntry& entry : s.entries) {
        entry.clearFields();
        entry.snapshot.clear();
    }
    f.wordNumber.text = "1";
    s.lastIndex = 0;
    s.currentIndex = 0;
    s.exiting = false;
    f.gloss.rows.push_back(s.entries[0].gloss);
    f.wordCount.caption = "of 1";
    s.dateLine = "Date of Sample: " + q.platform.os->shortDate();
    s.wordListLine = "Word List: none";
    s.samplePath.clear();
    f.wordListName.caption.clear();
    showClipButtons(q);
    forgetSegments(q);
    releaseSample(q);
}

// New: false when offerToSave stopped and the sample stays.
bool startNewSample(Quenlith& q) {
    if (!offerToSave(q)) return false;
    emptySample(q);
    return true;
}

// A word list or targets file: `chosen` names it, or when empty the dialog asks.
void readWordListFile(Quenlith& q, bool targets, const std::string& chosen = {}) {
    SampleDocument& s = q.sample;
    // Asked once, before the dialog; a cancelled or failed open leaves the sample, its path
    // and its caption as they were.
    if (!offerToSaveBeforeReplacing(q, q.form.caption)) return;

    std::string path = chosen;
    if (path.empty()) {
        FileDialogRequest request;
        if (targets) {
            request.title = "Select a Targets file";
            request.filter = "Targets Files (*.wdl)|*.wdl";
            request.initialFolder = q.config.ktDataFolder;
        } else {
            request.title = "Select a QUEN word list";
            request.filter = "Word List Files (*.wdl)|*.wdl";
            request.initialFolder = q.config.ktFolder;
        }
        path = q.platform.fileDialogs->openFile(request);
        if (path.empty()) return;
    }
    q.platform.os->setCurrentFolder(folderPart(path));
    if (!isWordListName(fileNamePart(path))) {
        warn(q, Message("%1\ris not a word list: its name does not end in .wdl.").arg(Path(path)));
        return;
    }

    // The list is read whole before New empties the sample, so a broken list builds nothing.
    std::string reason;
    const auto bytes = readWholeFile(path, &reason, kMaxWordListFileBytes);
    if (!bytes) {
        warn(q,
             Message("The word list %1 could not be opened:\r%2").arg(Path(path)).argUtf8(reason));
        return;
    }
    const auto list = readWordList(*bytes);
    if (!list) {
        warn(q, Message("The word list %1 could not be read:\rline %2: %3")
                    .arg(Path(path))
                    .arg(list.error().line)
                    .argUtf8(list.error().message));
        return;
    }
    // The sample records the list's name on a header line; a name that line cannot keep is
    // refused before anything changes.
    const std::string name = wordListNameFor(shown(fileNamePart(path)));
    if (const auto found = unstorableInHeader("Word List: " + name, false)) {
        warn(q, Message("The word list %1 cannot start a sample:\rits name holds %2, which a "
                        "sample file cannot keep.")
                    .arg(Path(path))
                    .arg(Message(found->what)));
        return;
    }
    emptySample(q);

    DataEntryForm& f = q.form;
    buildSampleFromWordList(s, list.value(), name, q.platform.os->shortDate());
    f.gloss.rows.clear();
    for (int i = 0; i <= s.lastIndex; ++i)
        f.gloss.rows.push_back(s.entries[static_cast<std::size_t>(i)].gloss);
    const WordEntry& first = s.entries[0];
    f.gloss.text = first.gloss;
    f.target.text = first.transcription;
    f.transcription.text = first.transcription;
    f.wordNumber.text = std::to_string(s.currentIndex + 1);
    f.wordCount.caption = "of " + std::to_string(s.lastIndex + 1);
    f.wordListName.caption = name;
    f.wordListName.visible = true;
    f.wordListHeading.visible = true;

    importLexicon(q);
    showEntry(q, -1);
    rememberFile(q, path);
    const bool spanishList = list->language == ListLanguage::Spanish;
    if (!spanishActive(q.config) && spanishList) offerSpanish(q);
    if (spanishActive(q.config) && !spanishList) offerEnglish(q);
}

} // namespace

void openSampleCommand(Quenlith& q) {
    openSample(q);
}

void saveCommand(Quenlith& q) {
    saveSample(q);
}

void saveAsCommand(Quenlith& q) {
    saveSampleAs(q);
}

void newCommand(Quenlith& q) {
    startNewSample(q);
}

void newSecondTranscriptionCommand(Quenlith& q) {
    if (!offerToSaveBeforeReplacing(q, kProgramTitle)) return;
    refreshDataLoc(q);
    FileDialogRequest request;
    request.title = "Select the sample to transcribe a second time";
    request.filter = kSampleFilter;
    request.initialFolder =
        q.sample.samplePath.empty() ? q.config.ktDataFolder : folderPart(q.sample.samplePath);
    const std::string path = q.platform.fileDialogs->openFile(request);
    if (path.empty()) return;
    if (!endsWithIgnoringCase(path, "QEN")) {
        warn(q, Message("%1\ris not a QUEN sample file: its name does not end in .qen.")
                    .arg(Path(path)));
        return;
    }
    if (!readSampleIntoWindow(q, path, titleOf(path))) return;

    // A new sample with the same words, Targets, codes and segments; the first transcriber's
    // Transcriptions, and the remarks that may tell what was heard, are nowhere in it. The
    // sample it came from is never written.
    SampleDocument& s = q.sample;
    for (int i = 0; i <= s.lastIndex; ++i) {
        s.entries[static_cast<std::size_t>(i)].transcription.clear();
        s.entries[static_cast<std::size_t>(i)].remark.clear();
    }
    setFieldText(q.form.transcription, {});
    setFieldText(q.form.remark, {});
    q.form.transcription.rows.clear();
    q.form.transcription.selectedRow = -1;
    s.samplePath.clear();
    s.sampleTitle.clear();
    q.form.caption = kUntitledCaption;
    // Save writes the segments beside the new sample, naming the recording from there.
    s.segmentsChanged = true;
    s.checkForChanges();
}

void wordListCommand(Quenlith& q) {
    readWordListFile(q, false);
}

void targetsFileCommand(Quenlith& q) {
    readWordListFile(q, true);
}

bool offerToSave(Quenlith& q) {
    if (!checkJunctureAgreement(q)) return false;
    q.sample.exiting = true;
    storeShownEntry(q);
    if (!askToSave(q, q.form.caption)) {
        // Back to the sample as it was: Cancel, or a word the user went back to fix.
        q.sample.exiting = false;
        return false;
    }
    // The windows around the sample go only once it is certain that the sample goes.
    q.symbolsKey.smallVisible = false;
    q.symbolsKey.largeVisible = false;
    q.platform.windows->closeSettingsDialog();
    return true;
}

void openRecentCommand(Quenlith& q, const std::string& path) {
    if (isWordListName(fileNamePart(path)))
        readWordListFile(q, false, path);
    else
        openSample(q, path);
}

void openDemoCommand(Quenlith& q) {
    // The demo opens from the user's own copy, which can be changed and saved wherever the
    // program is installed; the files of a copy made before keep their changes.
    const std::string shipped = joinPath(q.config.programFolder, "samples");
    const std::string samples = q.platform.os->demoFolder();
    std::string reason;
    if (!copyMissingFiles(shipped, samples, &reason)) {
        warn(q, Message("The demo sample could not be copied to %1\r%2")
                    .arg(Path(samples))
                    .argUtf8(reason));
        return;
    }
    if (!openSample(q, joinPath(samples, "kim-screen.qen"))) return;
    const std::string recording = joinPath(samples, "SCREEN.wav");
    if (mayOpenRecording(q, recording)) openRecording(q, recording);
}

void putSampleOnShow(Quenlith& q, const SampleDocument& document) {
    forgetSegments(q);
    SampleDocument& s = q.sample;
    const std::string startDir = s.openStartDir;
    s = document;
    s.openStartDir = startDir;
    s.exiting = false;
    s.checkForChanges();

    DataEntryForm& f = q.form;
    f.caption = s.samplePath.empty() ? std::string(kUntitledCaption) : kCaptionPrefix + s.sampleTitle;
    f.gloss.rows.clear();
    showSampleInForm(s, f);
    importLexicon(q);
    showEntry(q, s.currentIndex);
    f.wordListName.caption = wordListShownName(s.wordListLine);
    f.wordListName.visible = true;
    f.wordListHeading.visible = true;
    if (s.samplePath.empty())
        releaseSample(q);
    else
        adoptClaim(q, claimSample(q, s.samplePath, false));
    if (!s.recordingPath.empty() && s.recordingPath != q.audio.recordingOpen &&
        fileExists(s.recordingPath))
        openRecording(q, s.recordingPath);
}

void openSampleAtStart(Quenlith& q, const std::string& commandLine) {
    if (commandLine.empty()) return;
    // A name relative to the folder the program started in is settled now: the current folder
    // moves with the file dialogs, and Save must still find this file afterwards. The file's
    // folder becomes the current one, as after Open, so the recording beside it is at hand.
    const std::string given = commandLine.front() == '/'
                                  ? commandLine
                                  : joinPath(q.platform.os->currentFolder(), commandLine);
    const std::string path = absolutePath(given);
    q.platform.os->setCurrentFolder(folderPart(path));
    // A word list given to the program (a double click on it) starts a new sample from it.
    if (isWordListName(fileNamePart(path))) {
        readWordListFile(q, false, path);
        return;
    }
    SampleDocument& s = q.sample;
    const std::string oldPath = s.samplePath;
    const std::string oldTitle = s.sampleTitle;
    s.samplePath = path;
    // The caption keeps the extension here, as it always has at start-up.
    s.sampleTitle = Path(fileNamePart(path)).displayUtf8();
    if (!rereadSample(q)) {
        // A sample that could not be read must never be saved over.
        s.samplePath = oldPath;
        s.sampleTitle = oldTitle;
    }
}

bool hasUnsavedChanges(const Quenlith& q) {
    const SampleDocument& s = q.sample;
    if (s.segmentsChanged) return true;
    for (int i = 0; i <= s.lastIndex && i < kMaxEntries; ++i) {
        const WordEntry& e = s.entries[static_cast<std::size_t>(i)];
        if (e.joined() != e.snapshot) return true;
    }
    // The word on show counts as it is typed, before it is stored.
    const DataEntryForm& f = q.form;
    const std::string shown =
        f.gloss.text + f.target.text + f.transcription.text + f.code.text + f.remark.text;
    if (s.lastIndex < 0 || s.currentIndex < 0 || s.currentIndex > s.lastIndex)
        return !shown.empty();
    const WordEntry& e = s.entries[static_cast<std::size_t>(std::min(s.currentIndex, kLastSlot))];
    return shown != e.joined();
}

} // namespace quenlith
