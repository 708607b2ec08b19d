/*
 * Turns one Qt key event into the logic's two views of it: keyDownFrom gives the key code and
 * modifier bits for every key, mapping the keys it knows and giving 0 for the rest, while
 * keyPressFrom gives the single byte the key types, or nothing. The two are independent, so a
 * caller may ask both of the same event.
 */
#include "gui/qt_keys.h"

#include "app/key_codes.h"
#include "core/cp1252.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace quenlith {

KeyDownEvent keyDownFrom(const QKeyEvent& event) {
    KeyDownEvent down;
    const Qt::KeyboardModifiers mods = event.modifiers();
    // The bits are OR'ed together, so Ctrl+Shift+X sets both kShift and kCtrl in down.shift.
    if (mods & Qt::ShiftModifier) down.shift |= kShift;
    if (mods & Qt::ControlModifier) down.shift |= kCtrl;
    if (mods & Qt::AltModifier) down.shift |= kAlt;

    const int key = event.key();
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) {
        // F1 to F24 are taken as one run in both numberings: Qt::Key_F5 is 4 past Key_F1, so it
        // becomes vk::F1 + 4.
        down.keyCode = vk::F1 + (key - Qt::Key_F1);
    } else if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        down.keyCode = key; // Qt and the virtual keys agree on A..Z
    } else if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        down.keyCode = key;
    } else {
        switch (key) {
        case Qt::Key_PageUp:
            down.keyCode = vk::PageUp;
            break;
        case Qt::Key_PageDown:
            down.keyCode = vk::PageDown;
            break;
        case Qt::Key_End:
            down.keyCode = vk::End;
            break;
        case Qt::Key_Home:
            down.keyCode = vk::Home;
            break;
        case Qt::Key_Left:
            down.keyCode = vk::Left;
            break;
        case Qt::Key_Up:
            down.keyCode = vk::Up;
            break;
        case Qt::Key_Right:
            down.keyCode = vk::Right;
            break;
        case Qt::Key_Down:
            down.keyCode = vk::Down;
            break;
        case Qt::Key_Insert:
            down.keyCode = vk::Insert;
            break;
        case Qt::Key_Delete:
            down.keyCode = vk::Delete;
            break;
        case Qt::Key_Backspace:
            down.keyCode = vk::Backspace;
            break;
        case Qt::Key_Tab:
            down.keyCode = vk::Tab;
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            down.keyCode = vk::Return;
            break;
        case Qt::Key_Escape:
            down.keyCode = vk::Escape;
            break;
        case Qt::Key_Space:
            down.keyCode = vk::Space;
            break;
        case Qt::Key_Semicolon:
        case Qt::Key_Colon:
            // Both keys give vk::Semicolon; any Shift held is still reported in down.shift.
            down.keyCode = vk::Semicolon;
            break;
        default:
            // An unmapped key still returns its modifier bits, with key code 0.
            down.keyCode = 0;
            break;
        }
    }
    return down;
}

std::optional<unsigned char> keyPressFrom(const QKeyEvent& event) {
    const int key = event.key();
    // Return and Enter are handled before the Alt test, so Alt+Enter still types '\r'.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) return '\r';
    if (key == Qt::Key_Backspace) return '\b';
    // Alt combinations are commands, not typing (AltGr arrives as Ctrl+Alt and types).
    const Qt::KeyboardModifiers mods = event.modifiers();
    // Ctrl+Alt gets past this test, so AltGr characters reach the text checks below.
    if ((mods & Qt::AltModifier) && !(mods & Qt::ControlModifier)) return std::nullopt;
    // The text field's own editing shortcuts (select all, redo, ...) type nothing.
    for (const auto shortcut :
         {QKeySequence::SelectAll, QKeySequence::Redo, QKeySequence::Deselect})
        if (event.matches(shortcut)) return std::nullopt;
    // Ctrl with a letter is that letter's control code (Ctrl+V 0x16), whatever text the
    // keyboard layer attached to it.
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier) && key >= Qt::Key_A &&
        key <= Qt::Key_Z)
        return static_cast<unsigned char>(key - Qt::Key_A + 1);
    const QString text = event.text();
    // Empty text (a lone modifier, an arrow) or text of more than one unit types nothing.
    if (text.size() != 1) return std::nullopt;
    const char16_t ch = text.at(0).unicode();
    if (ch == 0x7F) return std::nullopt; // Delete types nothing
    // A character that Windows-1252 lacks gives nothing.
    return windows1252From(ch);
}

} // namespace quenlith
