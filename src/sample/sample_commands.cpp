#include "sample/sample_commands.h"

#include "app/quenlith.h"
#include "app/settings.h"
#include "app/startup.h"
#include "audio/segments.h"
#include "core/cp1252.h"
#include "core/file_util.h"
#include "dictionary/phonetic_dictionary.h"
#include "entry/entry_display.h"
#include "entry/rules.h"
#include "sample/lexicon.h"
#include "sample/sample_file.h"
#include "sample/word_list.h"

namespace quenlith {

namespace {

const char* const kCaptionPrefix = "Quenlith:  ";
const char* const kUntitledCaption = "Quenlith - Untitled";
const char* const kSaveQuestion = "Save your file?";
const char* const kSampleFilter = "QUEN Files (*.qen)|*.qen";

enum class SaveOutcome { Written, StoppedAtJuncture, Cancelled, Failed };

// Paths and system messages are the system's UTF-8; message boxes and captions take
// Windows-1252 text.
std::string shown(const std::string& utf8) {
    return encode1252(utf16FromUtf8(utf8));
}

// The file name without its four-character extension, as the caption shows it.
std::string titleOf(const std::string& path) {
    const std::string name = fileNamePart(path);
    return shown(name.size() >= 4 ? name.substr(0, name.size() - 4) : std::string());
}

bool endsWithIgnoringCase(const std::string& path, std::string_view ending) {
    if (path.size() < ending.size()) return false;
    return toUpper1252(path.substr(path.size() - ending.size())) == ending;
}

void warn(Quenlith& q, const std::string& text) {
    showMessage(q, text, MessageButtons::Ok, MessageIcon::Warning);
}

// The sample dialogs start in KT's data folder, which KT may have moved meanwhile. When
// data.loc cannot be read the dialog starts where it did last time.
void refreshDataLoc(Quenlith& q) {
    std::string error;
    if (!ReadDataLoc(q, &error)) warn(q, "KT's data folder could not be read:\r" + shown(error));
}

// The caption of the Label6 label: the word list's name, or "none".
std::string wordListShownName(const std::string& wordListLine) {
    return wordListLine.size() > 11 ? wordListLine.substr(11) : std::string();
}

void offerLanguage(Quenlith& q, bool looksSpanish) {
    if (looksSpanish && !spanishActive(q)) offerSpanish(q);
    if (!looksSpanish && spanishActive(q)) offerEnglish(q);
}

// Reads `path` completely before anything is replaced: a file that cannot be read is named
// with its problem, and the sample on show stays as it was.
bool readSampleIntoWindow(Quenlith& q, const std::string& path, const std::string& title) {
    std::string reason;
    const auto bytes = readWholeFile(path, &reason);
    if (!bytes) {
        warn(q, "The sample " + shown(path) + " could not be opened:\r" + shown(reason));
        return false;
    }
    const auto file = readSampleFile(*bytes);
    if (!file) {
        warn(q, "The sample " + shown(path) + " could not be read:\rline " +
                    std::to_string(file.error().line) + ": " + file.error().message);
        return false;
    }

    DataEntryForm& f = q.form;
    SampleDocument& s = q.sample;
    f.Gloss.text.clear();
    f.Gloss.rows.clear();
    f.code.text.clear();
    f.remarkfield.text.clear();
    s.samplePath = path;
    s.sampleTitle = title;
    f.caption = kCaptionPrefix + title;
    loadSampleInto(s, file.value(), q.codeTable);
    for (int i = 0; i <= s.lastIndex; ++i)
        f.Gloss.rows.push_back(s.entries[static_cast<std::size_t>(i)].gloss);

    const WordEntry& onShow = s.entries[static_cast<std::size_t>(s.currentIndex)];
    f.Gloss.text = onShow.gloss;
    f.Target.text = onShow.target;
    f.Transcription.text = onShow.transcription;
    f.code.text = onShow.code;
    f.remarkfield.text = onShow.remark;
    f.WordNumber.text = std::to_string(s.currentIndex + 1);
    f.outof.caption = "of " + std::to_string(s.lastIndex + 1);

    importLexicon(q);
    showEntry(q, -1);
    loadSegmentsBeside(q);
    f.Label6.caption = wordListShownName(s.wordListLine);
    f.Label6.visible = true;
    f.LabWordList.visible = true;
    offerLanguage(q, file->looksSpanish);
    return true;
}

bool openSample(Quenlith& q);

SaveOutcome saveSample(Quenlith& q) {
    if (!checkJunctureAgreement(q)) return SaveOutcome::StoppedAtJuncture;
    storeShownEntry(q);

    SampleDocument& s = q.sample;
    DataEntryForm& f = q.form;
    const std::string oldPath = s.samplePath;
    const std::string oldTitle = s.sampleTitle;
    const std::string oldCaption = f.caption;
    if (s.samplePath.empty()) {
        refreshDataLoc(q);
        FileDialogRequest request;
        request.title = "Enter a QUEN filename";
        request.filter = kSampleFilter;
        request.initialFolder = q.dataloc;
        const std::string path = q.platform.fileDialogs->saveFile(request);
        if (path.empty()) return SaveOutcome::Cancelled;
        q.platform.os->setCurrentFolder(folderPart(path));
        s.samplePath = path;
    }

    f.busy = true;
    s.sampleTitle = titleOf(s.samplePath);
    f.caption = kCaptionPrefix + s.sampleTitle;
    q.platform.waiter->waitProcessingEvents(0.5);

    const SampleFile file = sampleFileFrom(s, q.codeTable);
    std::string reason;
    if (!writeFileAtomically(s.samplePath, writeSampleFile(file), &reason)) {
        const std::string path = s.samplePath;
        // The work stays unsaved: no snapshot is renewed, and a name that could not be
        // written is not kept for the next Save.
        s.samplePath = oldPath;
        s.sampleTitle = oldTitle;
        f.caption = oldCaption;
        f.busy = false;
        warn(q, "Your file could not be saved as " + shown(path) + ":\r" + shown(reason) +
                    "\rYour work is not saved.");
        return SaveOutcome::Failed;
    }

    saveSegmentsBeside(q);
    s.change = 0;
    s.flagLine1 = file.flagLine1;
    s.flagLine2 = file.flagLine2;
    s.codeLine = file.codeLine;
    for (int i = 0; i <= s.lastIndex; ++i) {
        WordEntry& entry = s.entries[static_cast<std::size_t>(i)];
        entry.snapshot = entry.joined();
        if (isLeftOut(entry)) s.reloadPending = 1;
    }
    // Memory follows the file: the words left out disappear and the numbers close up.
    if (s.reloadPending == 1) openSample(q);
    f.busy = false;
    return SaveOutcome::Written;
}

SaveOutcome saveSampleAs(Quenlith& q) {
    q.sample.samplePath.clear();
    return saveSample(q);
}

// Asks "Save your file?" while the sample has unsaved changes: a save that was cancelled or
// failed asks again, so work is only lost when the user says No. False when Save stopped at
// the juncture message, so the caller must not throw the sample away.
bool askToSave(Quenlith& q, const std::string& caption) {
    bool nextUnderNewName = false;
    for (;;) {
        q.sample.checkForChanges();
        if (q.sample.change == 0) return true;
        if (showMessage(q, kSaveQuestion, MessageButtons::YesNo, MessageIcon::Question, caption) !=
            MessageAnswer::Yes)
            return true;
        const SaveOutcome outcome = nextUnderNewName ? saveSampleAs(q) : saveSample(q);
        if (outcome == SaveOutcome::StoppedAtJuncture) return false;
        // The same file would fail again; the next try offers another name.
        if (outcome == SaveOutcome::Failed) nextUnderNewName = true;
    }
}

bool openSample(Quenlith& q) {
    SampleDocument& s = q.sample;
    s.openStartDir = q.platform.os->currentFolder();
    if (s.reloadPending == 1) {
        s.reloadPending = 0;
        return readSampleIntoWindow(q, s.samplePath, s.sampleTitle);
    }

    s.checkForChanges();
    if (!s.samplePath.empty() && s.change == 1 && !askToSave(q, kProgramTitle)) return false;

    refreshDataLoc(q);
    FileDialogRequest request;
    request.title = "Select a QUEN data file";
    request.filter = kSampleFilter;
    request.initialFolder = q.dataloc;
    const std::string path = q.platform.fileDialogs->openFile(request);
    if (path.empty()) return false;
    q.platform.os->setCurrentFolder(folderPart(path));
    if (!endsWithIgnoringCase(path, "QEN")) {
        warn(q, shown(path) + "\ris not a QUEN sample file: its name does not end in .qen.");
        return false;
    }
    return readSampleIntoWindow(q, path, titleOf(path));
}

// New: false when OfferToSave stopped at the juncture message and the sample stays.
bool startNewSample(Quenlith& q) {
    if (!OfferToSave(q)) return false;
    DataEntryForm& f = q.form;
    SampleDocument& s = q.sample;
    f.caption = kUntitledCaption;
    for (ComboBox* box : {&f.Gloss, &f.Target, &f.Transcription}) {
        setFieldText(*box, {});
        box->rows.clear();
        box->selectedRow = -1;
    }
    setFieldText(f.code, {});
    setFieldText(f.remarkfield, {});
    for (WordEntry& entry : s.entries) {
        entry.clearFields();
        entry.snapshot.clear();
    }
    f.WordNumber.text = "1";
    s.lastIndex = 0;
    s.currentIndex = 0;
    s.exiting = 0;
    f.Gloss.rows.push_back(s.entries[0].gloss);
    f.outof.caption = "of 1";
    s.dateLine = "Date of Sample: " + q.platform.os->shortDate();
    s.wordListLine = "Word List: none";
    s.samplePath.clear();
    f.Label6.caption.clear();
    forgetSegments(q);
    return true;
}

void readWordListFile(Quenlith& q, bool targets) {
    SampleDocument& s = q.sample;
    s.checkForChanges();
    if (!s.samplePath.empty() && s.change == 1 && !askToSave(q, q.form.caption)) return;
    s.samplePath.clear();

    FileDialogRequest request;
    if (targets) {
        request.title = "Select a Targets file";
        request.filter = "Targets Files (*.wdl)|*.wdl";
        request.initialFolder = q.dataloc;
    } else {
        request.title = "Select a QUEN word list";
        request.filter = "Word List Files (*.wdl)|*.wdl";
        request.initialFolder = q.KTDir;
    }
    const std::string path = q.platform.fileDialogs->openFile(request);
    if (path.empty()) return;
    q.platform.os->setCurrentFolder(folderPart(path));
    if (!endsWithIgnoringCase(path, "WDL")) {
        warn(q, shown(path) + "\ris not a word list: its name does not end in .wdl.");
        return;
    }

    // The list is read whole before New empties the sample, so a broken list builds nothing.
    std::string reason;
    const auto bytes = readWholeFile(path, &reason);
    if (!bytes) {
        warn(q, "The word list " + shown(path) + " could not be opened:\r" + shown(reason));
        return;
    }
    const auto list = readWordList(*bytes);
    if (!list) {
        warn(q, "The word list " + shown(path) + " could not be read:\rline " +
                    std::to_string(list.error().line) + ": " + list.error().message);
        return;
    }
    if (!startNewSample(q)) return;

    DataEntryForm& f = q.form;
    const std::string name = wordListNameFor(shown(fileNamePart(path)));
    buildSampleFromWordList(s, list.value(), name, q.platform.os->shortDate());
    f.Gloss.rows.clear();
    for (int i = 0; i <= s.lastIndex; ++i)
        f.Gloss.rows.push_back(s.entries[static_cast<std::size_t>(i)].gloss);
    const WordEntry& first = s.entries[0];
    f.Gloss.text = first.gloss;
    f.Target.text = first.transcription;
    f.Transcription.text = first.transcription;
    f.WordNumber.text = std::to_string(s.currentIndex + 1);
    f.outof.caption = "of " + std::to_string(s.lastIndex + 1);
    f.Label6.caption = name;
    f.Label6.visible = true;
    f.LabWordList.visible = true;

    importLexicon(q);
    showEntry(q, -1);
    const bool spanishList = list->language == ListLanguage::Spanish;
    if (!spanishActive(q) && spanishList) offerSpanish(q);
    if (spanishActive(q) && !spanishList) offerEnglish(q);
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

void wordListCommand(Quenlith& q) {
    const bool targets = q.targets == 1;
    q.targets = 0;
    readWordListFile(q, targets);
}

void targetsFileCommand(Quenlith& q) {
    q.targets = 1;
    wordListCommand(q);
}

bool OfferToSave(Quenlith& q) {
    if (!checkJunctureAgreement(q)) return false;
    q.phonSymVisible = false;
    q.phonSymLargeVisible = false;
    q.platform.windows->closeSettingsDialog();
    q.sample.exiting = 1;
    storeShownEntry(q);
    askToSave(q, q.form.caption);
    return true;
}

void openSampleAtStart(Quenlith& q, const std::string& commandLine) {
    SampleDocument& s = q.sample;
    const std::string oldPath = s.samplePath;
    const std::string oldTitle = s.sampleTitle;
    s.samplePath = commandLine;
    // The caption keeps the extension here, as it always has at start-up.
    s.sampleTitle = shown(fileNamePart(commandLine));
    s.reloadPending = 1;
    if (!openSample(q)) {
        // A sample that could not be read must never be saved over.
        s.samplePath = oldPath;
        s.sampleTitle = oldTitle;
    }
}

} // namespace quenlith
