#pragma once

#include "app/data_entry_form.h"
#include "app/entry/entry_effects.h"

#include <string>

namespace quenlith {

struct Quenlith;

// What the user does to the word on show, handed to the entry handlers. Each handler tells
// what it did to the window (Effects): the control it gave the focus and the parts that
// changed, so that a key typed into Remark refreshes the fields and not the sample table or
// the analysis.
//
// The actions of a user's own move into a field (the automatic lookup with its question, the
// Target copied into an empty Transcription, "Can't find") run in userEntered alone: storing
// or showing a word, and the window applying the focus a handler gave, never run them.
class EntryController {
  public:
    explicit EntryController(Quenlith& q) : q_(q) {}

    struct KeyResult {
        // The field takes the character as typed; false when a handler dealt with it.
        bool takeAsTyped = true;
        Effects effects;
    };

    // A key going down in a field, or in the window itself (Control::MainWindow).
    Effects keyDown(Control control, int keyCode, int shift);
    // A character typed into a field.
    KeyResult keyPress(Control control, unsigned char key);
    // The user moved into a field (click, Tab) or out of one.
    Effects userEntered(Control control);
    Effects userLeft(Control control);
    // A row picked in a field's open list, and the Gloss list opening.
    Effects glossRowChosen(int row);
    Effects transcriptionRowChosen(int row);
    Effects remarkRowChosen(int row);
    Effects glossListOpens();
    // The word number box: Enter, and a click that empties it for a number.
    Effects goToNumber();
    Effects wordNumberClicked();
    // The recording's time box and elapsed time.
    Effects timeBoxEdited();
    Effects timeBoxEnter();
    Effects elapsedTimeClicked();
    // An edit the field could not keep, refused with `why` on the message line.
    Effects refuseEdit(const std::string& why);
    // Another window (the sample table) moves the form to word `index`.
    Effects goToWord(int index);

  private:
    // Runs `handler` and tells what it changed: `stated` and what the word on show shows it
    // did (moved, stored, added or removed a word, gave the focus).
    template <class Handler> Effects measured(ViewParts stated, Handler&& handler);

    Quenlith& q_;
};

} // namespace quenlith
