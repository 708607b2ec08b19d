/*
 * Keeps the data entry window's widgets in step with the form state and scales the fixed-layout
 * form for zoom. applyZoom records the base geometry, point size and icon size of each direct
 * child of the "client" widget once, and scaleForm always scales from those bases. mirror copies
 * the form model into the widgets, limited to the parts an Effects value marks as changed, and
 * ends by moving the focus only when a handler asked for a new control. buildSegmentControls puts
 * the form and the waveform strip into a FormScroller, whose user resizes come back through
 * followWindowSize as a new zoom.
 */
#include "gui/data_entry_window.h"
#include "gui/data_entry_window_parts.h"
#include "app/speech/draft_commands.h"
#include "gui/analysis_window.h"
#include "gui/form_scroller.h"
#include "gui/theme_colours.h"

#include "app/data_entry_form.h"
#include "app/entry/entry_effects.h"
#include "app/quenlith.h"
#include "app/sample/sample_commands.h"
#include "app/settings/preferences.h"
#include "gui/command_runner.h"
#include "gui/qt_platform.h"
#include "gui/sample_table_window.h"
#include "gui/symbols_key_window.h"
#include "gui/waveform_strip_widget.h"
#include "gui/window_zoom.h"

#include <QAccessible>
#include <QAccessibleEvent>
#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLatin1Char>
#include <QLayout>
#include <QLineEdit>
#include <QList>
#include <QMainWindow>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QRect>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quenlith {

void DataEntryWindow::applyZoom() {
    // The form itself; the waveform strip below it keeps its own size.
    QWidget* client = findChild<QWidget*>(QStringLiteral("client"));
    if (!client) return;
    // Bases are captured only on the first call, at the form's designed size. Every later zoom is
    // computed from them, so going to 150 and back to 100 restores the exact design geometry, with
    // no rounding carried over.
    if (basePlaces_.empty()) {
        for (QWidget* widget : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const auto* button = qobject_cast<QPushButton*>(widget);
            basePlaces_.push_back({widget, widget->geometry(), widget->font().pointSizeF(),
                                   button ? button->iconSize() : QSize()});
        }
        baseClientSize_ = client->size();
    }
    const int percent = q_.preferences.zoomPercent;
    // A zoom key sizes the window to the form again, even at the zoom the window has.
    if (percent == appliedZoom_ && !refitWindow_) return;
    // The refit request is used up here, so only the next call after a zoom key refits at an
    // unchanged zoom.
    refitWindow_ = false;
    scaleForm(percent);
    // The window shows the whole form where the screen has room for it; where it has not, the
    // form scrolls.
    if (formScroller_) formScroller_->fitWindow(this);
}

void DataEntryWindow::scaleForm(int percent) {
    QWidget* client = findChild<QWidget*>(QStringLiteral("client"));
    appliedZoom_ = percent;
    scale_ = percent / 100.0;
    // Each length is rounded from its base value: at 125 percent a base x of 13 becomes
    // qRound(16.25), which is 16.
    auto scaled = [this](int length) { return qRound(length * scale_); };
    for (const BasePlace& base : basePlaces_) {
        base.widget->setGeometry(scaled(base.geometry.x()), scaled(base.geometry.y()),
                                 scaled(base.geometry.width()), scaled(base.geometry.height()));
        // pointSizeF is -1 for a font set in pixels, so only fonts sized in points are scaled.
        if (base.points > 0) {
            QFont font = base.widget->font();
            font.setPointSizeF(base.points * scale_);
            base.widget->setFont(font);
        }
        // Only push buttons were recorded with a valid icon size; every other widget has an
        // invalid QSize, so the static_cast is reached only for buttons.
        if (base.iconSize.isValid())
            static_cast<QPushButton*>(base.widget)
                ->setIconSize(QSize(scaled(base.iconSize.width()), scaled(base.iconSize.height())));
    }
    // The fixed size keeps the body's layout from stretching the form. The body is then
    // re-measured as the scaled form plus the strip.
    client->setFixedSize(scaled(baseClientSize_.width()), scaled(baseClientSize_.height()));
    if (QWidget* body = client->parentWidget()) {
        if (body->layout()) body->layout()->activate();
        body->adjustSize();
    }
    // The menus, the status line and the other windows zoom with the form.
    setApplicationZoom(percent, this);
}

// Turns a window size chosen by the user into a zoom. This is the callback given to FormScroller
// in buildSegmentControls.
void DataEntryWindow::followWindowSize(QSize room) {
    QWidget* client = findChild<QWidget*>(QStringLiteral("client"));
    if (!client || baseClientSize_.isEmpty()) return;
    // The strip under the form keeps its size; the form takes the rest.
    const QSize extra = client->parentWidget()->sizeHint() - client->size();
    // The zoom must fit both directions, so the smaller ratio wins. Example: base 800x600, extra
    // 0x130, room 1000x700 gives min(1.25, 0.95), which is 0.95.
    const double fit =
        std::min((room.width() - extra.width()) / static_cast<double>(baseClientSize_.width()),
                 (room.height() - extra.height()) / static_cast<double>(baseClientSize_.height()));
    // The cast truncates: a fit of 0.959 gives 95, which is then kept between kMinZoom and
    // kMaxZoom.
    const int percent = std::clamp(static_cast<int>(fit * 100), kMinZoom, kMaxZoom);
    if (percent == appliedZoom_) return;
    // The zoom is stored before scaling. When mirror then calls applyZoom, it finds the preference
    // equal to appliedZoom_ and does not refit the window the user has just sized.
    q_.preferences.zoomPercent = percent;
    scaleForm(percent);
    mirror();
}

// Copies each field's caret and selection into the form state. With no selection, the selection
// start is the caret and the length is 0.
void DataEntryWindow::takeCarets() {
    auto take = [](QComboBox* box, ComboBox& state) {
        const QLineEdit* edit = box->lineEdit();
        state.caret = edit->cursorPosition();
        state.selectionStart = edit->hasSelectedText() ? edit->selectionStart() : state.caret;
        state.selectionLength =
            edit->hasSelectedText() ? static_cast<int>(edit->selectedText().size()) : 0;
    };
    take(gloss_, q_.form.gloss);
    take(target_, q_.form.target);
    take(transcription_, q_.form.transcription);
    take(code_, q_.form.code);
    take(remark_, q_.form.remark);
    q_.form.wordNumber.caret = wordNumber_->cursorPosition();
    q_.form.timeBox.caret = timeBox_->cursorPosition();
}

// Updates a combo box only where it differs from its state, so the user's caret and selection
// survive a mirror. Phonetic fields show their stored codes through ipaText.
void DataEntryWindow::mirrorCombo(QComboBox* box, const ComboBox& state, bool phonetic) {
    auto shown = [phonetic](const std::string& bytes) {
        return phonetic ? ipaText(bytes) : fromBytes(bytes);
    };
    QStringList rows;
    for (const std::string& row : state.rows)
        rows << shown(row);
    QStringList current;
    for (int i = 0; i < box->count(); ++i)
        current << box->itemText(i);
    if (rows != current) {
        // Rebuilt quietly: Qt would make row 0 current in a list that had none.
        const QSignalBlocker quiet(box);
        // clear() empties the edit text, so it is kept and put back after the rows are replaced.
        // The state's own text is applied further down.
        const QString keep = box->currentText();
        box->clear();
        box->addItems(rows);
        // A selectedRow at or past the row count leaves no row current.
        box->setCurrentIndex(state.selectedRow < box->count() ? state.selectedRow : -1);
        box->setEditText(keep);
    }
    // Covers the case where the rows were unchanged but the chosen row moved.
    if (box->currentIndex() != state.selectedRow && state.selectedRow < box->count())
        box->setCurrentIndex(state.selectedRow);
    const QString text = shown(state.text);
    if (box->currentText() != text) box->setEditText(text);
    // The caret is clamped to the shown text: a caret of 9 in a 5-character text becomes 5.
    const int caret = std::clamp(state.caret, 0, static_cast<int>(text.size()));
    // Moving the cursor would drop a selection, so a field with selected text keeps it.
    if (box->lineEdit()->cursorPosition() != caret && !box->lineEdit()->hasSelectedText())
        box->lineEdit()->setCursorPosition(caret);
    box->setVisible(state.visible);
    box->setEnabled(state.enabled);
    // Code and Remark are drawn at 12 points and the other fields at 24, times the zoom: 24 points
    // at 150 percent gives 36.
    const double points = ((box == code_ || box == remark_) ? 12 : 24) * scale_;
    const QFont font = fontFor(state.fontName, points);
    if (box->font() != font) box->setFont(font);
}

void DataEntryWindow::mirror() {
    mirror(Effects::everything(q_.form.focus));
}

void DataEntryWindow::mirror(const Effects& effects) {
    // updatingView_ stays set for the whole mirror. eventFilter checks it so that focus moves made
    // here run no userEntered or userLeft.
    const FlagScope updating(updatingView_);
    // Zoom is applied first, so the font metrics used below for eliding the caption are the scaled
    // ones.
    applyZoom();
    const DataEntryForm& f = q_.form;
    const ViewParts parts = effects.changed;
    if (parts.has(ViewPart::Title)) {
        // The desktop's mark of unsaved changes: Qt puts a "*" where the title says [*].
        setWindowTitle(fromMessage(f.caption) + QStringLiteral("[*]"));
        setWindowModified(hasUnsavedChanges(q_));
    }
    // What a command did ("Saved kim.qen") shows on the message line, where refusals show too,
    // for as long.
    if (!f.status.empty()) {
        notice_->setText(fromMessage(f.status));
        notice_->setToolTip(notice_->text());
        notice_->findChild<QTimer*>(QStringLiteral("noticeTimer"))->start();
        // The status is cleared once shown, so a later mirror does not restart the message's
        // timer.
        q_.form.status.clear();
    }
    if (parts.has(ViewPart::WordPosition)) {
        // The text is set only when it differs, because setText also moves the cursor of a field
        // the user may be in.
        if (wordNumber_->text() != fromBytes(f.wordNumber.text))
            wordNumber_->setText(fromBytes(f.wordNumber.text));
        wordCount_->setText(fromBytes(f.wordCount.caption));
    }
    if (parts.has(ViewPart::WordFields)) {
        mirrorCombo(gloss_, f.gloss, false);
        mirrorCombo(target_, f.target, true);
        mirrorCombo(transcription_, f.transcription, true);
        mirrorCombo(code_, f.code, false);
        mirrorCombo(remark_, f.remark, false);
        timeBox_->setVisible(f.timeBox.visible);
        if (timeBox_->text() != fromBytes(f.timeBox.text))
            timeBox_->setText(fromBytes(f.timeBox.text));
    }

    auto mirrorButton = [this](const char* name, const Button& state) {
        QPushButton* b = buttons_.at(name);
        b->setVisible(state.visible);
        // The caption is skipped only when both it and the button's text are empty, which leaves
        // picture-only buttons untouched.
        if (!state.caption.empty() || !b->text().isEmpty()) b->setText(fromBytes(state.caption));
    };
    mirrorButton("dictionary", f.dictionary);
    // The clip's buttons follow the word; the recording's, the recording.
    if (parts.has(ViewPart::WordFields) || parts.has(ViewPart::Recording)) {
        mirrorButton("hideit", f.hideTranscription);
        mirrorButton("play", f.play);
    }
    if (parts.has(ViewPart::Recording)) {
        mirrorButton("previous", f.previous);
        mirrorButton("StopWav", f.stop);
        mirrorButton("Review", f.review);
        mirrorButton("Advance", f.advance);
    }

    auto mirrorLabel = [this](const char* name, const Label& state) {
        QLabel* l = labels_.at(name);
        l->setText(fromBytes(state.caption));
        l->setVisible(state.visible);
        l->setEnabled(state.enabled);
    };
    if (parts.has(ViewPart::Title)) {
        mirrorLabel("LabWordList", f.wordListHeading);
        mirrorLabel("Label6", f.wordListName);
    }
    if (parts.has(ViewPart::Recording)) {
        mirrorLabel("AudioFile", f.audioFileHeading);
        mirrorLabel("ElapsedTime", f.playbackTime);
        mirrorLabel("LabAudioFile", f.audioFileName);
        // The time is worth more than its caption: a time too long for the row shortens it.
        QLabel* caption = labels_.at("AudioFile");
        const QLabel* time = labels_.at("ElapsedTime");
        // Takes the time as right-aligned, so its text starts its width before the right edge: a
        // right edge of 399 and a width of 60 give 340.
        const int timeBegins =
            time->geometry().right() + 1 - time->fontMetrics().horizontalAdvance(time->text());
        const int room = timeBegins - caption->x() - caption->fontMetrics().averageCharWidth();
        // mirrorLabel has just set the full caption, so it is shortened afresh each time and never
        // from an earlier shortened text.
        caption->setText(caption->fontMetrics().elidedText(caption->text(), Qt::ElideRight, room));
    }
    mirrorLabel("pctdone", f.progressScale);
    // noticeCount changes with every notice, so the same message given twice still beeps and
    // alerts twice.
    if (f.noticeCount != noticeShown_) {
        noticeShown_ = f.noticeCount;
        QString text = fromMessage(f.notice);
        // A carriage return in a notice becomes a space, keeping it on the single message line.
        text.replace(QLatin1Char('\r'), QLatin1Char(' '));
        notice_->setText(text);
        notice_->setToolTip(text);
        notice_->findChild<QTimer*>(QStringLiteral("noticeTimer"))->start();
        // Heard as well as seen: a beep, and an alert for screen readers.
        QApplication::beep();
        QAccessibleEvent alert(notice_, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
    progressBar_->setVisible(f.progressBarVisible);
    // The bar's width is 15 px units per step of progressBarWidth, then zoomed. Its height is
    // kept.
    progressBar_->resize(qRound(px(15 * f.progressBarWidth) * scale_), progressBar_->height());
    noteDraftCommand(q_);
    enableCommands();
    if (symbolsKey_) symbolsKey_->sync();
    if (parts.has(ViewPart::Recording)) mirrorSegments();
    if (parts.has(ViewPart::Analysis) && analysis_ && analysis_->isVisible()) analysis_->refresh();
    if (parts.has(ViewPart::SampleTable) && sampleTable_) sampleTable_->sync();

    // Qt's override cursors stack. Tracking busyShown_ pairs each set with exactly one restore.
    if (f.busy != busyShown_) {
        if (f.busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
        busyShown_ = f.busy;
    }

    // Without a focus request the mirror ends here.
    if (!effects.focus) return;
    const Control focus = *effects.focus;
    QWidget* focusTarget = nullptr;
    switch (focus) {
    case Control::WordNumber:
        focusTarget = wordNumber_;
        break;
    case Control::Gloss:
        focusTarget = gloss_;
        break;
    case Control::Target:
        focusTarget = target_;
        break;
    case Control::Transcription:
        focusTarget = transcription_;
        break;
    case Control::Code:
        focusTarget = code_;
        break;
    case Control::Remark:
        focusTarget = remark_;
        break;
    case Control::TimeBox:
        focusTarget = timeBox_;
        break;
    case Control::MainWindow:
        focusTarget = this;
        break;
    case Control::None:
        break;
    }
    // The focus moves only when a handler moved it; the user's own moves arrive as events.
    // Given here, with the view's own focus events held back, it runs no field's actions.
    if (focus != lastFocus_) {
        lastFocus_ = focus;
        if (focusTarget && !focusTarget->hasFocus()) focusTarget->setFocus(Qt::OtherFocusReason);
        // The window itself counts as no field, so the next FocusIn on a field is treated as the
        // user entering it.
        focusedControl_ = focus == Control::MainWindow ? Control::None : focus;
    }
}

void DataEntryWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::PaletteChange) return;
    // Target and Transcription get their ink hue set again against the new Base colour, as do the
    // theme colours below.
    for (QComboBox* box : {target_, transcription_})
        if (box)
            setTextColour(box, box->property("inkHue").value<QColor>(),
                          palette().color(QPalette::Base));
    applyThemeColours();
}

void DataEntryWindow::applyThemeColours() {
    // This runs before the widgets exist, from a palette change during construction, so it does
    // nothing then.
    if (!wordNumber_) return;
    // The word number reads as a counter, on the buttons' colour.
    QPalette numberColours = wordNumber_->palette();
    numberColours.setColor(QPalette::Base, palette().color(QPalette::Button));
    numberColours.setColor(QPalette::Text, readableOn(palette().color(QPalette::Shadow),
                                                      palette().color(QPalette::Button)));
    wordNumber_->setPalette(numberColours);
    for (const char* name : {"LabWordList", "AudioFile"}) {
        QPalette quiet = labels_.at(name)->palette();
        quiet.setColor(QPalette::WindowText, quietText(palette()));
        labels_.at(name)->setPalette(quiet);
    }
    QPalette bar = progressBar_->palette();
    bar.setColor(QPalette::Window, barUnderText(palette()));
    progressBar_->setPalette(bar);
}

// Uses the central widget set earlier, the form named "client", and replaces it with a scroller
// holding the form and the strip.
void DataEntryWindow::buildSegmentControls() {
    // The form keeps its fixed size; the strip goes under it and the window grows by it.
    QWidget* client = takeCentralWidget();
    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("body"));
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(client);
    stripPanel_ = new QWidget(body);
    stripPanel_->setObjectName(QStringLiteral("waveformPanel"));
    auto* panelLayout = new QVBoxLayout(stripPanel_);
    panelLayout->setContentsMargins(px(120), 2, px(45), 4);
    panelLayout->setSpacing(0);
    strip_ = new WaveformStrip(q_, commandRunner(), stripPanel_);
    strip_->setFixedHeight(110);
    panelLayout->addWidget(strip_);
    panelLayout->addWidget(strip_->scrollBar());
    // The strip stays hidden until a recording has an envelope (see mirrorSegments).
    stripPanel_->setVisible(false);
    layout->addWidget(stripPanel_);
    setZoomedElsewhere(body);
    formScroller_ = new FormScroller(
        body, [this](QSize room) { followWindowSize(room); }, this);
    setCentralWidget(formScroller_);
}

void DataEntryWindow::mirrorSegments() {
    if (!stripPanel_) return;
    // The strip is shown exactly when the audio has an envelope.
    const bool shown = q_.audio.envelope != nullptr;
    if (stripPanel_->isVisibleTo(this) != shown) {
        stripPanel_->setVisible(shown);
        // The window is refitted only when the strip appears or disappears, so it grows or shrinks
        // by the strip's height.
        formScroller_->fitWindow(this);
    }
    if (shown) strip_->sync();
}

} // namespace quenlith
