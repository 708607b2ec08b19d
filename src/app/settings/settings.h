#pragma once

#include "kt/config_files.h"

#include <functional>
#include <string>
#include <vector>

namespace quenlith {

struct Quenlith;

// The language offers made when a sample's language and the dictionary disagree.
void offerSpanish(Quenlith& q);
void offerEnglish(Quenlith& q);

// The settings dialog's controls as plain data. Handlers change it; the Qt dialog mirrors it
// and copies the texts the user edits (programFolder, dictionaryFile, reviewStep,
// autoLookup) in before each handler runs. The widgets keep the dialog's own object names
// ("KTDir", "QuenlithDir", "DicName", "Check1", "Time"), by which tests and the
// accessibility table find them.
struct SettingsDialogState {
    bool loaded = false; // from Load until OK or the close box unloads it
    bool visible = false;
    bool busy = false; // the hourglass over the dialog
    std::string ktFolder;
    std::string programFolder;
    std::string dictionaryFile;
    std::string orthographicFont;
    std::string phoneticFont;
    std::vector<std::string> orthographicFonts;
    std::vector<std::string> phoneticFonts;
    bool autoLookup = false;
    std::string reviewStep;
    std::string loadedDictionaryFile; // dictionaryFile when the dialog was loaded
    // Called when a handler hides or shows the dialog before its end, so that the window
    // follows before the question that comes next.
    std::function<void()> onVisibilityChange;
};

// Load: the boxes show the current settings.
void loadSettingsDialog(Quenlith& q, SettingsDialogState& dialog);
// Every change of the KTDir box takes effect at once.
void settingsKtFolderChange(Quenlith& q, SettingsDialogState& dialog, const std::string& text);
void browseKtFolder(Quenlith& q, SettingsDialogState& dialog);
void browseProgramFolder(Quenlith& q, SettingsDialogState& dialog);
void browseDictionary(Quenlith& q, SettingsDialogState& dialog);
// A font name chosen or typed in a font box is applied at once, or refused when the font
// cannot be used.
void orthographicFontChange(Quenlith& q, SettingsDialogState& dialog, const std::string& text);
void phoneticFontChange(Quenlith& q, SettingsDialogState& dialog, const std::string& text);
void settingsGetHelp(Quenlith& q);
// OK: applies the boxes; a changed dictionary is recorded in data.loc and loaded.
void settingsOK(Quenlith& q, SettingsDialogState& dialog);
// The close box: unloads the dialog without applying the boxes.
void closeSettingsDialog(SettingsDialogState& dialog);

// Records dictionaryFile's catalogue row in KT's data.loc and takes that row's vowel, ing and short
// name. Nothing changes, on disk or in memory, when it fails; `error` names the file and the
// problem.
bool applyDictionaryChoice(Quenlith& q, std::string* error = nullptr);

// The catalogue row whose dictionary is the file `dicName` in `ktDir` (the last such row), or
// -1 when no row names it.
int catalogRowFor(const DictionaryCatalog& catalog, const std::string& ktDir,
                  const std::string& dicName);

} // namespace quenlith
