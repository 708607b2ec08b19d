#include "gui/settings_dialog.h"

#include "app/quenlith.h"
#include "gui/accessible_names.h"
#include "gui/qt_platform.h"
#include "gui/wheel_guard.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace quenlith {

namespace {

// The form was laid out in twips; at 96 dpi a pixel is 15 twips.
constexpr int px(int twips) {
    return (twips + 7) / 15;
}

template <class W>
W* placed(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* widget = new W(parent);
    widget->setObjectName(QString::fromUtf8(name));
    widget->setGeometry(px(left), px(top), px(width), px(height));
    return widget;
}

QLabel* label(QWidget* parent, const char* name, const char* text, int left, int top, int width,
              int height) {
    auto* widget = placed<QLabel>(parent, name, left, top, width, height);
    widget->setText(QString::fromUtf8(text));
    // The font that stands in for the original one may be wider: never cut the text.
    widget->resize(std::max(widget->width(), widget->sizeHint().width()), widget->height());
    return widget;
}

QPushButton* button(QWidget* parent, const char* name, const char* text, int left, int top,
                    int width, int height) {
    auto* widget = placed<QPushButton>(parent, name, left, top, width, height);
    widget->setText(QString::fromUtf8(text));
    widget->setAutoDefault(false);
    return widget;
}

void setTextKeepingCaret(QLineEdit* edit, const QString& text) {
    if (edit->text() != text) edit->setText(text);
    // A long path is cut at the box's edge: the whole of it shows on hovering.
    edit->setToolTip(edit->fontMetrics().horizontalAdvance(text) > edit->contentsRect().width() ? text
                                                                                             : QString());
}

void mirrorFontBox(QComboBox* box, const std::vector<std::string>& rows, const std::string& text) {
    QStringList wanted;
    for (const std::string& row : rows)
        wanted << fromBytes(row);
    QStringList current;
    for (int i = 0; i < box->count(); ++i)
        current << box->itemText(i);
    if (wanted != current) {
        box->clear();
        box->addItems(wanted);
    }
    if (box->currentText() != fromBytes(text)) box->setEditText(fromBytes(text));
}

} // namespace

SettingsDialog::SettingsDialog(Quenlith& q, RunCommand runCommand, QWidget* parent)
    : QDialog(parent), q_(q), runCommand_(std::move(runCommand)) {
    setObjectName(QStringLiteral("frmSettings"));
    guardValuesFromTheWheel();
    setWindowTitle(QStringLiteral("Quenlith Settings"));
    setModal(false);
    // Fixed single border, no minimise or maximise button; as a dialog of its owner it stays
    // out of the task bar and opens centred on it.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(px(4680), px(5115));
    setFont(fontFor("MS Sans Serif", 9));
    buildControls();
    makeAccessible(this);
    // OK hides the dialog before it asks whether to load the dictionary.
    state_.onVisibilityChange = [this] { mirror(); };
}

void SettingsDialog::buildControls() {
    label(this, "Label1", "Location of KT", 240, 120, 3615, 255);
    // Each folder or file with its browse button beside it, on its own row.
    ktFolder_ = placed<QLineEdit>(this, "KTDir", 240, 360, 3615, 375);
    auto* browseKt = button(this, "browseKT", "...", 3960, 360, 495, 375);
    label(this, "Label2", "Location of Quenlith", 240, 960, 1935, 255);
    programFolder_ = placed<QLineEdit>(this, "QuenlithDir", 240, 1200, 3615, 375);
    auto* browseQuenlithButton = button(this, "browseQuenlith", "...", 3960, 1200, 495, 375);
    label(this, "Label3", "Phonetic Dictionary", 240, 1800, 1575, 255);
    dictionaryFile_ = placed<QLineEdit>(this, "DicName", 240, 2040, 3615, 375);
    auto* browsePd = button(this, "browsePD", "...", 3960, 2040, 495, 375);
    browsePd->setFont(fontFor("MS Sans Serif", 12));
    autoLookup_ = placed<QCheckBox>(this, "Check1", 480, 2610, 255, 200);
    auto* autoLabel = label(this, "Label5", "Automatic dictionary search", 825, 2625, 2295, 255);
    autoLabel->setBuddy(autoLookup_);
    label(this, "Label6", "Orthographic Font", 240, 3000, 1935, 250);
    orthographicFont_ = placed<QComboBox>(this, "OrthographicFont", 240, 3240, 2000, 315);
    label(this, "Label7", "Phonetic Font", 2500, 3000, 1935, 250);
    phoneticFont_ = placed<QComboBox>(this, "PhoneticFont", 2500, 3240, 2000, 315);
    for (QComboBox* box : {orthographicFont_, phoneticFont_}) {
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
    }
    label(this, "Label4", "Time increment for audio file advance and review", 240, 3960, 3735, 255);
    reviewStep_ = placed<QLineEdit>(this, "Time", 240, 4200, 615, 285);
    label(this, "Label15", "seconds", 940, 4250, 735, 255);
    auto* ok = button(this, "OK", "OK", 1200, 4560, 1080, 495);
    ok->setDefault(true);
    auto* cancel = button(this, "Cancel", "Cancel", 2385, 4560, 1080, 495);
    auto* help = button(this, "GetHelp", "Help", 3600, 4560, 855, 495);
    browseKt->setAccessibleName(QStringLiteral("Browse for KT's folder"));
    browseQuenlithButton->setAccessibleName(QStringLiteral("Browse for Quenlith's folder"));
    browsePd->setAccessibleName(QStringLiteral("Browse for the phonetic dictionary"));

    connect(ktFolder_, &QLineEdit::textEdited, this, [this](const QString& text) {
        run([&] { settingsKtFolderChange(q_, state_, toPath(text)); });
    });
    connect(browseKt, &QPushButton::clicked, this,
            [this] { run([&] { browseKtFolder(q_, state_); }); });
    connect(browseQuenlithButton, &QPushButton::clicked, this,
            [this] { run([&] { browseProgramFolder(q_, state_); }); });
    connect(browsePd, &QPushButton::clicked, this,
            [this] { run([&] { browseDictionary(q_, state_); }); });
    // A font name takes effect when it is chosen or its typing is finished: applying each
    // keystroke would refuse every name half-typed.
    auto fontBox = [this](QComboBox* box,
                          void (*change)(Quenlith&, SettingsDialogState&, const std::string&)) {
        auto apply = [this, box, change] {
            if (mirroring_) return;
            const std::string text = toBytes(box->currentText());
            run([&] { change(q_, state_, text); });
        };
        connect(box, &QComboBox::textActivated, this, apply);
        connect(box->lineEdit(), &QLineEdit::editingFinished, this, apply);
    };
    fontBox(orthographicFont_, orthographicFontChange);
    fontBox(phoneticFont_, phoneticFontChange);
    connect(ok, &QPushButton::clicked, this, [this] { run([&] { settingsOK(q_, state_); }); });
    connect(help, &QPushButton::clicked, this, [this] { run([&] { settingsGetHelp(q_); }); });
    // Cancel leaves as Escape and the close box do.
    connect(cancel, &QPushButton::clicked, this, &SettingsDialog::reject);
}

void SettingsDialog::open() {
    const bool ran = runCommand_([&] {
        if (!state_.loaded) loadSettingsDialog(q_, state_);
        // Chosen again while it is up: it comes forward with what the user has typed in it.
        if (isVisible()) takeEdits();
    });
    if (!ran) return;
    mirror();
    raise();
    activateWindow();
}

template <class F> void SettingsDialog::run(F&& handler) {
    if (mirroring_) return;
    // Refused while another command waits: what the user typed stays in the boxes.
    if (runCommand_([&] {
            takeEdits();
            handler();
        }))
        mirror();
}

void SettingsDialog::takeEdits() {
    state_.programFolder = toPath(programFolder_->text());
    state_.dictionaryFile = toPath(dictionaryFile_->text());
    state_.reviewStep = toBytes(reviewStep_->text());
    state_.autoLookup = autoLookup_->isChecked();
}

void SettingsDialog::mirror() {
    const FlagScope mirroring(mirroring_);
    setTextKeepingCaret(ktFolder_, fromPath(state_.ktFolder));
    setTextKeepingCaret(programFolder_, fromPath(state_.programFolder));
    setTextKeepingCaret(dictionaryFile_, fromPath(state_.dictionaryFile));
    setTextKeepingCaret(reviewStep_, fromBytes(state_.reviewStep));
    autoLookup_->setChecked(state_.autoLookup);
    mirrorFontBox(orthographicFont_, state_.orthographicFonts, state_.orthographicFont);
    mirrorFontBox(phoneticFont_, state_.phoneticFonts, state_.phoneticFont);
    if (state_.busy)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
    setVisible(state_.loaded && state_.visible);
}

void SettingsDialog::closeEvent(QCloseEvent* event) {
    // A close asked for while another command waits is refused, as the main window's is.
    if (state_.loaded && !runCommand_([&] { closeSettingsDialog(state_); })) {
        event->ignore();
        return;
    }
    event->accept();
}

void SettingsDialog::reject() {
    // Escape closes the dialog as its close box does.
    close();
}

} // namespace quenlith
