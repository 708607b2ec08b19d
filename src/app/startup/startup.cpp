/*
 * Starts and closes the main window over the shared Quenlith state. mainWindowLoad chooses the
 * settings file and reads it with readSettings, which falls back to defaults and may set up KT's
 * folder. It then loads data.loc, the dictionary catalog and the Spanish symbols in that order;
 * the catalog row comes from data.loc's preferences. Any failure there shows the reason and opens
 * the settings dialog. Otherwise it fills the form's first values, reads the code list (a failure
 * only warns) and opens a sample named on the command line. closingSequence asks about saving
 * before it closes the audio and writes the settings.
 */
#include "app/startup/startup.h"

#include "app/entry/rules.h"
#include "app/key_codes.h"
#include "app/quenlith.h"
#include "app/sample/sample_commands.h"
#include "core/cp1252.h"
#include "core/file_util.h"
#include "core/qt_path.h"
#include "core/text_io.h"
#include "kt/config_files.h"
#include "phonetic/notation.h"

#include <QDir>
#include <QString>

namespace quenlith {

namespace {

const char* const kCheckSettings = "Check settings, then exit and restart Quenlith";

// Joins the name under the configured KT folder and passes the result through resolveKtPath.
std::string ktFile(const Quenlith& q, const char* name) {
    return resolveKtPath(joinPath(q.config.ktFolder, name));
}

// Reads one of KT's files whole; the error names the file.
std::optional<std::string> readKtFile(const std::string& path, std::string* error) {
    std::string reason;
    auto bytes = readWholeFile(path, &reason);
    if (!bytes && error) *error = path + ": " + reason;
    return bytes;
}

template <class T>
bool parsedOrError(const Parsed<T>& parsed, const std::string& path, std::string* error) {
    if (parsed.ok()) return true;
    if (error) {
        *error = path;
        if (parsed.error().line > 0) *error += ", line " + std::to_string(parsed.error().line);
        *error += ": " + parsed.error().message;
    }
    return false;
}

QString qs(const std::string& path) {
    return qtPathString(Path(path));
}

} // namespace

// The names are compared exactly; any other string, the empty one included, gives c:/windows.
std::string windowsSettingsFile(const std::string& windowsVersion) {
    if (windowsVersion == "Windows 2000" || windowsVersion == "Windows NT 3.51" ||
        windowsVersion == "Windows NT 4.0")
        return "c:/WINNT/quenlith.set";
    return "c:/windows/quenlith.set";
}

// Any case-sensitive occurrence of "USA" in the caption counts, wherever it stands.
bool usaActive(const Quenlith& q) {
    return q.form.dictionary.caption.find("USA") != std::string::npos;
}

// The program folder is set first because the help file path in the message is built from it.
// Without SILDoulosIPA the program ends: programEnded is set so mainWindowLoad stops at once. Only
// the Target and Transcription fonts are set here; the Gloss font keeps whatever it had.
void applyDefaultSettings(Quenlith& q) {
    q.config.programFolder = q.platform.os->defaultProgramFolder();
    const std::string phoneticFont = "SILDoulosIPA";
    if (!q.platform.fonts->canUse(phoneticFont)) {
        MessageRequest request;
        request.text = "The phonetic fonts are not installed.";
        request.caption = kProgramTitle;
        request.helpFile = joinPath(q.config.programFolder, "QUENLITH.html");
        request.helpContext = 1;
        q.platform.messages->show(request);
        q.programEnded = true;
        q.platform.windows->endProgramNow();
        return;
    }
    q.form.target.fontName = phoneticFont;
    q.form.transcription.fontName = phoneticFont;
}

bool readSettings(Quenlith& q, std::string* error) {
    std::string reason;
    const auto bytes = readWholeFile(q.config.settingsFile, &reason);
    bool complete = false;
    bool existed = bytes.has_value();
    // Only the first problem found reaches `error`: the reader's own error, or one of the font
    // checks below, which run only while the file still counts as complete.
    auto problem = [&](int line, const std::string& text) {
        if (!error) return;
        *error = q.config.settingsFile;
        if (line > 0) *error += ", line " + std::to_string(line);
        *error += ": " + text;
    };
    if (bytes) {
        // The folders and the dictionary name are used even from a file that ends early.
        const SettingsRead read = readSettingsFile(*bytes);
        if (read.ktDir) q.config.ktFolder = *read.ktDir;
        if (read.quenlithDir) q.config.programFolder = *read.quenlithDir;
        if (read.dicName) q.config.dictionaryFile = *read.dicName;
        complete = read.complete;
        if (!complete) problem(read.error.line, read.error.message);
        if (read.orthographicFont) {
            if (q.platform.fonts->canUse(*read.orthographicFont)) {
                q.form.gloss.fontName = *read.orthographicFont;
            } else if (complete) {
                complete = false;
                problem(4, "the orthographic font \"" +
                               utf8From1252(excerpt(*read.orthographicFont)) +
                               "\" is not installed");
            }
        }
        if (complete && read.phoneticFont) {
            if (q.platform.fonts->canUse(*read.phoneticFont)) {
                q.form.target.fontName = *read.phoneticFont;
                q.form.transcription.fontName = *read.phoneticFont;
            } else {
                complete = false;
                problem(5, "the phonetic font \"" + utf8From1252(excerpt(*read.phoneticFont)) +
                               "\" is not installed");
            }
        }
        // The review interval and the lookup switch are applied whether or not the file was
        // complete.
        if (read.timeInterval) q.config.reviewStepMs = *read.timeInterval;
        if (read.autoDic) q.config.autoLookup = *read.autoDic != 0;
    }
    if (complete) return true;

    // The fallback replaces the KT folder and the review step read from a partial file. The
    // dictionary name and the Gloss font read from it stay.
    q.config.ktFolder = q.platform.os->defaultKtFolder();
    q.config.reviewStepMs = 1000;
    // KT's folder is set up only when it is missing. A copy that fails without a reason, because
    // there is no bundled folder, warns nobody.
    if (!folderExists(q.config.ktFolder)) {
        std::string copyError;
        if (!provisionKtFolder(q.platform.os->bundledKtFolder(), q.config.ktFolder,
                               q.platform.os->defaultDataFolder(), &copyError) &&
            !copyError.empty())
            showMessage(q,
                        Message("Could not set up the KT folder %1\r%2")
                            .arg(Path(q.config.ktFolder))
                            .argUtf8(copyError),
                        MessageButtons::Ok, MessageIcon::Warning);
    }
    applyDefaultSettings(q);
    // A settings file that is there but ends early counts as a failed configuration.
    return !existed;
}

// offerDictionaryChange is the preference digit at 36 being nonzero. dictionaryRow is the digit at
// 38, which loadDictionaryCatalog uses as its row index, so it must run after this.
bool loadDataLoc(Quenlith& q, std::string* error) {
    const std::string path = ktFile(q, "data.loc");
    const auto bytes = readKtFile(path, error);
    if (!bytes) return false;
    const auto parsed = readDataLoc(*bytes);
    if (!parsedOrError(parsed, path, error)) return false;
    q.config.ktDataFolder = parsed->dataloc;
    q.config.ktPreferences = parsed->pref;
    q.config.offerDictionaryChange = prefDigit(q.config.ktPreferences, 36) != 0;
    q.config.dictionaryRow = prefDigit(q.config.ktPreferences, 38);
    return true;
}

bool loadDictionaryCatalog(Quenlith& q, std::string* error) {
    const std::string path = ktFile(q, "quen.dct");
    const auto bytes = readKtFile(path, error);
    if (!bytes) return false;
    const auto parsed = readDictionaryCatalog(*bytes);
    if (!parsedOrError(parsed, path, error)) return false;
    q.tables.catalog = parsed.value();
    // The row is the one chosen by the digit at 38 of data.loc's preferences.
    const CatalogRow& row = q.tables.catalog[static_cast<std::size_t>(q.config.dictionaryRow)];
    // For example, a dictionary named "ABCDEFGHIJKL" gives the file ABCDEFGH.qnd in the KT folder
    // and the caption "ABCDEFGHIJ".
    q.config.dictionaryFile = joinPath(q.config.ktFolder, row.dictionaryName.substr(0, 8) + ".qnd");
    q.config.linkingVowel = convertDictionaryNotation(row.vowel, usaActive(q));
    q.config.ingEnding = convertDictionaryNotation(row.ing, usaActive(q));
    q.form.dictionary.caption = row.dictionaryName.substr(0, 10);
    return true;
}

bool readSpanishSymbolList(Quenlith& q, std::string* error) {
    const std::string path = ktFile(q, "quen.spn");
    const auto bytes = readKtFile(path, error);
    if (!bytes) return false;
    const auto parsed = readSpanishSymbols(*bytes);
    if (!parsedOrError(parsed, path, error)) return false;
    // Clears the whole table first. The file's row i goes to index i + 1, so index 0 stays empty.
    q.tables.spanishSymbols.fill({});
    for (std::size_t row = 0; row < parsed->size(); ++row)
        q.tables.spanishSymbols[row + 1] =
            convertDictionaryNotation(parsed.value()[row], usaActive(q));
    return true;
}

bool readCodeList(Quenlith& q, std::string* error) {
    const std::string path = ktFile(q, "quen.cds");
    const auto bytes = readKtFile(path, error);
    if (!bytes) return false;
    const auto parsed = readCodeTable(*bytes);
    if (!parsedOrError(parsed, path, error)) return false;
    q.tables.codeTable = parsed.value();
    return true;
}

void openSettings(Quenlith& q) {
    q.config.skipDictionaryLoad = 0;
    q.platform.windows->showSettingsDialog();
}

// An empty settings path from the platform falls back to the Windows rule by version.
void mainWindowLoad(Quenlith& q, const std::string& commandLine) {
    const std::string settingsPath = q.platform.os->settingsFilePath();
    q.config.settingsFile =
        settingsPath.empty() ? windowsSettingsFile(q.platform.os->windowsVersion()) : settingsPath;
    std::string error;
    const bool settingsRead = readSettings(q, &error);
    // readSettings ends the program when the phonetic font is missing, and then nothing else may
    // run.
    if (q.programEnded) return;
    q.config.needsSetup = true;

    // The && stops at the first failure, so `error` holds that step's reason and the later files
    // are not read.
    if (settingsRead && loadDataLoc(q, &error) && loadDictionaryCatalog(q, &error) &&
        readSpanishSymbolList(q, &error)) {
        q.config.skipDictionaryLoad = 0;
        q.config.needsSetup = false;
    }

    if (q.config.needsSetup) {
        // The reason names the file and the line, with what the reader said: UTF-8.
        Message text(error.empty() ? kCheckSettings : std::string(kCheckSettings) + "\r\r%1");
        showMessage(q, text.argUtf8(error));
        openSettings(q);
        return;
    }

    // Automatic lookup is switched on here, whatever the settings file said.
    q.config.autoLookup = true;
    q.form.wordNumber.text = "1";
    // With lastIndex 0 the caption reads "of 1".
    q.form.wordCount.caption = "of " + std::to_string(q.sample.lastIndex + 1);
    q.config.playKey = vk::F5;
    q.config.stopKey = vk::F6;
    q.config.reviewKey = vk::F7;
    q.config.advanceKey = vk::F8;
    q.sample.dateLine = "Date of Sample: " + q.platform.os->shortDate();
    q.sample.wordListLine = "Word List: none";
    q.sample.headerLine7 = "ir";

    // Cleared so the code-list warning carries only its own reason, not one left from reading the
    // settings.
    error.clear();
    if (!readCodeList(q, &error))
        showMessage(
            q,
            Message("The code list could not be read, so no codes are offered.\r%1").argUtf8(error),
            MessageButtons::Ok, MessageIcon::Warning);
    // The Code list is rebuilt from the table's display names; after a failed read it keeps
    // whatever the table held.
    q.form.code.rows.clear();
    for (const CodeRow& row : q.tables.codeTable)
        q.form.code.rows.push_back(row.displayName);

    q.sample.currentIndex = 0;
    // Expects the sample to hold at least one entry, whose Gloss becomes the only row.
    q.form.gloss.rows = {q.sample.entries[0].gloss};

    if (!commandLine.empty()) openSampleAtStart(q, commandLine);
}

// Returns false, with no reason, when the bundled folder is missing. Otherwise it copies with
// copyMissingFiles, then writes the data folder, with a trailing separator, into the first line of
// data.loc. The lines from the first CRLF onward stay as they were.
bool provisionKtFolder(const std::string& bundled, const std::string& target,
                       const std::string& dataFolder, std::string* error) {
    if (!folderExists(bundled) || !copyMissingFiles(bundled, target, error)) return false;
    // KT's data folder in the shipped data.loc names no folder of this machine.
    const std::string dataLoc = withTrailingSeparator(target) + "data.loc";
    // If data.loc cannot be read or no data folder is given, nothing is rewritten and the result
    // is still true.
    const auto bytes = readWholeFile(dataLoc);
    if (bytes && !dataFolder.empty()) {
        const auto current = readDataLoc(*bytes);
        // If data.loc cannot be parsed or rewritten, the text is empty, no CRLF is found and
        // nothing is written.
        const auto rewritten = current.ok() ? rewrittenDataLoc(*bytes, current->pref)
                                            : Parsed<std::string>(ParseError{});
        const std::string& text = rewritten.ok() ? rewritten.value() : std::string();
        const std::size_t firstLineEnd = text.find("\r\n");
        const std::string folder = withTrailingSeparator(dataFolder);
        // textItem writes the folder in the form KT's file uses for an item.
        const std::string newBytes =
            firstLineEnd == std::string::npos ? std::string()
                                              : textItem(folder) + text.substr(firstLineEnd);
        // Read back first: a folder whose name KT's file cannot keep (a quote beside a comma)
        // leaves the shipped data.loc as it is rather than a broken one.
        const auto again = readDataLoc(newBytes);
        if (!newBytes.empty() && again.ok() && again->dataloc == folder)
            writeFileAtomically(dataLoc, newBytes);
    }
    return true;
}

// The phonetic font saved is the Target field's font. Transcription shares it only because both
// are always set together.
bool writeSettings(Quenlith& q) {
    SettingsValues values;
    values.ktDir = q.config.ktFolder;
    values.quenlithDir = q.config.programFolder;
    values.dicName = q.config.dictionaryFile;
    values.orthographicFont = q.form.gloss.fontName;
    values.phoneticFont = q.form.target.fontName;
    values.timeInterval = q.config.reviewStepMs;
    values.autoDic = q.config.autoLookup ? 1 : 0;
    // Creates the settings file's parent folder first. The outcome is not checked here, since a
    // failed write reports it below.
    QDir().mkpath(qs(folderPart(q.config.settingsFile)));
    std::string reason;
    if (writeFileAtomically(q.config.settingsFile, writeSettingsFile(values), &reason)) return true;
    showMessage(q,
                Message("The settings could not be saved to %1:\r%2")
                    .arg(Path(q.config.settingsFile))
                    .argUtf8(reason),
                MessageButtons::Ok, MessageIcon::Warning);
    return false;
}

bool closingSequence(Quenlith& q) {
    // The save question comes before the recording and the settings are touched: a closing
    // that stops (the juncture message, Cancel, a word to fix) leaves everything working
    // and writes nothing.
    if (!offerToSave(q)) return false;
    q.platform.audio->command(AudioCommand::Close);
    // A failed write has already warned the user, and the window closes all the same.
    writeSettings(q);
    return true;
}

} // namespace quenlith
