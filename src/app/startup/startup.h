#pragma once

#include <string>

namespace quenlith {

struct Quenlith;

// The settings file's path by the Windows rule: the WINNT folder on NT and 2000.
std::string windowsSettingsFile(const std::string& windowsVersion);

// The main window's load sequence. `commandLine` is the text after the program's name.
void mainWindowLoad(Quenlith& q, const std::string& commandLine);

// Reads the settings file; on failure applies the defaults. Returns false when the file
// exists but could not be read to its end (start-up then asks the user to check settings);
// `error` then names the file, the line and the problem.
bool readSettings(Quenlith& q, std::string* error = nullptr);
void applyDefaultSettings(Quenlith& q);
// These report a failure to their caller with a message naming the file and the problem.
bool loadDataLoc(Quenlith& q, std::string* error = nullptr);
bool loadDictionaryCatalog(Quenlith& q, std::string* error = nullptr);
bool readSpanishSymbolList(Quenlith& q, std::string* error = nullptr);
bool readCodeList(Quenlith& q, std::string* error = nullptr);

// The Settings command: the dictionary will be offered again, and the dialog shows.
void openSettings(Quenlith& q);

// True when the dictionary button's caption names a US English dictionary.
bool usaActive(const Quenlith& q);

// Copies the bundled KT folder to `target` when `target` does not exist yet, and points its
// data.loc at `dataFolder`. Returns false (with the reason) when the copy failed.
bool provisionKtFolder(const std::string& bundled, const std::string& target,
                       const std::string& dataFolder, std::string* error);

// Writes the settings file; a failure is reported to the user, never fatal.
bool writeSettings(Quenlith& q);

// Runs when the main window is about to close. Returns false when the window must stay open.
bool closingSequence(Quenlith& q);

} // namespace quenlith
