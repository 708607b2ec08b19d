#include "gui/data_entry_window.h"
#include "app/analysis/analysis_commands.h"
#include "app/dictionary/load_dictionary.h"
#include "gui/analysis_window.h"
#include "gui/compare_window.h"
#include "gui/focus_ring.h"
#include "gui/form_scroller.h"
#include "gui/glyph_icons.h"
#include "gui/theme_colours.h"

#include "app/audio/audio_review.h"
#include "app/audio/segments.h"
#include "app/audio/sound_file_decoder.h"
#include "app/dictionary/lookup.h"
#include "app/entry/entry_display.h"
#include "app/entry/field_keys.h"
#include "app/entry/sample_table.h"
#include "app/entry/word_editing.h"
#include "app/printing/printing.h"
#include "app/quenlith.h"
#include "app/sample/interchange_commands.h"
#include "app/sample/journal.h"
#include "app/sample/sample_commands.h"
#include "app/settings/preferences.h"
#include "app/startup/startup.h"
#include "core/cp1252.h"
#include "core/file_util.h"
#include "gui/about_dialog.h"
#include "gui/accessible_names.h"
#include "gui/command_runner.h"
#include "gui/command_table.h"
#include "gui/propose_segments_dialog.h"
#include "gui/qt_keys.h"
#include "gui/qt_platform.h"
#include "gui/sample_table_window.h"
#include "gui/settings_dialog.h"
#include "gui/symbols_key_window.h"
#include "gui/waveform_strip_widget.h"
#include "gui/wheel_guard.h"
#include "gui/window_placement.h"
#include "gui/window_zoom.h"
#include "gui/work_guard.h"
#include "kt/field_text.h"
#include "kt/phonetic_dictionary.h"
#include "phonetic/ipa_map.h"
#include "phonetic/keyboard.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <cstdio>
#include <tuple>
#include <type_traits>
#include <utility>

namespace quenlith {

namespace {

// The form was laid out in twips; at 96 dpi a pixel is 15 twips.
constexpr int px(int twips) {
    return (twips + 7) / 15;
}
QRect place(int left, int top, int width, int height) {
    return {px(left), px(top), px(width), px(height)};
}

QString qstr(const char* text) {
    return QString::fromUtf8(text);
}

QtWaiter* realWaiter(Quenlith& q) {
    return dynamic_cast<QtWaiter*>(q.platform.waiter);
}

// The refusal of an edit names the character, which may be one the message cannot spell.
std::string refusalNaming(char16_t ch) {
    bool unspellable = false;
    const std::string spelt = encode1252(std::u16string(1, ch), &unspellable);
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(ch));
    return "You cannot enter this symbol: " +
           (unspellable || ch < 0x20 ? std::string(code) : "\"" + spelt + "\"");
}

QString ipaText(const std::string& codes) {
    const std::u16string ipa = ipaFromCodes(codes);
    return QString::fromUtf16(ipa.data(), static_cast<qsizetype>(ipa.size()));
}

// The field's ink keeps its hue (blue Target, red Transcription) on any palette, made lighter
// or darker as the palette's background needs.
void setTextColour(QComboBox* box, const QColor& colour, const QColor& background) {
    box->setProperty("inkHue", colour);
    QPalette palette = box->palette();
    const QColor ink = readableOn(colour, background);
    palette.setColor(QPalette::Text, ink);
    palette.setColor(QPalette::ButtonText, ink);
    box->setPalette(palette);
    box->lineEdit()->setPalette(palette);
}

} // namespace

DataEntryWindow::DataEntryWindow(Quenlith& q, QWidget* parent) : QMainWindow(parent), q_(q) {
    setObjectName(QStringLiteral("DataEntry"));
    setWindowTitle(fromBytes(q_.form.caption) + QStringLiteral("[*]"));
    setFont(fontFor("MS Sans Serif", 9));
    // The wheel scrolling over a field or a dialog's box must not change the word or a value.
    guardValuesFromTheWheel();
    // The control with the keyboard is ringed in every window.
    FocusRing::install();
    // The other windows open at this window's zoom; the form zooms itself (applyZoom).
    setZoomedElsewhere(this);
    setApplicationZoom(q_.preferences.zoomPercent, nullptr);
    buildControls();
    buildCommands();
    wireHandlers();
    buildSegmentControls();
    // The status line says what a command did, such as a save.
    statusBar()->setObjectName(QStringLiteral("statusLine"));
    statusBar()->setSizeGripEnabled(false);
    symbolsKey_ = std::make_unique<SymbolsKeyWindows>(q_, this);
    workGuard_ = new WorkGuard(q_, *this);
    makeMainWindowAccessible(q_, this);
    // A large dictionary loads with the progress bar moving.
    if (QtWaiter* waiter = realWaiter(q_)) waiter->onWaitStarts = [this] { mirror(); };
    q_.onProgress = [this] {
        mirror();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    // The user may make the window any size: the zoom follows it (see followWindowSize).
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    formScroller_->fitWindow(this);
    mirror();
}

DataEntryWindow::~DataEntryWindow() = default;

void DataEntryWindow::buildControls() {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("client"));
    // The controls reach 5850 twips across and 4815 down; the margin below keeps the bottom
    // row's borders clear of the window's edge at every zoom.
    central->setFixedSize(px(5895), px(4905));
    setCentralWidget(central);

    const QFont small = fontFor("MS Sans Serif", 8.25);
    const QFont medium = fontFor("MS Sans Serif", 9.75);

    auto label = [&](const char* name, QRect at, const char* text, Qt::Alignment align,
                     const char* tip = nullptr) {
        auto* l = new QLabel(qstr(text), central);
        l->setObjectName(qstr(name));
        l->setGeometry(at);
        l->setAlignment(align | Qt::AlignVCenter);
        if (tip) l->setToolTip(qstr(tip));
        labels_[name] = l;
        // Under the controls it shares room with (the copy buttons lie on "Transcription"),
        // so that a click reaches them.
        l->lower();
        return l;
    };
    auto button = [&](const char* name, QRect at, const char* tip, std::optional<Glyph> glyph) {
        auto* b = new QPushButton(central);
        b->setObjectName(qstr(name));
        b->setGeometry(at);
        if (tip) b->setToolTip(qstr(tip));
        if (glyph) {
            b->setIcon(glyphIcon(*glyph, b));
            const int side = std::min(at.width(), at.height()) - 6;
            b->setIconSize(QSize(side, side));
        }
        b->setFocusPolicy(Qt::TabFocus);
        buttons_[name] = b;
        return b;
    };
    auto combo = [&](const char* name, QRect at, const char* tip = nullptr) {
        auto* c = new QComboBox(central);
        c->setObjectName(qstr(name));
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        // Typed text is never completed from the list: what the user typed is the entry.
        c->setCompleter(nullptr);
        c->setGeometry(at);
        if (tip) c->setToolTip(qstr(tip));
        return c;
    };

    wordNumber_ = new QLineEdit(central);
    wordNumber_->setObjectName(QStringLiteral("WordNumber"));
    wordNumber_->setGeometry(place(120, 0, 495, 360));
    wordNumber_->setAlignment(Qt::AlignRight);
    wordNumber_->setFont(medium);
    wordNumber_->setToolTip(QStringLiteral("the number of the word in the list sequence"));

    outof_ = label("outof", place(675, 60, 900, 255), "", Qt::AlignLeft);
    outof_->setFont(medium);
    label("Label1", place(1560, 75, 855, 255), "Gloss", Qt::AlignHCenter,
          "the orthographic transcription of the word");
    gloss_ = combo("Gloss", place(120, 360, 3750, 675));

    auto* dictionary = button("dictionary", place(165, 1035, 1350, 300),
                              "find Target in dictionary", std::nullopt);
    dictionary->setFont(small);
    label("Label2", place(1590, 1020, 735, 375), "Target", Qt::AlignRight,
          "the presumed phonological target of the speaker");

    progressBar_ = new QFrame(central);
    progressBar_->setObjectName(QStringLiteral("ProgressBar"));
    progressBar_->setGeometry(place(240, 1065, 3450, 255));
    progressBar_->setAutoFillBackground(true);
    auto* pctdone = label("pctdone", place(120, 1065, 4200, 255), "", Qt::AlignLeft);
    pctdone->setFont(small);

    target_ = combo("Target", place(120, 1320, 3750, 750));
    setTextColour(target_, QColor(0, 0, 192), palette().color(QPalette::Base));
    button("transtotarget", place(510, 2100, 495, 300), "copy Transcription to Target field",
           Glyph::CopyUp);
    label("Label3", place(120, 2100, 3735, 375), "Transcription", Qt::AlignHCenter,
          "the speaker's phonetic production");
    button("targettotrans", place(3000, 2100, 480, 300), "copy Target to Transcription field",
           Glyph::CopyDown);
    transcription_ = combo("Transcription", place(120, 2400, 3750, 750));
    setTextColour(transcription_, QColor(192, 0, 0), palette().color(QPalette::Base));
    button("hideit", place(3960, 2400, 135, 735), "hide Transcription", std::nullopt);

    label("Label4", place(120, 3180, 3735, 255), "Code", Qt::AlignHCenter,
          "a code that identifies some special property of the word");
    code_ = combo("code", place(120, 3480, 3750, 420));
    label("Label5", place(120, 3915, 3735, 255), "Remark", Qt::AlignHCenter,
          "additional information you want to record about the word or how it was produced");
    remark_ = combo("remarkfield", place(120, 4215, 3750, 420));

    button("top", place(5355, 525, 495, 615), "top of list", Glyph::Top);
    button("uparrow", place(4140, 525, 1155, 1035), "previous word", Glyph::Up);
    button("downarrow", place(4140, 1650, 1155, 1035), "next word", Glyph::Down);
    button("bottom", place(5355, 2070, 495, 615), "bottom of list", Glyph::Bottom);

    label("LabWordList", place(4200, 0, 1215, 255), "Word List", Qt::AlignLeft);
    label("Label6", place(4200, 225, 1560, 240), "", Qt::AlignLeft)->setFont(small);
    labels_["LabWordList"]->setFont(small);
    // The caption shares its row with the position and length: in the narrow face both fit
    // up to a recording of 99 minutes; past that the caption gives way (see mirror).
    const QFont smallNarrow = fontFor("Arial Narrow", 8.25);
    label("AudioFile", place(4200, 2760, 690, 255), "Audio File", Qt::AlignLeft);
    labels_["AudioFile"]->setFont(smallNarrow);
    label("ElapsedTime", place(4680, 2760, 1185, 255), "", Qt::AlignRight)->setFont(smallNarrow);
    timeBox_ = new QLineEdit(central);
    timeBox_->setObjectName(QStringLiteral("Text1"));
    timeBox_->setGeometry(place(4320, 2760, 1335, 420));
    timeBox_->setAlignment(Qt::AlignCenter);
    label("LabAudioFile", place(4200, 3000, 1560, 180), "", Qt::AlignLeft)->setFont(small);

    button("previous", place(4200, 3240, 495, 420), "Beginning of File", Glyph::Previous);
    button("play", place(4680, 3240, 495, 420), "Play (F5)", Glyph::Play);
    button("StopWav", place(5160, 3240, 495, 420), "Stop (F6)", Glyph::Stop);
    button("Review", place(4440, 3720, 495, 420), "Review (F7)", Glyph::Review);
    button("Advance", place(4950, 3720, 495, 420), "Advance (F8)", Glyph::Advance);
    button("deleteword", place(4080, 4200, 525, 615), "delete word", Glyph::Delete);
    button("insertword", place(4680, 4200, 525, 615), "insert word", Glyph::Insert);
    button("addword", place(5280, 4200, 540, 615), "add word", Glyph::Add);

    // Edits reach the form as the user makes them; the logic reads the form.
    connect(gloss_, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (!updatingView_) takeGlossEdit(text);
    });
    connect(target_, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (!updatingView_) takePhoneticEdit(target_, q_.form.Target, text);
    });
    connect(transcription_, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (!updatingView_) takePhoneticEdit(transcription_, q_.form.Transcription, text);
    });
    connect(code_, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (!updatingView_) takeTextEdit(code_, q_.form.code, EntryField::Code, text);
    });
    connect(remark_, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (!updatingView_) takeTextEdit(remark_, q_.form.remarkfield, EntryField::Remark, text);
    });
    connect(wordNumber_, &QLineEdit::textEdited, this,
            [this](const QString& text) { q_.form.WordNumber.text = toBytes(text); });
    // Every edit of a field updates its caret in the form too.
    for (QComboBox* box : {gloss_, target_, transcription_, code_, remark_})
        connect(box->lineEdit(), &QLineEdit::cursorPositionChanged, this, [this] {
            if (!updatingView_) takeCarets();
        });
    // The title's mark of unsaved changes follows the typing, not only the commands.
    for (QComboBox* box : {gloss_, target_, transcription_, code_, remark_})
        connect(box, &QComboBox::editTextChanged, this, [this] {
            if (!updatingView_) setWindowModified(hasUnsavedChanges(q_));
        });

    // Refusals are said here and typing goes on; the line clears itself after a while. Two
    // lines hold the longest of them in the window's width.
    notice_ = new QLabel(this);
    notice_->setObjectName(QStringLiteral("notice"));
    notice_->setAccessibleName(QStringLiteral("Message"));
    notice_->setTextFormat(Qt::PlainText);
    notice_->setWordWrap(true);
    notice_->setFont(small);
    notice_->setFixedHeight(QFontMetrics(small).lineSpacing() * 2 + 2);
    statusBar()->addWidget(notice_, 1);
    statusBar()->setSizeGripEnabled(false);
    auto* clearNotice = new QTimer(notice_);
    clearNotice->setObjectName(QStringLiteral("noticeTimer"));
    clearNotice->setSingleShot(true);
    clearNotice->setInterval(10000);
    connect(clearNotice, &QTimer::timeout, notice_, &QLabel::clear);

    applyThemeColours();

    setTabOrder(gloss_, target_);
    setTabOrder(target_, transcription_);
    setTabOrder(transcription_, code_);
    setTabOrder(code_, remark_);
}

void DataEntryWindow::buildCommands() {
    std::map<MenuPlace, QMenu*> menus;
    for (const CommandRow& row : mainWindowCommands()) {
        QMenu* menu = nullptr;
        if (row.menu != MenuPlace::None && row.menu != MenuPlace::Bar) {
            QMenu*& made = menus[row.menu];
            if (!made) {
                made = menuBar()->addMenu(qstr(menuTitle(row.menu)));
                made->setObjectName(qstr(menuName(row.menu)));
            }
            menu = made;
        }
        switch (row.kind) {
        case RowKind::Separator:
            menu->addSeparator()->setObjectName(qstr(row.id));
            continue;
        case RowKind::RecentFiles:
            recentMenu_ = menu->addMenu(qstr(row.caption));
            recentMenu_->setObjectName(qstr(row.id));
            // Filled as it opens, so that a file that went missing meanwhile shows disabled.
            connect(recentMenu_, &QMenu::aboutToShow, this, [this] { fillRecentMenu(); });
            continue;
        case RowKind::Command:
            break;
        }
        const bool runs = row.logic || row.window;
        if (row.menu != MenuPlace::None) {
            auto* action = new QAction(qstr(row.caption), this);
            action->setObjectName(qstr(row.id));
            action->setShortcuts(row.shortcuts);
            (menu ? static_cast<QWidget*>(menu) : menuBar())->addAction(action);
            commands_[row.id] = action;
            connect(action, &QAction::triggered, this, [this, &row] { runCommand(row, false); });
            // A command without a handler in this build stays disabled; none pretends to work.
            action->setEnabled(runs);
        }
        if (row.button) {
            QPushButton* button = buttons_.at(row.button);
            connect(button, &QPushButton::clicked, this, [this, &row] { runCommand(row, true); });
            button->setEnabled(runs);
        }
    }
}

void DataEntryWindow::runCommand(const CommandRow& row, bool fromButton) {
    if (row.window) {
        row.window(*this);
        return;
    }
    if (!row.logic) return;
    run([&] {
        // A click leaves the focus in the field, but the user has left it: the field reports
        // that first, so the command returns the focus to it.
        if (fromButton && focusedControl_ != Control::None &&
            focusedControl_ != Control::WordNumber && focusedControl_ != Control::TimeBox)
            lostFocus(q_, focusedControl_);
        row.logic(q_);
    });
}

void DataEntryWindow::enableCommands() {
    for (const CommandRow& row : mainWindowCommands()) {
        if (!row.enabledWhen) continue;
        const bool enabled = row.enabledWhen(q_.form);
        if (const auto it = commands_.find(row.id); it != commands_.end())
            it->second->setEnabled(enabled);
        if (row.button) buttons_.at(row.button)->setEnabled(enabled);
    }
}

void DataEntryWindow::applyZoom() {
    // The form itself; the waveform strip below it keeps its own size.
    QWidget* client = findChild<QWidget*>(QStringLiteral("client"));
    if (!client) return;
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
    auto scaled = [this](int length) { return qRound(length * scale_); };
    for (const BasePlace& base : basePlaces_) {
        base.widget->setGeometry(scaled(base.geometry.x()), scaled(base.geometry.y()),
                                 scaled(base.geometry.width()), scaled(base.geometry.height()));
        if (base.points > 0) {
            QFont font = base.widget->font();
            font.setPointSizeF(base.points * scale_);
            base.widget->setFont(font);
        }
        if (base.iconSize.isValid())
            static_cast<QPushButton*>(base.widget)
                ->setIconSize(QSize(scaled(base.iconSize.width()), scaled(base.iconSize.height())));
    }
    client->setFixedSize(scaled(baseClientSize_.width()), scaled(baseClientSize_.height()));
    if (QWidget* body = client->parentWidget()) {
        if (body->layout()) body->layout()->activate();
        body->adjustSize();
    }
    // The menus, the status line and the other windows zoom with the form.
    setApplicationZoom(percent, this);
}

void DataEntryWindow::followWindowSize(QSize room) {
    QWidget* client = findChild<QWidget*>(QStringLiteral("client"));
    if (!client || baseClientSize_.isEmpty()) return;
    // The strip under the form keeps its size; the form takes the rest.
    const QSize extra = client->parentWidget()->sizeHint() - client->size();
    const double fit =
        std::min((room.width() - extra.width()) / static_cast<double>(baseClientSize_.width()),
                 (room.height() - extra.height()) / static_cast<double>(baseClientSize_.height()));
    const int percent = std::clamp(static_cast<int>(fit * 100), kMinZoom, kMaxZoom);
    if (percent == appliedZoom_) return;
    q_.preferences.zoomPercent = percent;
    scaleForm(percent);
    mirror();
}

void DataEntryWindow::fillRecentMenu() {
    recentMenu_->clear();
    const auto& files = q_.preferences.recentFiles;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const QString path = fromPath(files[i]);
        const QFileInfo file(path);
        // Numbered for the keyboard: Alt+F, R, then the digit.
        QAction* item = recentMenu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(
            file.fileName().replace(QLatin1Char('&'), QStringLiteral("&&"))));
        item->setToolTip(path);
        item->setStatusTip(path);
        item->setEnabled(file.isFile());
        connect(item, &QAction::triggered, this,
                [this, chosen = files[i]] { run([&] { openRecentCommand(q_, chosen); }); });
    }
    if (files.empty()) recentMenu_->addAction(QStringLiteral("(none)"))->setEnabled(false);
}

void DataEntryWindow::showSampleTable() {
    const bool first = !sampleTable_;
    if (first)
        sampleTable_ = std::make_unique<SampleTableWindow>(
            q_, [this](int index) { run([&] { return entry_.goToWord(index); }); }, this);
    sampleTable_->show();
    // Placed once shown, so that its frame counts; later it stays where the user put it.
    if (first) placeBesideMainWindow(sampleTable_.get(), this);
    sampleTable_->raise();
    sampleTable_->activateWindow();
    sampleTable_->sync();
}

void DataEntryWindow::toggleSymbolsKey() {
    symbolsKey_->toggle();
}

void DataEntryWindow::showAnalysis() {
    if (!analysis_)
        analysis_ = std::make_unique<AnalysisWindow>(q_, this, [this](int number) {
            run([&] { showAnalysedWord(q_, number); });
            raise();
            activateWindow();
        });
    analysis_->showBeside();
}

void DataEntryWindow::compareTranscriptions() {
    if (!compare_)
        compare_ = std::make_unique<CompareWindow>(q_, this, [this](int number) {
            run([&] { showAnalysedWord(q_, number); });
            raise();
            activateWindow();
        });
    compare_->chooseAndCompare();
}

void DataEntryWindow::showAbout() {
    AboutDialog::showAbout(this);
}

template <class F> bool DataEntryWindow::run(F&& handler) {
    // One command at a time: nothing starts while another waits.
    if (QtWaiter* waiter = realWaiter(q_); waiter && waiter->waiting()) {
        QApplication::beep();
        return false;
    }
    {
        const DepthScope command(running_);
        takeCarets();
        if constexpr (std::is_same_v<std::invoke_result_t<F&>, Effects>) {
            const Effects effects = handler();
            mirror(effects);
        } else {
            handler();
            mirror();
        }
    }
    if (running_ > 0) return true;
    handOnHeldKeys();
    // What the command changed is in the journal before the next key.
    if (running_ == 0) workGuard_->keep();
    return true;
}

RunCommand DataEntryWindow::commandRunner() {
    return [this](const std::function<void()>& handler) { return run(handler); };
}

void DataEntryWindow::handOnHeldKeys() {
    QtWaiter* waiter = realWaiter(q_);
    if (!waiter || handingOn_) return;
    const FlagScope handingOn(handingOn_);
    for (auto reports = std::exchange(deferredReports_, {}); const auto& report : reports)
        run(report);
    // A key handed on may start a wait of its own; what is typed in it comes after these.
    for (std::deque<HeldKey> keys = waiter->takeHeldKeys(); !keys.empty();
         keys = waiter->takeHeldKeys())
        for (const HeldKey& key : keys)
            replayKey(key);
}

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

void DataEntryWindow::takeCarets() {
    auto take = [](QComboBox* box, ComboBox& state) {
        const QLineEdit* edit = box->lineEdit();
        state.caret = edit->cursorPosition();
        state.selectionStart = edit->hasSelectedText() ? edit->selectionStart() : state.caret;
        state.selectionLength =
            edit->hasSelectedText() ? static_cast<int>(edit->selectedText().size()) : 0;
    };
    take(gloss_, q_.form.Gloss);
    take(target_, q_.form.Target);
    take(transcription_, q_.form.Transcription);
    take(code_, q_.form.code);
    take(remark_, q_.form.remarkfield);
    q_.form.WordNumber.caret = wordNumber_->cursorPosition();
    q_.form.timeBox.caret = timeBox_->cursorPosition();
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
        if (closedLists_.count(transcription_)) run([&] { return entry_.transcriptionRowChosen(row); });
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
    takeTextEdit(gloss_, q_.form.Gloss, EntryField::Gloss, text);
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
        const QString keep = box->currentText();
        box->clear();
        box->addItems(rows);
        box->setCurrentIndex(state.selectedRow < box->count() ? state.selectedRow : -1);
        box->setEditText(keep);
    }
    if (box->currentIndex() != state.selectedRow && state.selectedRow < box->count())
        box->setCurrentIndex(state.selectedRow);
    const QString text = shown(state.text);
    if (box->currentText() != text) box->setEditText(text);
    const int caret = std::clamp(state.caret, 0, static_cast<int>(text.size()));
    if (box->lineEdit()->cursorPosition() != caret && !box->lineEdit()->hasSelectedText())
        box->lineEdit()->setCursorPosition(caret);
    box->setVisible(state.visible);
    box->setEnabled(state.enabled);
    const double points = ((box == code_ || box == remark_) ? 12 : 24) * scale_;
    const QFont font = fontFor(state.fontName, points);
    if (box->font() != font) box->setFont(font);
}

void DataEntryWindow::mirror() {
    mirror(Effects::everything(q_.form.focus));
}

void DataEntryWindow::mirror(const Effects& effects) {
    const FlagScope updating(updatingView_);
    applyZoom();
    const DataEntryForm& f = q_.form;
    const ViewParts parts = effects.changed;
    if (parts.has(ViewPart::Title)) {
        // The desktop's mark of unsaved changes: Qt puts a "*" where the title says [*].
        setWindowTitle(fromBytes(f.caption) + QStringLiteral("[*]"));
        setWindowModified(hasUnsavedChanges(q_));
    }
    // What a command did ("Saved kim.qen") shows on the message line, where refusals show too,
    // for as long.
    if (!f.status.empty()) {
        notice_->setText(fromBytes(f.status));
        notice_->setToolTip(notice_->text());
        notice_->findChild<QTimer*>(QStringLiteral("noticeTimer"))->start();
        q_.form.status.clear();
    }
    if (parts.has(ViewPart::WordPosition)) {
        if (wordNumber_->text() != fromBytes(f.WordNumber.text))
            wordNumber_->setText(fromBytes(f.WordNumber.text));
        outof_->setText(fromBytes(f.outof.caption));
    }
    if (parts.has(ViewPart::WordFields)) {
        mirrorCombo(gloss_, f.Gloss, false);
        mirrorCombo(target_, f.Target, true);
        mirrorCombo(transcription_, f.Transcription, true);
        mirrorCombo(code_, f.code, false);
        mirrorCombo(remark_, f.remarkfield, false);
        timeBox_->setVisible(f.timeBox.visible);
        if (timeBox_->text() != fromBytes(f.timeBox.text))
            timeBox_->setText(fromBytes(f.timeBox.text));
    }

    auto mirrorButton = [this](const char* name, const Button& state) {
        QPushButton* b = buttons_.at(name);
        b->setVisible(state.visible);
        if (!state.caption.empty() || !b->text().isEmpty()) b->setText(fromBytes(state.caption));
    };
    mirrorButton("dictionary", f.dictionary);
    // The clip's buttons follow the word; the recording's, the recording.
    if (parts.has(ViewPart::WordFields) || parts.has(ViewPart::Recording)) {
        mirrorButton("hideit", f.hideit);
        mirrorButton("play", f.play);
    }
    if (parts.has(ViewPart::Recording)) {
        mirrorButton("previous", f.previous);
        mirrorButton("StopWav", f.StopWav);
        mirrorButton("Review", f.Review);
        mirrorButton("Advance", f.Advance);
    }

    auto mirrorLabel = [this](const char* name, const Label& state) {
        QLabel* l = labels_.at(name);
        l->setText(fromBytes(state.caption));
        l->setVisible(state.visible);
        l->setEnabled(state.enabled);
    };
    if (parts.has(ViewPart::Title)) {
        mirrorLabel("LabWordList", f.LabWordList);
        mirrorLabel("Label6", f.wordListName);
    }
    if (parts.has(ViewPart::Recording)) {
        mirrorLabel("AudioFile", f.AudioFile);
        mirrorLabel("ElapsedTime", f.ElapsedTime);
        mirrorLabel("LabAudioFile", f.LabAudioFile);
        // The time is worth more than its caption: a time too long for the row shortens it.
        QLabel* caption = labels_.at("AudioFile");
        const QLabel* time = labels_.at("ElapsedTime");
        const int timeBegins =
            time->geometry().right() + 1 - time->fontMetrics().horizontalAdvance(time->text());
        const int room = timeBegins - caption->x() - caption->fontMetrics().averageCharWidth();
        caption->setText(caption->fontMetrics().elidedText(caption->text(), Qt::ElideRight, room));
    }
    mirrorLabel("pctdone", f.pctdone);
    if (f.noticeCount != noticeShown_) {
        noticeShown_ = f.noticeCount;
        QString text = fromBytes(f.notice);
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
    progressBar_->resize(qRound(px(15 * f.progressBarWidth) * scale_), progressBar_->height());
    enableCommands();
    if (symbolsKey_) symbolsKey_->sync();
    if (parts.has(ViewPart::Recording)) mirrorSegments();
    if (parts.has(ViewPart::Analysis) && analysis_ && analysis_->isVisible()) analysis_->refresh();
    if (parts.has(ViewPart::SampleTable) && sampleTable_) sampleTable_->sync();

    if (f.busy != busyShown_) {
        if (f.busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
        busyShown_ = f.busy;
    }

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
        focusedControl_ = focus == Control::MainWindow ? Control::None : focus;
    }
}

void DataEntryWindow::load(const std::string& commandLine) {
    if (loaded_) return;
    loaded_ = true;
    run([&] {
        mainWindowLoad(q_, commandLine);
        loadPreferences(q_);
        if (!q_.programEnded) startSafekeepingAtLoad(q_);
    });
    // Back where the user left it, as far as the screen allows now (another scale, a smaller
    // screen): the whole window stays on it.
    if (const auto place = q_.preferences.windowPlace) {
        const QPoint at(place->first, place->second);
        if (QGuiApplication::screenAt(at + QPoint(40, 10))) move(at);
        keepWholeOnScreen(this);
    }
    if (!q_.config.needsSetup && q_.form.focus == Control::None) gloss_->setFocus();
}

void DataEntryWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::PaletteChange) return;
    for (QComboBox* box : {target_, transcription_})
        if (box)
            setTextColour(box, box->property("inkHue").value<QColor>(),
                          palette().color(QPalette::Base));
    applyThemeColours();
}

void DataEntryWindow::applyThemeColours() {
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

void DataEntryWindow::runHandler(const std::function<void()>& handler) {
    // A device report that arrives while a command waits is handled after that command.
    if (QtWaiter* waiter = realWaiter(q_); waiter && waiter->waiting()) {
        deferredReports_.push_back(handler);
        return;
    }
    run(handler);
}

void DataEntryWindow::showSettingsDialog() {
    if (!settings_) settings_ = std::make_unique<SettingsDialog>(q_, commandRunner(), this);
    settings_->open();
    settings_->raise();
    settings_->activateWindow();
}

void DataEntryWindow::closeSettingsDialog() {
    if (settings_ && settings_->isVisible()) settings_->close();
}

void DataEntryWindow::closeMainWindow() {
    close();
}

void DataEntryWindow::endProgramNow() {
    closing_ = true;
    QApplication::exit(1);
}

void DataEntryWindow::closeEvent(QCloseEvent* event) {
    if (closing_) {
        event->accept();
        return;
    }
    // The window closes only between commands; a close asked for during a wait is refused.
    if (QtWaiter* waiter = realWaiter(q_); waiter && waiter->waiting()) {
        QApplication::beep();
        event->ignore();
        return;
    }
    bool mayClose = true;
    run([&] { mayClose = closingSequence(q_); });
    if (!mayClose) {
        event->ignore();
        return;
    }
    closing_ = true;
    // Saved, or the user said it may go: nothing is left to recover.
    dropJournal(q_);
    q_.preferences.windowPlace = std::make_pair(pos().x(), pos().y());
    savePreferences(q_);
    event->accept();
}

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
    stripPanel_->setVisible(false);
    layout->addWidget(stripPanel_);
    setZoomedElsewhere(body);
    formScroller_ = new FormScroller(
        body, [this](QSize room) { followWindowSize(room); }, this);
    setCentralWidget(formScroller_);
}

void DataEntryWindow::zoomBy(int step) {
    // A zoom key sizes the window to the form again, even at the zoom the window has.
    refitWindow_ = true;
    run([&] { zoomCommand(q_, step); });
}

void DataEntryWindow::mirrorSegments() {
    if (!stripPanel_) return;
    const bool shown = q_.audio.envelope != nullptr;
    if (stripPanel_->isVisibleTo(this) != shown) {
        stripPanel_->setVisible(shown);
        formScroller_->fitWindow(this);
    }
    if (shown) strip_->sync();
}

void DataEntryWindow::proposeSegments() {
    ProposeSegmentsDialog dialog(q_, commandRunner(), this);
    if (!dialog.find()) return;
    dialog.exec();
}

} // namespace quenlith
