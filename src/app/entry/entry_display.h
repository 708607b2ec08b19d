#pragma once

#include "app/data_entry_form.h"

#include <string>

namespace quenlith {

struct Quenlith;

// Puts entry currentIndex on show (run when a Gloss list row becomes selected; row -1 when
// none is selected).
void showEntry(Quenlith& q, int selectedRow);
// The five fields go into entry currentIndex.
void storeShownEntry(Quenlith& q);
// The Play and hide buttons: shown for the clip of the Gloss on show, or while a recording is open.
void showClipButtons(Quenlith& q);
// Row currentIndex of the Gloss list shows `text`.
void refreshGlossRow(Quenlith& q, const std::string& text);
// Gives the focus back to the field last worked in (lastField): five-way covers all five fields,
// three-way only Target, Transcription and Gloss.
void refocusLastField(Quenlith& q, bool fiveWay);
// Selects a row of the Gloss list by code, which shows its entry.
void selectGlossRow(Quenlith& q, int row);

// Navigation commands.
void nextEntry(Quenlith& q);     // downarrow
void previousEntry(Quenlith& q); // uparrow
void topOfList(Quenlith& q);     // top
void bottomOfList(Quenlith& q);  // bottom
void goToNumber(Quenlith& q);    // Enter in WordNumber
void wordNumberClicked(Quenlith& q);
// The user picked a row of the Gloss list.
void glossRowChosen(Quenlith& q, int row);
// The Gloss list is about to open.
void glossDropDown(Quenlith& q);

// The rules a word must pass before another is shown (juncture markers that agree; the
// required fields unless the sample is being left). False, with the message shown and the
// focus back in the field, when it fails.
bool shownEntryMayBeLeft(Quenlith& q);
// Leaving the word on show for another (the arrows, the word number, insert, merge, the
// sample table, the analysis window): the rules of shownEntryMayBeLeft, then the fields on
// show are stored into the word. False, with the message shown and the focus in the field,
// when the word must stay.
bool leaveShownEntry(Quenlith& q);
// nextEntry, telling whether the shown entry passed the rules and was stored. Adding a word,
// the last word is stored too (the new one follows it).
bool nextEntryStored(Quenlith& q, bool addingWord);

// Gives a control the focus, as a command does: the got-focus actions do not run (they are the
// user's own move into a field, gotFocus).
void giveFocus(Quenlith& q, Control control);
// The got-focus actions alone: the lookup into an empty Target, the Target copied into an
// empty Transcription.
void runGotFocusActions(Quenlith& q, Control control);
// The path of a word's clip beside the sample, or empty when there can be none.
std::string clipPath(const std::string& samplePath, const std::string& gloss);

// The Code box holds a listed code or nothing: a listed one is shown by its name; anything
// else is refused with the list of codes and the box gets back the code stored for the word.
bool acceptShownCode(Quenlith& q);

// A field's text set by a command: the caret goes to its end and nothing stays selected.
void setFieldText(ComboBox& field, std::string text);

} // namespace quenlith
