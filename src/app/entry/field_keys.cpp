#include "app/entry/field_keys.h"

#include "app/audio/audio_review.h"
#include "app/audio/segments.h"
#include "app/dictionary/load_dictionary.h"
#include "app/entry/entry_display.h"
#include "app/entry/word_editing.h"
#include "app/quenlith.h"
#include "kt/field_text.h"
#include "kt/phonetic_dictionary.h"
#include "phonetic/keyboard.h"

#include <algorithm>
#include <string>

namespace quenlith {

namespace {

constexpr unsigned char kEnter = 0x0D;
constexpr unsigned char kEscape = 0x1B;

bool isPhoneticField(Control control) {
    return control == Control::Target || control == Control::Transcription;
}

bool isEntryField(Control control) {
    return isPhoneticField(control) || control == Control::Gloss || control == Control::Code ||
           control == Control::Remark;
}

ComboBox* fieldOf(Quenlith& q, Control control) {
    switch (control) {
    case Control::Gloss:
        return &q.form.gloss;
    case Control::Target:
        return &q.form.target;
    case Control::Transcription:
        return &q.form.transcription;
    case Control::Code:
        return &q.form.code;
    case Control::Remark:
        return &q.form.remark;
    default:
        return nullptr;
    }
}


// Characters delivered as keystrokes: the phonetic fields pass them through their keyboard,
// the other fields take them as they are.
void typeCharacters(Quenlith& q, Control control, const std::string& characters) {
    ComboBox* field = fieldOf(q, control);
    if (!field) return;
    for (const char c : characters)
        if (keyPress(q, control, static_cast<unsigned char>(c)))
            typeIntoField(*field, std::string(1, c));
}

char glossAccentFor(int keyCode) {
    switch (keyCode) {
    case 'A':
        return '\xE1';
    case 'E':
        return '\xE9';
    case 'I':
        return '\xED';
    case 'N':
        return '\xF1';
    case 'O':
        return '\xF3';
    case 'U':
        return '\xFA';
    case 'W':
        return '\xFC';
    default:
        return 0;
    }
}

char phoneticVowelFor(int keyCode) {
    switch (keyCode) {
    case 'A':
        return 'a';
    case 'E':
        return 'e';
    case 'I':
        return 'i';
    case 'O':
        return 'o';
    case 'U':
        return 'u';
    case vk::Semicolon:
        return ';';
    default:
        return 0;
    }
}

void sendAudioCommand(Quenlith& q, AudioCommand command) {
    q.platform.audio->command(command);
}

// Codes typed into a phonetic field, unless they would give it a character the sample file
// cannot keep (a juncture typed first).
void typePhoneticCodes(Quenlith& q, Control control, const std::string& codes) {
    ComboBox& field = *fieldOf(q, control);
    ComboBox after = field;
    typeIntoField(after, codes);
    const EntryField which =
        control == Control::Target ? EntryField::Target : EntryField::Transcription;
    if (const auto refusal = refusalOfEdit(which, field.text, after.text)) {
        tellNotice(q, Message(*refusal));
        return;
    }
    field = std::move(after);
}

// Enter in Target, Transcription, code or remarkfield: the whole entry is stored first, so it
// is kept even where next word stores nothing (on the last entry).
void storeAndAdvance(Quenlith& q, Control field) {
    storeShownEntry(q);
    q.flags.lastField = field;
    nextEntry(q);
}

} // namespace

void keyDown(Quenlith& q, Control control, int keyCode, int shift) {
    const bool field = isEntryField(control);
    const bool audioKeys = field || control == Control::MainWindow;
    const bool altAlone = shift == kAlt;

    if (control == Control::Gloss && keyCode == vk::PageUp) {
        topOfList(q);
    } else if (control == Control::Gloss && keyCode == vk::PageDown) {
        bottomOfList(q);
    } else if ((keyCode == vk::Up || keyCode == vk::Down) &&
               (isPhoneticField(control) || control == Control::Gloss || (field && !altAlone))) {
        // Up and Down step to the word above or below from every field, as the arrow buttons
        // do: the word on show is stored first, under the same rules.
        q.flags.lastField = control;
        // A code typed into the box is taken, or refused, as when the box is left.
        if (control == Control::Code && !acceptShownCode(q)) return;
        if (keyCode == vk::Up)
            previousEntry(q);
        else
            nextEntry(q);
    } else if (audioKeys && keyCode == q.config.advanceKey) {
        advanceAudio(q);
    } else if (audioKeys && keyCode == q.config.reviewKey) {
        reviewAudio(q);
    } else if (audioKeys && keyCode == q.config.stopKey) {
        sendAudioCommand(q, AudioCommand::Stop);
    } else if (audioKeys && keyCode == q.config.playKey) {
        sendAudioCommand(q, AudioCommand::Play);
    } else if (audioKeys && isSegmentKey(keyCode)) {
        segmentKey(q, keyCode, shift);
    } else if (field && keyCode == vk::F1) {
        addWord(q);
    } else if (control == Control::Gloss && altAlone) {
        if (const char accented = glossAccentFor(keyCode))
            typeIntoField(q.form.gloss, std::string(1, accented));
    }

    if (isPhoneticField(control) && altAlone) {
        // The pause lets the Alt key's release be processed before the vowel arrives.
        q.platform.waiter->waitProcessingEvents(0.5);
        if (const char vowel = phoneticVowelFor(keyCode)) {
            // The characters go to the field that has the focus once the pause is over.
            const Control into = isEntryField(q.form.focus) ? q.form.focus : control;
            typeCharacters(q, into, std::string{vowel, '\xDB'});
        }
    }
}

bool keyPress(Quenlith& q, Control control, unsigned char key) {
    switch (control) {
    case Control::Gloss:
        if (key != kEnter) return true;
        {
            const std::string gloss = q.form.gloss.text;
            q.sample.entries[static_cast<std::size_t>(q.sample.currentIndex)].gloss = gloss;
            refreshGlossRow(q, gloss);
            setFieldText(q.form.gloss, gloss);
            q.flags.lastField = Control::Gloss;
            nextEntry(q);
        }
        return false;
    case Control::Code:
        if (key != kEnter) return true;
        if (acceptShownCode(q)) storeAndAdvance(q, Control::Code);
        return false;
    case Control::Remark:
        if (key != kEnter) return true;
        storeAndAdvance(q, Control::Remark);
        return false;
    case Control::WordNumber:
        if (key != kEnter) return true;
        goToNumber(q);
        return false;
    case Control::Target:
    case Control::Transcription: {
        if (key == kEnter) {
            storeAndAdvance(q, control);
            return false;
        }
        if (isFieldEditingKey(key)) return true;
        if (key == kEscape) return false; // types nothing, and is no symbol to refuse
        const std::optional<std::string> codes =
            phoneticCodesFor(key, control == Control::Transcription, spanishActive(q.config));
        if (!codes) {
            tellNotice(q, Message("You cannot enter this symbol"));
            return false;
        }
        typePhoneticCodes(q, control, *codes);
        return false;
    }
    default:
        return true;
    }
}

void gotFocus(Quenlith& q, Control control) {
    q.form.focus = control;
    runGotFocusActions(q, control);
}

void lostFocus(Quenlith& q, Control control) {
    switch (control) {
    case Control::Code:
        acceptShownCode(q);
        break;
    case Control::Target:
    case Control::Transcription:
    case Control::Gloss:
        q.flags.lastField = control;
        break;
    default:
        break;
    }
}

void transcriptionRowChosen(Quenlith& q, int row) {
    ComboBox& field = q.form.transcription;
    if (row < 0 || row >= static_cast<int>(field.rows.size())) return;
    // The lexicon form is already in phonetic codes: it goes in as stored, not typed again
    // through the keyboard, which would turn its codes into others.
    field.text = field.rows[static_cast<std::size_t>(row)];
    field.caret = 0;
    field.selectionStart = 0;
    field.selectionLength = 0;
}

void remarkRowChosen(Quenlith& q, int row) {
    ComboBox& field = q.form.remark;
    if (row >= 0 && row < static_cast<int>(field.rows.size()))
        setFieldText(field, field.rows[static_cast<std::size_t>(row)]);
    q.flags.lastField = Control::Remark;
}

void typeIntoField(ComboBox& field, const std::string& codes) {
    const int size = static_cast<int>(field.text.size());
    int start = std::clamp(field.caret, 0, size);
    int length = 0;
    if (field.selectionLength > 0) {
        start = std::clamp(field.selectionStart, 0, size);
        length = std::min(field.selectionLength, size - start);
    }
    field.text.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(length), codes);
    field.caret = start + static_cast<int>(codes.size());
    field.selectionStart = field.caret;
    field.selectionLength = 0;
}

} // namespace quenlith
