#pragma once

#include "kt/sample_document.h"

#include <string>

namespace quenlith {

struct Quenlith;

// File menu commands on the sample.
void openSampleCommand(Quenlith& q);  // SelectDataFile
void saveCommand(Quenlith& q);        // SaveFile
void saveAsCommand(Quenlith& q);      // SaveAs
void newCommand(Quenlith& q);         // New
// File > New Second Transcription: a new, untitled sample made from a chosen one, with its
// words, Targets, codes and segments and every Transcription and Remark empty.
void newSecondTranscriptionCommand(Quenlith& q);
void wordListCommand(Quenlith& q);    // WordList
void targetsFileCommand(Quenlith& q); // TargetsFile
// Checks the entry on show, stores it and asks "Save your file?" when the sample changed.
// Returns false when the sample must stay (the juncture message, Cancel, a word to fix).
bool offerToSave(Quenlith& q);
// Whether anything differs from the file: a stored word, the word on show as typed, a segment.
bool hasUnsavedChanges(const Quenlith& q);
// File > Recent: the sample or word list at `path`, through the same question as Open.
void openRecentCommand(Quenlith& q, const std::string& path);
// Help > Open the Demo Sample: the shipped demo sample with its recording.
void openDemoCommand(Quenlith& q);
// Replaces the sample by `document` (a recovered one) and shows it as Open would, unsaved as
// it was; its segments come with it and the files beside it are not read.
void putSampleOnShow(Quenlith& q, const SampleDocument& document);
// Start-up with a sample (or a word list) named on the command line.
void openSampleAtStart(Quenlith& q, const std::string& commandLine);

} // namespace quenlith
