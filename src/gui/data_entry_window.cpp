#include "gui/data_entry_window.h"
#include "gui/data_entry_window_parts.h"
#include "app/analysis/analysis_commands.h"
#include "gui/analysis_window.h"
#include "gui/compare_window.h"
#include "gui/focus_ring.h"
#include "gui/form_scroller.h"
#include "gui/glyph_icons.h"

#include "app/entry/field_keys.h"
#include "app/quenlith.h"
#include "app/sample/journal.h"
#include "app/sample/sample_commands.h"
#include "app/settings/preferences.h"
#include "app/startup/startup.h"
#include "gui/about_dialog.h"
#include "gui/accessible_names.h"
#include "gui/command_table.h"
#include "gui/draft_transcriptions_dialog.h"
#include "gui/propose_segments_dialog.h"
#include "gui/refine_segments_dialog.h"
#include "gui/qt_platform.h"
#include "gui/sample_table_window.h"
#include "gui/settings_dialog.h"
#include "gui/symbols_key_window.h"
#include "gui/symbols_list_window.h"
#include "gui/wheel_guard.h"
#include "gui/window_placement.h"
#include "gui/window_zoom.h"
#include "gui/work_guard.h"
#include "kt/field_text.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QColor>
#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLatin1Char>
#include <QLineEdit>
#include <QList>
#include <QMenuBar>
#include <QPalette>
#include <QPoint>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>

namespace quenlith {

DataEntryWindow::DataEntryWindow(Quenlith& q, QWidget* parent)
    : DataEntryWindow(q, std::make_unique<QtWaiter>(), parent) {}

DataEntryWindow::DataEntryWindow(Quenlith& q, std::unique_ptr<QtWaiter> ownWaiter,
                                 QWidget* parent)
    : QMainWindow(parent), q_(q), ownWaiter_(std::move(ownWaiter)), waiter_(*ownWaiter_) {
    build();
}

DataEntryWindow::DataEntryWindow(Quenlith& q, QtWaiter& waiter, QWidget* parent)
    : QMainWindow(parent), q_(q), waiter_(waiter) {
    build();
}

void DataEntryWindow::build() {
    setObjectName(QStringLiteral("DataEntry"));
    setWindowTitle(fromMessage(q_.form.caption) + QStringLiteral("[*]"));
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
    symbolsKey_ = new SymbolsKeyWindows(q_, this);
    workGuard_ = new WorkGuard(q_, *this);
    makeMainWindowAccessible(q_, this);
    // A large dictionary loads with the progress bar moving.
    waiter_.onWaitStarts = [this] { mirror(); };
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

DataEntryWindow::~DataEntryWindow() {
    // Qt deletes this window's children only once its own members are gone. The controls it
    // watches report to it no more, and the other windows, whose last events may call back
    // into it, go while it is whole.
    for (QObject* watched : findChildren<QObject*>())
        watched->removeEventFilter(this);
    delete settings_.data();
    delete sampleTable_.data();
    delete analysis_.data();
    delete compare_.data();
    delete symbolsKey_.data();
    delete symbolsList_.data();
}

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

    wordCount_ = label("outof", place(675, 60, 900, 255), "", Qt::AlignLeft);
    wordCount_->setFont(medium);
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
    auto* progressScale = label("pctdone", place(120, 1065, 4200, 255), "", Qt::AlignLeft);
    progressScale->setFont(small);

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
        if (!updatingView_) takePhoneticEdit(target_, q_.form.target, text);
    });
    connect(transcription_, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (!updatingView_) takePhoneticEdit(transcription_, q_.form.transcription, text);
    });
    connect(code_, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (!updatingView_) takeTextEdit(code_, q_.form.code, EntryField::Code, text);
    });
    connect(remark_, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (!updatingView_) takeTextEdit(remark_, q_.form.remark, EntryField::Remark, text);
    });
    connect(wordNumber_, &QLineEdit::textEdited, this,
            [this](const QString& text) { q_.form.wordNumber.text = toBytes(text); });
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
            if (row.checkedWhen) {
                action->setCheckable(true);
                action->setChecked(row.checkedWhen(q_));
            }
            if (row.toolTip) action->setToolTip(qstr(row.toolTip));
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
    } else if (row.logic) {
        run([&] {
            // A click leaves the focus in the field, but the user has left it: the field
            // reports that first, so the command returns the focus to it.
            if (fromButton && focusedControl_ != Control::None &&
                focusedControl_ != Control::WordNumber && focusedControl_ != Control::TimeBox)
                lostFocus(q_, focusedControl_);
            row.logic(q_);
        });
    }
    // The mark shows what the command left, whatever the click made of it.
    if (row.checkedWhen) commands_.at(row.id)->setChecked(row.checkedWhen(q_));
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
        sampleTable_ = new SampleTableWindow(
            q_, [this](int index) { run([&] { return entry_.goToWord(index); }); }, this);
    sampleTable_->show();
    // Placed once shown, so that its frame counts; later it stays where the user put it.
    if (first) placeBesideMainWindow(sampleTable_.data(), this);
    sampleTable_->raise();
    sampleTable_->activateWindow();
    sampleTable_->sync();
}

void DataEntryWindow::toggleSymbolsKey() {
    symbolsKey_->toggle();
}

void DataEntryWindow::showSymbolsList() {
    if (!symbolsList_) symbolsList_ = new SymbolsListWindow(this);
    symbolsList_->showBeside();
}

void DataEntryWindow::toggleReadSymbolNames() {
    readSymbolsByName(q_, this, !q_.preferences.readSymbolNames);
}

void DataEntryWindow::showAnalysis() {
    if (!analysis_)
        analysis_ = new AnalysisWindow(q_, this, [this](int number) {
            run([&] { showAnalysedWord(q_, number); });
            raise();
            activateWindow();
        });
    analysis_->showBeside();
}

void DataEntryWindow::compareTranscriptions() {
    if (!compare_)
        compare_ = new CompareWindow(q_, this, [this](int number) {
            run([&] { showAnalysedWord(q_, number); });
            raise();
            activateWindow();
        });
    compare_->chooseAndCompare();
}

void DataEntryWindow::showAbout() {
    AboutDialog::showAbout(this);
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

void DataEntryWindow::showSettingsDialog() {
    if (!settings_) settings_ = new SettingsDialog(q_, commandRunner(), this);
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
    if (waiter_.waiting()) {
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

void DataEntryWindow::zoomBy(int step) {
    // A zoom key sizes the window to the form again, even at the zoom the window has.
    refitWindow_ = true;
    run([&] { zoomCommand(q_, step); });
}

void DataEntryWindow::proposeSegments() {
    ProposeSegmentsDialog dialog(q_, commandRunner(), this);
    if (!dialog.find()) return;
    dialog.exec();
}

void DataEntryWindow::refineSegments() {
    RefineSegmentsDialog dialog(q_, commandRunner(), this);
    if (!dialog.start()) return;
    dialog.exec();
}

void DataEntryWindow::draftTranscriptions() {
    runDraftTranscriptions(q_, commandRunner(), this);
}

} // namespace quenlith
