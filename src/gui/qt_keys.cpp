#include "gui/qt_keys.h"

#include "core/cp1252.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace quenlith {

KeyDownEvent keyDownFrom(const QKeyEvent& event) {
    KeyDownEvent down;
    const Qt::KeyboardModifiers mods = event.modifiers();
    if (mods & Qt::ShiftModifier) down.shift |= 1;
    if (mods & Qt::ControlModifier) down.shift |= 2;
    if (mods & Qt::AltModifier) down.shift |= 4;

    const int key = event.key();
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) {
        down.keyCode = 112 + (key - Qt::Key_F1);
    } else if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        down.keyCode = key; // Qt and the virtual keys agree on A..Z
    } else if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        down.keyCode = key;
    } else {
        switch (key) {
        case Qt::Key_PageUp:
            down.keyCode = 33;
            break;
        case Qt::Key_PageDown:
            down.keyCode = 34;
            break;
        case Qt::Key_End:
            down.keyCode = 35;
            break;
        case Qt::Key_Home:
            down.keyCode = 36;
            break;
        case Qt::Key_Left:
            down.keyCode = 37;
            break;
        case Qt::Key_Up:
            down.keyCode = 38;
            break;
        case Qt::Key_Right:
            down.keyCode = 39;
            break;
        case Qt::Key_Down:
            down.keyCode = 40;
            break;
        case Qt::Key_Insert:
            down.keyCode = 45;
            break;
        case Qt::Key_Delete:
            down.keyCode = 46;
            break;
        case Qt::Key_Backspace:
            down.keyCode = 8;
            break;
        case Qt::Key_Tab:
            down.keyCode = 9;
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            down.keyCode = 13;
            break;
        case Qt::Key_Escape:
            down.keyCode = 27;
            break;
        case Qt::Key_Space:
            down.keyCode = 32;
            break;
        case Qt::Key_Semicolon:
        case Qt::Key_Colon:
            down.keyCode = 186;
            break;
        default:
            down.keyCode = 0;
            break;
        }
    }
    return down;
}

std::optional<unsigned char> keyPressFrom(const QKeyEvent& event) {
    const int key = event.key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) return 13;
    if (key == Qt::Key_Backspace) return 8;
    // Alt combinations are commands, not typing (AltGr arrives as Ctrl+Alt and types).
    const Qt::KeyboardModifiers mods = event.modifiers();
    if ((mods & Qt::AltModifier) && !(mods & Qt::ControlModifier)) return std::nullopt;
    // The text field's own editing shortcuts (select all, redo, ...) type nothing.
    for (const auto key : {QKeySequence::SelectAll, QKeySequence::Redo, QKeySequence::Deselect})
        if (event.matches(key)) return std::nullopt;
    // Ctrl with a letter is that letter's control code (Ctrl+V 0x16), whatever text the
    // keyboard layer attached to it.
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier) && key >= Qt::Key_A &&
        key <= Qt::Key_Z)
        return static_cast<unsigned char>(key - Qt::Key_A + 1);
    const QString text = event.text();
    if (text.size() != 1) return std::nullopt;
    const char16_t ch = text.at(0).unicode();
    if (ch == 0x7F) return std::nullopt; // Delete types nothing
    return windows1252From(ch);
}

} // namespace quenlith
