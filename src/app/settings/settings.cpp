/*
 * Implements the settings dialog's handlers over a SettingsDialogState and the program state q,
 * together with the language offers that can open the dialog. loadSettingsDialog fills the state
 * from q. The folder, dictionary and font handlers write their choice into q at once, and
 * settingsOK copies the remaining boxes. When no dictionary is loaded or the choice differs from
 * the loaded one, settingsOK records the choice through applyDictionaryChoice and loads it, and it
 * shows the dialog again if either step fails. applyDictionaryChoice reads KT's quen.dct catalogue
 * and data.loc, writes the row into data.loc, and only then updates q.
 */
#include "app/settings/settings.h"

#include "app/dictionary/load_dictionary.h"
#include "app/quenlith.h"
#include "app/startup/startup.h"
#include "core/cp1252.h"
#include "core/file_util.h"
#include "core/text_io.h"
#include "kt/phonetic_dictionary.h"
#include "phonetic/notation.h"

namespace quenlith {

namespace {

// The 1-based place in data.loc's preference string where the chosen catalogue row is kept as one
// character.
constexpr std::size_t kPrefDictionaryPosition = 38; // 1-based

void offer(Quenlith& q, const char* question) {
    // When offers are turned off in the configuration, nothing is asked. A Yes answer opens the
    // settings dialog.
    if (!q.config.offerDictionaryChange) return;
    if (showMessage(q, Message(question), MessageButtons::YesNo, MessageIcon::Question,
                    Message("%1").argUtf8(q.form.caption)) == MessageAnswer::Yes)
        openSettings(q);
}

// Shows the Open dialog; a chosen file's folder becomes the current folder.
std::string chooseFile(Quenlith& q, const char* title, const char* filter,
                       const std::string& folder) {
    FileDialogRequest request;
    request.title = title;
    request.filter = filter;
    request.initialFolder = folder;
    const std::string path = q.platform.fileDialogs->openFile(request);
    // An empty path means the dialog was cancelled, and the current folder then stays as it was.
    if (!path.empty()) q.platform.os->setCurrentFolder(folderPart(path));
    return path;
}

// Calls the hook so the window is hidden or shown before any message that follows.
// loadSettingsDialog and closeSettingsDialog set visible without calling it.
void setVisible(SettingsDialogState& dialog, bool visible) {
    dialog.visible = visible;
    if (dialog.onVisibilityChange) dialog.onVisibilityChange();
}

std::string describe(const std::string& path, const ParseError& error) {
    return path + (error.line > 0 ? ", line " + std::to_string(error.line) : "") + ": " +
           error.message;
}

} // namespace

void offerSpanish(Quenlith& q) {
    offer(q, "You are using an English dictionary.  Do you want to change it to Spanish?");
}

void offerEnglish(Quenlith& q) {
    offer(q, "You are using a Spanish dictionary.  Do you want to change it to English?");
}

void loadSettingsDialog(Quenlith& q, SettingsDialogState& dialog) {
    dialog.reviewStep = shortestDecimal(q.config.reviewStepMs / 1000);
    dialog.ktFolder = q.config.ktFolder;
    dialog.programFolder = q.config.programFolder;
    dialog.dictionaryFile = q.config.dictionaryFile;
    // Remembered so that settingsOK can tell whether the dictionary was changed while the dialog
    // was open.
    dialog.loadedDictionaryFile = q.config.dictionaryFile;
    dialog.orthographicFont = q.form.gloss.fontName;
    dialog.phoneticFont = q.form.target.fontName;
    dialog.autoLookup = q.config.autoLookup;
    // Only fonts this machine can draw are offered, the ordinary ones by the names the
    // desktop knows them by (a settings file may still name a Windows font that stands in).
    dialog.orthographicFonts.clear();
    // Each list holds only the listed fonts this machine can use, so it may be empty.
    for (const char* name : {"Liberation Sans", "Liberation Serif", "DejaVu Sans", "DejaVu Serif"})
        if (q.platform.fonts->canUse(name)) dialog.orthographicFonts.emplace_back(name);
    dialog.phoneticFonts.clear();
    for (const char* name : {"SILDoulosIPA", "SILManuscriptIPA", "SILSophiaIPA"})
        if (q.platform.fonts->canUse(name)) dialog.phoneticFonts.emplace_back(name);
    dialog.busy = false;
    dialog.loaded = true;
    dialog.visible = true;
}

void settingsKtFolderChange(Quenlith& q, SettingsDialogState& dialog, const std::string& text) {
    dialog.ktFolder = text;
    // The typed folder is used at once, without a trailing separator until OK adds one.
    q.config.ktFolder = text;
}

void browseKtFolder(Quenlith& q, SettingsDialogState& dialog) {
    const std::string path = chooseFile(q, "Select KT folder",
                                        "KT Data Location (data.loc)|data.loc", q.config.ktFolder);
    if (path.empty()) return;
    // The folder that holds the chosen data.loc becomes the KT folder.
    q.config.ktFolder = folderPart(path);
    dialog.ktFolder = q.config.ktFolder;
}

void browseProgramFolder(Quenlith& q, SettingsDialogState& dialog) {
    // The program's folder is the one that holds its manual.
    const std::string path =
        chooseFile(q, "Select Quenlith folder", "Quenlith (QUENLITH.html)|QUENLITH.html",
                   q.config.programFolder);
    if (path.empty()) return;
    q.config.programFolder = folderPart(path);
    dialog.programFolder = q.config.programFolder;
}

void browseDictionary(Quenlith& q, SettingsDialogState& dialog) {
    // Cancelling keeps the dictionary named before.
    const std::string path =
        chooseFile(q, "Select a Quenlith dictionary file",
                   "Quenlith Dictionary Files (*.qnd)|*.qnd", q.config.ktFolder);
    // A cancelled dialog gives an empty path and returns here. Any file whose name ends in "qnd",
    // in any case, is accepted, so "Words.QnD" is taken.
    if (path.size() < 3 || toUpper1252(path.substr(path.size() - 3)) != "QND") return;
    q.config.dictionaryFile = path;
    dialog.dictionaryFile = path;
}

void orthographicFontChange(Quenlith& q, SettingsDialogState& dialog, const std::string& text) {
    if (q.platform.fonts->canUse(text)) {
        q.form.gloss.fontName = text;
        dialog.orthographicFont = text;
    } else {
        // A font that cannot be used is refused, and the box goes back to the font in use.
        dialog.orthographicFont = q.form.gloss.fontName;
    }
}

void phoneticFontChange(Quenlith& q, SettingsDialogState& dialog, const std::string& text) {
    if (q.platform.fonts->canUse(text)) {
        q.form.target.fontName = text;
        // Target and Transcription always share the phonetic font.
        q.form.transcription.fontName = text;
        dialog.phoneticFont = text;
    } else {
        dialog.phoneticFont = q.form.target.fontName;
    }
}

void settingsGetHelp(Quenlith& q) {
    q.platform.help->showContents(joinPath(q.config.programFolder, "QUENLITH.html"));
}

void settingsOK(Quenlith& q, SettingsDialogState& dialog) {
    const auto seconds = parseNumber(dialog.reviewStep);
    // A step that is not a number changes nothing and leaves the dialog open for correction.
    if (!seconds) {
        showMessage(q,
                    Message("The time increment \"%1\" is not a number of seconds.")
                        .arg(Cp1252Text(dialog.reviewStep)),
                    MessageButtons::Ok, MessageIcon::Warning);
        return;
    }
    // The box holds seconds and the configuration holds milliseconds: "2" becomes 2000.
    q.config.reviewStepMs = *seconds * 1000;
    // Every KT and program file name is the folder followed by the file's name.
    q.config.ktFolder = withTrailingSeparator(dialog.ktFolder);
    q.config.programFolder = withTrailingSeparator(dialog.programFolder);
    q.config.dictionaryFile = dialog.dictionaryFile;
    q.form.gloss.fontName = dialog.orthographicFont;
    // The orthographic font also applies to the Code and Remark fields, which the font box handler
    // does not change.
    q.form.code.fontName = dialog.orthographicFont;
    q.form.remark.fontName = dialog.orthographicFont;
    q.form.target.fontName = dialog.phoneticFont;
    q.form.transcription.fontName = dialog.phoneticFont;
    q.config.autoLookup = dialog.autoLookup;

    // The dictionary is recorded and loaded again when none is loaded, when the choice changed
    // while the dialog was open, or when the loaded dictionary came from a different file.
    if (q.tables.dictionary.entryCount == 0 ||
        q.config.dictionaryFile != dialog.loadedDictionaryFile ||
        q.tables.dictionary.loadedFrom != q.config.dictionaryFile) {
        setVisible(dialog, false);
        std::string error;
        // The boxes copied above stay applied even when recording the choice fails. Only the
        // dialog comes back.
        if (!applyDictionaryChoice(q, &error)) {
            showMessage(q,
                        Message("The dictionary choice could not be recorded.\r%1").argUtf8(error),
                        MessageButtons::Ok, MessageIcon::Warning);
            setVisible(dialog, true);
            return;
        }
        // Both busy flags are set only for the length of the load.
        dialog.busy = true;
        q.form.busy = true;
        const LoadOutcome outcome = loadDictionaryReporting(q);
        dialog.busy = false;
        q.form.busy = false;
        // The user has been told why; the dialog stays for another choice.
        if (outcome == LoadOutcome::Failed) {
            setVisible(dialog, true);
            return;
        }
    }
    closeSettingsDialog(dialog);
}

void closeSettingsDialog(SettingsDialogState& dialog) {
    dialog.loaded = false;
    dialog.visible = false;
    dialog.busy = false;
}

// Each row names a file made from the first eight characters of its dictionary name, ".qnd" and
// the KT folder, and the comparison ignores case. Example: folder "/kt/" and name "Spanish1" match
// "/KT/spanish1.QND". The loop never stops early, so the last matching row wins. An empty
// catalogue gives -1.
int catalogRowFor(const DictionaryCatalog& catalog, const std::string& ktDir,
                  const std::string& dicName) {
    const std::string wanted = toLower1252(dicName);
    int found = -1;
    for (std::size_t i = 0; i < catalog.size(); ++i) {
        if (wanted == toLower1252(ktDir + catalog[i].dictionaryName.substr(0, 8) + ".qnd"))
            found = static_cast<int>(i);
    }
    return found;
}

bool applyDictionaryChoice(Quenlith& q, std::string* error) {
    // Stores the message only when the caller asked for one, and always returns false.
    auto fail = [error](const std::string& text) {
        if (error) *error = text;
        return false;
    };

    const std::string catalogPath = resolveKtPath(joinPath(q.config.ktFolder, "quen.dct"));
    std::string reason;
    const auto catalogBytes = readWholeFile(catalogPath, &reason);
    // Every read or parse failure returns before data.loc is rewritten and before q changes.
    if (!catalogBytes) return fail(catalogPath + ": " + reason);
    const auto catalog = readDictionaryCatalog(*catalogBytes);
    if (!catalog) return fail(describe(catalogPath, catalog.error()));
    const int row = catalogRowFor(catalog.value(), q.config.ktFolder, q.config.dictionaryFile);

    // The preference string is taken from the data.loc being rewritten, so that the other
    // preferences it holds (KT's own included) are kept as they are.
    const std::string dataLocPath = resolveKtPath(joinPath(q.config.ktFolder, "data.loc"));
    const auto dataLocBytes = readWholeFile(dataLocPath, &reason);
    if (!dataLocBytes) return fail(dataLocPath + ": " + reason);
    const auto dataLoc = readDataLoc(*dataLocBytes);
    if (!dataLoc) return fail(describe(dataLocPath, dataLoc.error()));
    std::string pref = dataLoc->pref;
    // When no catalogue row names the file, data.loc is rewritten with its preference string
    // unchanged, and the dictionary row and caption are kept.
    if (row >= 0) {
        if (pref.size() < kPrefDictionaryPosition)
            return fail(dataLocPath + ": the preference string (its fifth value) is shorter than " +
                        std::to_string(kPrefDictionaryPosition) +
                        " characters, so it cannot record the dictionary");
        // The row is stored as a character counted from '0': row 2 puts '2' at index 37.
        pref[kPrefDictionaryPosition - 1] = static_cast<char>('0' + row);
    }
    // This is the only write to disk. The program state is updated only after it succeeds.
    if (!rewriteDataLocFile(q.config.ktFolder, pref, &reason)) return fail(reason);

    q.tables.catalog = catalog.value();
    q.config.ktPreferences = pref;
    if (row >= 0) {
        q.config.dictionaryRow = row;
        q.form.dictionary.enabled = true;
        q.form.dictionary.caption =
            q.tables.catalog[static_cast<std::size_t>(row)].dictionaryName.substr(0, 10);
    }
    // The active row is the new row when one was found, or otherwise the row already recorded. Its
    // vowel and ing are converted for whether the US setting is active.
    const CatalogRow& active = q.tables.catalog[static_cast<std::size_t>(q.config.dictionaryRow)];
    q.config.linkingVowel = convertDictionaryNotation(active.vowel, usaActive(q));
    q.config.ingEnding = convertDictionaryNotation(active.ing, usaActive(q));
    return true;
}

} // namespace quenlith
