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
// and copies the texts the user edits (QuenlithDir, DicName, Time, Check1) in before each
// handler runs.
struct SettingsDialogState {
    bool loaded = false; // from Load until OK or the close box unloads it
    bool visible = false;
    bool busy = false; // the hourglass over the dialog
    std::string KTDir;
    std::string QuenlithDir;
    std::string DicName;
    std::string OrthographicFont;
    std::string PhoneticFont;
    std::vector<std::string> orthographicFonts;
    std::vector<std::string> phoneticFonts;
    bool Check1 = false;
    std::string Time;
    std::string loadedDicName; // DicName when the dialog was loaded
    // Called when a handler hides or shows the dialog before its end, so that the window
    // follows before the question that comes next.
    std::function<void()> onVisibilityChange;
};

// Load: the boxes show the current settings.
void loadSettingsDialog(Quenlith& q, SettingsDialogState& dialog);
// Every change of the KTDir box takes effect at once.
void settingsKTDirChange(Quenlith& q, SettingsDialogState& dialog, const std::string& text);
void browseKT(Quenlith& q, SettingsDialogState& dialog);
void browseQuenlith(Quenlith& q, SettingsDialogState& dialog);
void browsePD(Quenlith& q, SettingsDialogState& dialog);
// A font name chosen or typed in a font box is applied at once, or refused when the font
// cannot be used.
void orthographicFontChange(Quenlith& q, SettingsDialogState& dialog, const std::string& text);
void phoneticFontChange(Quenlith& q, SettingsDialogState& dialog, const std::string& text);
void settingsGetHelp(Quenlith& q);
// OK: applies the boxes; a changed dictionary is recorded in data.loc and loaded.
void settingsOK(Quenlith& q, SettingsDialogState& dialog);
// The close box: unloads the dialog without applying the boxes.
void closeSettingsDialog(SettingsDialogState& dialog);

// Records DicName's catalogue row in KT's data.loc and takes that row's vowel, ing and short
// name. Nothing changes, on disk or in memory, when it fails; `error` names the file and the
// problem.
bool applyDictionaryChoice(Quenlith& q, std::string* error = nullptr);

// The catalogue row whose dictionary is the file `dicName` in `ktDir` (the last such row), or
// -1 when no row names it.
int catalogRowFor(const DictionaryCatalog& catalog, const std::string& ktDir,
                  const std::string& dicName);

} // namespace quenlith
