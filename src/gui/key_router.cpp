#include "gui/data_entry_window.h"
#include "gui/data_entry_window_parts.h"
#include "app/dictionary/load_dictionary.h"

#include "app/data_entry_form.h"
#include "app/entry/entry_controller.h"
#include "app/key_codes.h"
#include "app/quenlith.h"
#include "core/cp1252.h"
#include "gui/accessible_names.h"
#include "gui/command_runner.h"
#include "gui/qt_keys.h"
#include "gui/qt_platform.h"
#include "kt/field_text.h"
#include "phonetic/ipa_map.h"
#include "phonetic/keyboard.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QChar>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace quenlith {

void DataEntryWindow::replayKey(const HeldKey& held) {
    const QKeyEvent& typed = *held.event;
    // A modifier alone types nothing; handed on without its release it would only wake the
    // menu bar's Alt handling.
    switch (typed.key()) {
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
        return;
    default:
        break;
    }
    // Back to the field it was typed into, wherever the focus went meanwhile (a box closing
    // gives the window back its focus only once the desktop has done so).
    QWidget* target =
        held.field && held.field->isVisible() ? held.field.data() : QApplication::focusWidget();
    if (!target) target = this;
    // As when typed: a field that wants the key keeps it from the menu shortcuts.
    QKeyEvent override(QEvent::ShortcutOverride, typed.key(), typed.modifiers(), typed.text());
    override.ignore();
    QApplication::sendEvent(target, &override);
    if (!override.isAccepted() && typed.key() != 0) {
        const QKeySequence sequence(typed.keyCombination());
        for (auto& [name, action] : commands_) {
            if (action->isEnabled() && !action->shortcut().isEmpty() &&
                action->shortcut() == sequence) {
                action->trigger();
                return;
            }
        }
    }
    std::unique_ptr<QKeyEvent> press(typed.clone());
    QApplication::sendEvent(target, press.get());
}

Control DataEntryWindow::controlOf(QObject* watched) const {
    if (watched == gloss_ || watched == gloss_->lineEdit()) return Control::Gloss;
    if (watched == target_ || watched == target_->lineEdit()) return Control::Target;
    if (watched == transcription_ || watched == transcription_->lineEdit())
        return Control::Transcription;
    if (watched == code_ || watched == code_->lineEdit()) return Control::Code;
    if (watched == remark_ || watched == remark_->lineEdit()) return Control::Remark;
    if (watched == wordNumber_) return Control::WordNumber;
    if (watched == timeBox_) return Control::TimeBox;
    return Control::None;
}

void DataEntryWindow::wireHandlers() {
    for (QComboBox* box : {gloss_, target_, transcription_, code_, remark_}) {
        box->installEventFilter(this);
        box->lineEdit()->installEventFilter(this);
    }
    wordNumber_->installEventFilter(this);
    timeBox_->installEventFilter(this);
    labels_.at("ElapsedTime")->installEventFilter(this);
    for (QComboBox* box : {gloss_, target_, transcription_, code_, remark_})
        box->view()->installEventFilter(this);

    // A combo box also reports a row when editing ends on text that matches one; only a row
    // chosen in the open list, which closes it, is a pick.
    connect(gloss_, QOverload<int>::of(&QComboBox::activated), this, [this](int row) {
        if (closedLists_.count(gloss_)) run([&] { return entry_.glossRowChosen(row); });
    });
    connect(transcription_, QOverload<int>::of(&QComboBox::activated), this, [this](int row) {
        if (closedLists_.count(transcription_))
            run([&] { return entry_.transcriptionRowChosen(row); });
    });
    connect(remark_, QOverload<int>::of(&QComboBox::activated), this, [this](int row) {
        if (closedLists_.count(remark_)) run([&] { return entry_.remarkRowChosen(row); });
    });
    connect(timeBox_, &QLineEdit::textEdited, this, [this](const QString& text) {
        q_.form.timeBox.text = toBytes(text);
        run([&] { return entry_.timeBoxEdited(); });
    });
}

bool DataEntryWindow::fieldKey(Control control, QKeyEvent* event) {
    // Tab moves between the fields and never reaches the field's handlers.
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) return false;
    // A modifier pressed alone is no key of its own: Alt going down must not start the accent
    // wait, which would hold the letter of a menu's Alt shortcut typed right after it.
    switch (event->key()) {
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
        return false;
    default:
        break;
    }
    const KeyDownEvent down = keyDownFrom(*event);
    run([&] { return entry_.keyDown(control, down.keyCode, down.shift); });
    // Arrow and page keys are spent in every field: a combo box would otherwise step through
    // its list, changing the text of the word on show.
    // Alt+Down still opens the list of Code and Remark.
    const bool navigation = down.keyCode == vk::PageUp || down.keyCode == vk::PageDown ||
                            down.keyCode == vk::Up || down.keyCode == vk::Down;
    const bool listKey =
        down.shift == kAlt && (control == Control::Code || control == Control::Remark);
    if (navigation && !listKey) return true;
    if (vk::isCommandFunctionKey(down.keyCode)) return true;
    // Alt with a letter (Shift or not) is a command, never typing: the field must not insert
    // the letter too. AltGr arrives as Ctrl+Alt and types.
    if ((down.shift & kAlt) && !(down.shift & kCtrl) && !event->text().isEmpty()) return true;
    if (const auto byte = keyPressFrom(*event)) {
        bool takeAsTyped = true;
        run([&] {
            const EntryController::KeyResult typed = entry_.keyPress(control, *byte);
            takeAsTyped = typed.takeAsTyped;
            return typed.effects;
        });
        return !takeAsTyped;
    }
    return false;
}

bool DataEntryWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == labels_.at("ElapsedTime") && event->type() == QEvent::MouseButtonPress) {
        run([&] { return entry_.elapsedTimeClicked(); });
        return true;
    }
    for (QComboBox* box : {gloss_, target_, transcription_, code_, remark_}) {
        if (watched != box->view()) continue;
        if (event->type() == QEvent::Show) {
            if (box == gloss_) run([&] { return entry_.glossListOpens(); });
        } else if (event->type() == QEvent::Hide) {
            // A row chosen in the list is reported just after the list closes; the report made
            // while it opens (editing ends as the focus goes to the list) is no choice.
            closedLists_.insert(box);
            QTimer::singleShot(0, this, [this, box] { closedLists_.erase(box); });
        }
        return false;
    }
    const Control control = controlOf(watched);
    if (control == Control::None) return QMainWindow::eventFilter(watched, event);
    if (deliveringFocus_ && event->type() == QEvent::FocusIn) return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (control == Control::WordNumber) {
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                run([&] { return entry_.goToNumber(); });
                return true;
            }
            return false;
        }
        if (control == Control::TimeBox) {
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                run([&] { return entry_.timeBoxEnter(); });
                return true;
            }
            return false;
        }
        // An editable combo box holds the focus and hands its keys straight to its line edit,
        // so the keys are seen here, on the combo box.
        if (!qobject_cast<QComboBox*>(watched)) return false;
        if (opensFieldList(*key, q_.config)) {
            static_cast<QComboBox*>(watched)->showPopup();
            return true;
        }
        return fieldKey(control, key);
    }
    case QEvent::MouseButtonPress:
        if (control == Control::WordNumber) run([&] { return entry_.wordNumberClicked(); });
        return false;
    case QEvent::FocusIn:
        if (control == focusedControl_) return false;
        focusedControl_ = control;
        lastFocus_ = control;
        if (control == Control::WordNumber || control == Control::TimeBox) {
            q_.form.focus = control;
            return false;
        }
        if (updatingView_) return false;
        // The field takes the focus first (Tab selects its text), then its actions run: keys
        // handed on after a box they raise must not be left selected, to be typed over.
        {
            const FlagScope delivering(deliveringFocus_);
            QCoreApplication::sendEvent(watched, event);
        }
        run([&] { return entry_.userEntered(control); });
        return true;
    case QEvent::FocusOut: {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (control != focusedControl_ || reason == Qt::PopupFocusReason ||
            reason == Qt::ActiveWindowFocusReason)
            return false;
        // Focus moving between a combo box and its own line edit is no change.
        QWidget* next = QApplication::focusWidget();
        if (next && controlOf(next) == control) return false;
        focusedControl_ = Control::None;
        if (!updatingView_) run([&] { return entry_.userLeft(control); });
        return false;
    }
    default:
        return false;
    }
}

void DataEntryWindow::keyPressEvent(QKeyEvent* event) {
    // Keys left over by a button or another box reach here too; the window acts on them only
    // when it holds the focus itself.
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus != this && focus != centralWidget()) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    const KeyDownEvent down = keyDownFrom(*event);
    run([&] { return entry_.keyDown(Control::MainWindow, down.keyCode, down.shift); });
    QMainWindow::keyPressEvent(event);
}

void DataEntryWindow::takeGlossEdit(const QString& text) {
    takeTextEdit(gloss_, q_.form.gloss, EntryField::Gloss, text);
}

void DataEntryWindow::takeTextEdit(QComboBox* box, ComboBox& state, EntryField field,
                                   const QString& text) {
    // The field keeps only what the sample file keeps: anything else, typed or pasted, is
    // refused whole with a message naming it, and the field shows its text as before.
    std::optional<std::string> refusal;
    for (qsizetype i = 0; i < text.size() && !refusal; ++i) {
        const char32_t c = QChar::isHighSurrogate(text[i].unicode()) && i + 1 < text.size()
                               ? QChar::surrogateToUcs4(text[i], text[i + 1])
                               : text[i].unicode();
        if (c > 0xFFFF || !windows1252From(static_cast<char16_t>(c)))
            refusal = refusalOfForeignCharacter(field, c);
    }
    std::string bytes;
    if (!refusal) {
        bytes = toBytes(text);
        refusal = refusalOfEdit(field, state.text, bytes);
    }
    if (refusal) {
        mirrorCombo(box, state, false);
        run([&] { return entry_.refuseEdit(*refusal); });
        return;
    }
    state.text = std::move(bytes);
}

void DataEntryWindow::takePhoneticEdit(QComboBox* box, ComboBox& state, const QString& text) {
    const std::u16string shown(reinterpret_cast<const char16_t*>(text.utf16()),
                               static_cast<std::size_t>(text.size()));
    // What arrives by paste goes through the keyboard as typing does.
    const bool transcription = box == transcription_;
    const PhoneticEdit edit = applyPhoneticEdit(state.text, shown, [&](char16_t ch) {
        return ch < 0x80 ? phoneticCodesFor(static_cast<unsigned char>(ch), transcription,
                                            spanishActive(q_.config))
                         : std::nullopt;
    });
    if (edit.refused) {
        mirrorCombo(box, state, true);
        run([&] { return entry_.refuseEdit(refusalNaming(edit.refusedChar)); });
        return;
    }
    if (refuseUnstorablePhonetic(box, state, edit.codes)) return;
    state.text = edit.codes;
}

bool DataEntryWindow::refuseUnstorablePhonetic(QComboBox* box, const ComboBox& state,
                                               const std::string& codes) {
    const EntryField field = box == target_ ? EntryField::Target : EntryField::Transcription;
    const auto refusal = refusalOfEdit(field, state.text, codes);
    if (!refusal) return false;
    mirrorCombo(box, state, true);
    run([&] { return entry_.refuseEdit(*refusal); });
    return true;
}

} // namespace quenlith
