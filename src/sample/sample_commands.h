#pragma once

#include <string>

namespace quenlith {

struct Quenlith;

// File menu commands on the sample.
void openSampleCommand(Quenlith& q);  // SelectDataFile (also re-reads when reloadPending is 1)
void saveCommand(Quenlith& q);        // SaveFile
void saveAsCommand(Quenlith& q);      // SaveAs
void newCommand(Quenlith& q);         // New
void wordListCommand(Quenlith& q);    // WordList
void targetsFileCommand(Quenlith& q); // TargetsFile
// Checks the entry on show, stores it and asks "Save your file?" when the sample changed.
// Returns false when it stopped for something the user must fix first (the juncture message,
// a word Save would not write as shown), so nothing may be thrown away.
bool OfferToSave(Quenlith& q);
// Start-up with a sample named on the command line.
void openSampleAtStart(Quenlith& q, const std::string& commandLine);

} // namespace quenlith
