#include "gui/qt_platform.h"

#include "core/cp1252.h"
#include "gui/accessible_names.h"
#include "gui/window_placement.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <filesystem>
#include <QWindow>
#include <optional>
#include <system_error>
#include <utility>
#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>
#include <vector>

namespace quenlith {

QString fromBytes(const std::string& bytes) {
    const std::u16string text = decode1252(bytes);
    QString shown = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

QString fromMessage(const std::string& utf8) {
    QString shown = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

namespace {

// Legacy font names of the settings file and the installed fonts that stand in for them.
QStringList familiesFor(const std::string& fontName) {
    const QString name = QString::fromStdString(fontName);
    if (name == u"SILDoulosIPA" || name == u"SILManuscriptIPA")
        return {QStringLiteral("Doulos SIL"), QStringLiteral("Charis SIL")};
    if (name == u"SILSophiaIPA")
        return {QStringLiteral("Charis SIL"), QStringLiteral("Doulos SIL")};
    if (name == u"MS Sans Serif" || name == u"Arial")
        return {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    if (name == u"Arial Narrow")
        return {QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Liberation Sans")};
    if (name == u"Times New Roman")
        return {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")};
    return {name};
}

QString filterFor(const std::string& windowsFilter) {
    // "QUEN Files (*.qen)|*.qen": Qt needs only the description with its patterns.
    const QString filter = QString::fromStdString(windowsFilter);
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        QString description = parts[i];
        const qsizetype paren = description.indexOf(QLatin1Char('('));
        if (paren >= 0) description = description.left(paren).trimmed();
        filters << description + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    filters << QStringLiteral("All files (*)");
    return filters.join(QStringLiteral(";;"));
}

} // namespace

QString installedFamilyFor(const std::string& fontName) {
    const QStringList installed = QFontDatabase::families();
    for (const QString& family : familiesFor(fontName))
        if (installed.contains(family, Qt::CaseInsensitive)) return family;
    return {};
}

QFont fontFor(const std::string& fontName, double pointSize) {
    QFont font(installedFamilyFor(fontName));
    font.setPointSizeF(pointSize);
    // Phonetic text is read letter by letter: "fi" must stay an f and an i, never a ligature.
    // Qt leaves out the ligatures of Latin text in a font with letter spacing; a 64th of a
    // pixel is the least it keeps and shows nowhere.
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.0 / 64);
    return font;
}

bool QtFonts::canUse(const std::string& fontName) {
    return !fontName.empty() && !installedFamilyFor(fontName).isEmpty();
}

void QtHelpViewer::show(const std::string& helpFile, const QString& anchor) {
    bool first = false;
    if (!browser_) {
        browser_ = new QTextBrowser;
        browser_->setAttribute(Qt::WA_DeleteOnClose);
        // The program ends with its main window, whether or not the help is still open.
        browser_->setAttribute(Qt::WA_QuitOnClose, false);
        browser_->setObjectName(QStringLiteral("helpViewer"));
        browser_->setWindowTitle(QStringLiteral("Quenlith Help"));
        browser_->setOpenExternalLinks(true);
        browser_->resize(720, 640);
        first = true;
    }
    const QString path = fromPath(helpFile);
    if (!QFileInfo::exists(path)) {
        browser_->setHtml(QStringLiteral("<h2>Help not found</h2><p>The help file <code>") +
                          path.toHtmlEscaped() +
                          QStringLiteral("</code> does not exist. Check the program's folder "
                                         "in the settings.</p>"));
    } else {
        QUrl url = QUrl::fromLocalFile(path);
        if (!anchor.isEmpty()) url.setFragment(anchor);
        browser_->setSource(url);
        if (!anchor.isEmpty()) browser_->scrollToAnchor(anchor);
    }
    browser_->show();
    // Beside the main window, not over the buttons it explains; placed once shown, when its
    // frame is known.
    if (first) placeBesideMainWindow(browser_, mainWindow_);
    browser_->raise();
    browser_->activateWindow();
}

QtHelpViewer::~QtHelpViewer() {
    delete browser_.data();
}

void QtHelpViewer::showContents(const std::string& helpFile) {
    show(helpFile, {});
}

void QtHelpViewer::showContext(const std::string& helpFile, int context) {
    show(helpFile, QStringLiteral("context-%1").arg(context));
}

namespace {

// A box asked in the middle of typing must not take the keys meant for the field. While it is
// up, the keys that reach any other window (the box was not on screen yet when they were
// typed), the keys that reach the box in its first moments on screen (typed before it could be
// read) and, when it has only OK, what is typed on (letters, blanks) are kept and handed to
// the field after the box, in the order typed. Clicks elsewhere are refused with a beep and
// no window closes, as under a modal box; the box itself is no modal window, so that no key
// reaching the window below while it opens is thrown away.
//
// "First moments" are counted both on the window system's clock, from the last key or click
// before the box (a busy program reads keys late, but they keep the time they were typed),
// and on the program's own, from the moment the box is on screen.
class InputClock final : public QObject {
  public:
    static quint64 lastInput() { return instance() ? instance()->last_ : 0; }
    static void start() {
        if (!instance() && qApp) {
            instance() = new InputClock(qApp);
            qApp->installEventFilter(instance());
        }
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress)
            last_ = std::max(last_, static_cast<QInputEvent*>(event)->timestamp());
        return false;
    }

  private:
    using QObject::QObject;
    static QPointer<InputClock>& instance() {
        static QPointer<InputClock> clock;
        return clock;
    }
    quint64 last_ = 0;
};

class BoxGuard final : public QObject {
  public:
    BoxGuard(QMessageBox& box, int armingMs, bool okOnly,
             std::function<void(const QKeyEvent&)> keep)
        : box_(box), armingMs_(armingMs), okOnly_(okOnly), keep_(std::move(keep)),
          lastInput_(InputClock::lastInput()) {
        onShow_.start();
        qApp->installEventFilter(this);
    }
    ~BoxGuard() override { qApp->removeEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool inBox = isInBox(watched);
        if (inBox && event->type() == QEvent::Expose && !onScreen_.isValid() &&
            box_.windowHandle() && box_.windowHandle()->isExposed())
            onScreen_.start();
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            if (inBox && armedFor(event)) return false;
            // Accepted, so that no shortcut fires; the key press follows and is kept.
            event->accept();
            return true;
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            const bool typing = !key->text().isEmpty() && key->text().at(0).isPrint() &&
                                !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
            if (inBox && armedFor(event) && !(okOnly_ && typing)) return false;
            key->accept();
            if (!isModifier(key->key())) keep_(*key);
            return true;
        }
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
            return !(inBox && armed());
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress:
            // The window system hands a click to the window, which is eaten here before it
            // reaches a widget: either is the click refused.
            if (!inBox) {
                QApplication::beep();
                // A click on another of the program's windows brings the box back in front,
                // with the keyboard.
                box_.raise();
                box_.activateWindow();
            }
            return !(inBox && armedFor(event));
        case QEvent::MouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::Wheel:
            return !inBox;
        case QEvent::Close:
            if (inBox || !watched->isWidgetType()) return false;
            event->ignore();
            return true;
        default:
            return false;
        }
    }

  private:
    static bool isModifier(int key) {
        return key == Qt::Key_Alt || key == Qt::Key_AltGr || key == Qt::Key_Shift ||
               key == Qt::Key_Control || key == Qt::Key_Meta;
    }
    bool isInBox(QObject* watched) const {
        if (watched->isWidgetType()) return static_cast<QWidget*>(watched)->window() == &box_;
        if (watched->isWindowType()) return watched == box_.windowHandle();
        return true;
    }
    bool armed() const {
        if (onScreen_.isValid()) return onScreen_.elapsed() >= armingMs_;
        // A platform that never reports the box exposed arms it a little later.
        return onShow_.elapsed() >= armingMs_ + 500;
    }
    // Armed, and the key or click was not typed in the first moments after the last one
    // before the box, by the window system's clock.
    bool armedFor(const QEvent* event) const {
        if (!armed()) return false;
        const quint64 typed = static_cast<const QInputEvent*>(event)->timestamp();
        const bool typedAhead = typed != 0 && lastInput_ != 0 && typed >= lastInput_ &&
                                typed - lastInput_ < static_cast<quint64>(armingMs_);
        return !typedAhead;
    }

    QMessageBox& box_;
    const int armingMs_;
    const bool okOnly_;
    std::function<void(const QKeyEvent&)> keep_;
    const quint64 lastInput_;
    QElapsedTimer onShow_, onScreen_;
};

MessageAnswer answerOf(QMessageBox::StandardButton button, MessageButtons buttons) {
    switch (button) {
    case QMessageBox::Cancel:
        return MessageAnswer::Cancel;
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    case QMessageBox::Ok:
        return MessageAnswer::Ok;
    default:
        // No button pressed (the program is ending): the answer that changes nothing.
        if (buttons == MessageButtons::YesNo) return MessageAnswer::No;
        if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
        return MessageAnswer::Cancel;
    }
}

} // namespace

QString breakableText(const QString& text, int longest) {
    // A zero-width space is where a line may break without anything to see.
    const QChar zeroWidthSpace(0x200B);
    QString out;
    out.reserve(text.size() + text.size() / std::max(longest, 1));
    int run = 0;
    for (const QChar ch : text) {
        run = ch.isSpace() ? 0 : run + 1;
        if (run > longest) {
            out += zeroWidthSpace;
            run = 1;
        }
        out += ch;
    }
    return out;
}

void QtMessageBoxes::setParent(QWidget* parent) {
    parent_ = parent;
    InputClock::start();
}

MessageAnswer QtMessageBoxes::show(const MessageRequest& request) {
    QMessageBox box(parent_);
    box.setWindowTitle(
        fromMessage(request.caption.empty() ? std::string("Quenlith") : request.caption));
    // What the user typed is shown as it is, and a long value wraps instead of running off
    // the box's edge.
    box.setTextFormat(Qt::PlainText);
    box.setText(breakableText(fromMessage(request.text)));
    switch (request.icon) {
    case MessageIcon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case MessageIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case MessageIcon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case MessageIcon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    }
    switch (request.buttons) {
    case MessageButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MessageButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case MessageButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case MessageButtons::YesNoCancel:
        // Escape is Cancel: the way back to the work.
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    }
    if (!request.helpFile.empty()) {
        // The Help button opens the manual and leaves the box up.
        QPushButton* helpButton = box.addButton(QMessageBox::Help);
        // The box holds up its own window only, so the help it opens can be read and scrolled.
        if (parent_) box.setWindowModality(Qt::WindowModal);
        helpButton->disconnect();
        QObject::connect(helpButton, &QPushButton::clicked, &box, [this, request] {
            help_.showContext(request.helpFile, request.helpContext);
        });
        return answerOf(static_cast<QMessageBox::StandardButton>(box.exec()), request.buttons);
    }

    InputClock::start();
    QPointer<QWidget> field = QApplication::focusWidget();
    std::vector<std::shared_ptr<QKeyEvent>> kept;
    QEventLoop loop;
    QObject::connect(&box, &QDialog::finished, &loop, &QEventLoop::quit);
    {
        BoxGuard guard(
            box, armingMs_, request.buttons == MessageButtons::Ok,
            [&](const QKeyEvent& key) { kept.push_back(std::shared_ptr<QKeyEvent>(key.clone())); });
        // Qt drops the keys that reach a window held up by a modal one before any filter sees
        // them, so the box is shown without Qt's modality: the guard holds up the rest. Over a
        // dialog that holds up the program itself the box stays modal, or that dialog would
        // hold up the box too.
        if (!QApplication::activeModalWidget()) box.setWindowModality(Qt::NonModal);
        box.show();
        box.raise();
        box.activateWindow();
        loop.exec();
    }
    if (box.isVisible()) box.hide();
    if (parent_) parent_->activateWindow();
    // The kept keys go to the field once the command that asked is over (the window hands on
    // what its waiter holds); without a waiter they are posted to the field.
    for (const auto& key : kept) {
        if (waiter_)
            waiter_->hold(*key, field);
        else if (field)
            QCoreApplication::postEvent(field, key->clone());
    }
    return answerOf(box.standardButton(box.clickedButton()), request.buttons);
}

std::string QtFileDialogs::openFile(const FileDialogRequest& request) {
    const FocusReturn focusReturn;
    QString start = fromPath(request.initialFolder);
    if (!request.fileName.empty()) start = QDir(start).filePath(fromPath(request.fileName));
    return toPath(QFileDialog::getOpenFileName(parent_, fromBytes(request.title), start,
                                               filterFor(request.filter)));
}

std::string QtFileDialogs::saveFile(const FileDialogRequest& request) {
    const FocusReturn focusReturn;
    QFileDialog dialog(parent_, fromBytes(request.title), fromPath(request.initialFolder),
                       filterFor(request.filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // "QUEN Files (*.qen)|*.qen": a name typed without its extension gets the one of the file
    // type chosen, before the dialog asks whether an existing file may be replaced.
    const QStringList parts = QString::fromStdString(request.filter).split(QLatin1Char('|'));
    const auto suffixOf = [&](qsizetype type) {
        const qsizetype pattern = 2 * type + 1;
        if (type < 0 || pattern >= parts.size()) return QString();
        const QString first = parts[pattern].section(QLatin1Char(';'), 0, 0).trimmed();
        return first.startsWith(QStringLiteral("*.")) ? first.mid(2) : QString();
    };
    dialog.setDefaultSuffix(suffixOf(0));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& chosen) {
        dialog.setDefaultSuffix(suffixOf(dialog.nameFilters().indexOf(chosen)));
    });
    if (!request.fileName.empty()) dialog.selectFile(fromPath(request.fileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return toPath(dialog.selectedFiles().constFirst());
}

void QtWaiter::waitProcessingEvents(double seconds) {
    if (onWaitStarts) onWaitStarts();
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(seconds * 1000), &loop, &QEventLoop::quit);
    waiting_ = true;
    qApp->installEventFilter(this);
    loop.exec();
    qApp->removeEventFilter(this);
    waiting_ = false;
}

void QtWaiter::waitForWork(const std::function<void(const ProgressReport& report)>& work,
                           const std::function<void()>& showProgress) {
    if (onWaitStarts) onWaitStarts();
    QEventLoop loop;
    std::atomic<bool> news = false;
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work([&news] { news.store(true, std::memory_order_release); });
        } catch (...) {
            failure = std::current_exception();
        }
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    // The progress is shown a few times a second, however often the work reports.
    QTimer ticker;
    bool showing = false;
    QObject::connect(&ticker, &QTimer::timeout, &loop, [&] {
        if (showing || !news.exchange(false, std::memory_order_acquire)) return;
        showing = true;
        if (showProgress) showProgress();
        showing = false;
    });
    ticker.start(100);
    waiting_ = true;
    qApp->installEventFilter(this);
    loop.exec();
    qApp->removeEventFilter(this);
    waiting_ = false;
    worker.join();
    if (news.load(std::memory_order_acquire) && showProgress) showProgress();
    if (failure) std::rethrow_exception(failure);
}

void QtWaiter::hold(const QKeyEvent& key, QWidget* field) {
    held_.push_back({std::shared_ptr<QKeyEvent>(key.clone()), field});
}

std::deque<HeldKey> QtWaiter::takeHeldKeys() {
    return std::exchange(held_, {});
}

bool QtWaiter::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Accepted here, so that no menu shortcut fires; the key press follows and is held.
        event->accept();
        return true;
    case QEvent::KeyPress: {
        // Accepted, so that it does not travel on to the parents and get held twice.
        auto* key = static_cast<QKeyEvent*>(event);
        key->accept();
        held_.push_back({std::shared_ptr<QKeyEvent>(key->clone()), nullptr});
        return true;
    }
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
        if (watched->isWidgetType()) QApplication::beep();
        return true;
    case QEvent::MouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

std::string QtOsFacts::windowsVersion() {
    return QSysInfo::prettyProductName().toStdString();
}

std::string QtOsFacts::shortDate() {
    return toBytes(QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
}

std::string QtOsFacts::currentFolder() {
    return toPath(QDir::currentPath());
}

void QtOsFacts::setCurrentFolder(const std::string& folder) {
    QDir::setCurrent(fromPath(folder));
}

std::string QtOsFacts::settingsFilePath() {
    return toPath(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                  QStringLiteral("/quenlith/quenlith.set"));
}

std::string QtOsFacts::defaultKtFolder() {
    return toPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                  QStringLiteral("/quenlith/kt/"));
}

std::string QtOsFacts::defaultProgramFolder() {
    // Installed: <prefix>/bin/quenlith and <prefix>/share/quenlith/. The build tree has the
    // same layout.
    const QString candidate =
        QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/quenlith"))
            .absolutePath();
    if (QFileInfo::exists(candidate)) return toPath(candidate + QLatin1Char('/'));
    const QStringList shared =
        QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("quenlith"),
                                  QStandardPaths::LocateDirectory);
    const QString own = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                        QStringLiteral("/quenlith");
    for (const QString& folder : shared)
        if (QDir(folder) != QDir(own) && QFileInfo::exists(folder + QStringLiteral("/kt")))
            return toPath(folder + QLatin1Char('/'));
    return toPath(candidate + QLatin1Char('/'));
}

std::string QtOsFacts::bundledKtFolder() {
    return defaultProgramFolder() + "kt/";
}

std::string QtOsFacts::demoFolder() {
    return toPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                  QStringLiteral("/quenlith/samples/"));
}

std::string QtOsFacts::recoveryFolder() {
    // The XDG state folder: what the program keeps of its own between runs, not the user's
    // documents nor settings.
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || QDir::isRelativePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return toPath(state + QStringLiteral("/quenlith/recovery/"));
}

std::string QtOsFacts::defaultDataFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return toPath(documents);
    return toPath(QDir::homePath());
}

} // namespace quenlith
