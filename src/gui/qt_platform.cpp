#include "gui/qt_platform.h"

#include "core/cp1252.h"
#include "gui/window_placement.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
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
#include <optional>
#include <system_error>
#include <utility>
#include <algorithm>
#include <vector>

namespace quenlith {

QString fromBytes(const std::string& bytes) {
    const std::u16string text = decode1252(bytes);
    QString shown = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

std::string toBytes(const QString& text) {
    return encode1252(std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                                     static_cast<std::size_t>(text.size())));
}

QString fromPath(const std::string& path) {
    return QString::fromLocal8Bit(path);
}
std::string toPath(const QString& path) {
    std::string bytes = path.toLocal8Bit().toStdString();
    if (!path.contains(QChar::ReplacementCharacter)) return bytes;
    // A name that is not UTF-8 (k\xE9.qen from an older archive) reaches Qt with U+FFFD for
    // the bytes it could not decode, and encoding that again names no file. Each such step of
    // the path is taken from its folder: the one entry that Qt shows under the same name.
    std::string resolved;
    const QStringList steps = path.split(QLatin1Char('/'));
    for (qsizetype i = 0; i < steps.size(); ++i) {
        if (i > 0) resolved += '/';
        const QString& step = steps[i];
        std::string stepBytes = step.toLocal8Bit().toStdString();
        if (step.contains(QChar::ReplacementCharacter)) {
            std::error_code ec;
            const std::filesystem::path folder = resolved.empty() ? "." : resolved;
            std::vector<std::string> matches;
            for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
                 it.increment(ec)) {
                const std::string name = it->path().filename().string();
                if (QString::fromLocal8Bit(name) == step) matches.push_back(name);
            }
            if (matches.size() == 1) stepBytes = matches.front();
        }
        resolved += stepBytes;
    }
    return resolved;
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

// While a box with only OK is up, what is typed on is meant for the field the user was typing
// in: it is kept and handed to it once the box is gone. Enter and Escape close the box; a
// blank is kept like a letter ("yes, please" loses only its comma).
class TypingKeeper final : public QObject {
  public:
    explicit TypingKeeper(QMessageBox& box) : box_(box), field_(QApplication::focusWidget()) {
        qApp->installEventFilter(this);
    }
    ~TypingKeeper() override {
        qApp->removeEventFilter(this);
        if (!field_) return;
        for (const HeldKey& key : kept_)
            QCoreApplication::postEvent(field_, key.event->clone());
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !box_.isVisible()) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const bool typing = !key->text().isEmpty() && key->text().at(0).isPrint() &&
                            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (!typing) return false;
        Q_UNUSED(watched);
        kept_.push_back({std::shared_ptr<QKeyEvent>(key->clone())});
        key->accept();
        return true;
    }

  private:
    QMessageBox& box_;
    QPointer<QWidget> field_;
    std::vector<HeldKey> kept_;
};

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

MessageAnswer QtMessageBoxes::show(const MessageRequest& request) {
    QMessageBox box(parent_);
    box.setWindowTitle(
        fromBytes(request.caption.empty() ? std::string("Quenlith") : request.caption));
    // What the user typed is shown as it is, and a long value wraps instead of running off
    // the box's edge.
    box.setTextFormat(Qt::PlainText);
    box.setText(breakableText(fromBytes(request.text)));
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
    QPushButton* helpButton = nullptr;
    if (!request.helpFile.empty()) {
        // The Help button opens the manual and leaves the box up.
        helpButton = box.addButton(QMessageBox::Help);
        // The box holds up its own window only, so the help it opens can be read and scrolled.
        if (parent_) box.setWindowModality(Qt::WindowModal);
        helpButton->disconnect();
        QObject::connect(helpButton, &QPushButton::clicked, &box, [this, request] {
            help_.showContext(request.helpFile, request.helpContext);
        });
    }
    std::optional<TypingKeeper> keeper;
    if (request.buttons == MessageButtons::Ok && request.helpFile.empty()) keeper.emplace(box);
    const int answer = box.exec();
    keeper.reset();
    switch (answer) {
    case QMessageBox::Cancel:
        return MessageAnswer::Cancel;
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    default:
        return MessageAnswer::Ok;
    }
}

std::string QtFileDialogs::openFile(const FileDialogRequest& request) {
    QString start = fromPath(request.initialFolder);
    if (!request.fileName.empty()) start = QDir(start).filePath(fromPath(request.fileName));
    return toPath(QFileDialog::getOpenFileName(parent_, fromBytes(request.title), start,
                                               filterFor(request.filter)));
}

std::string QtFileDialogs::saveFile(const FileDialogRequest& request) {
    QFileDialog dialog(parent_, fromBytes(request.title), fromPath(request.initialFolder),
                       filterFor(request.filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // "QUEN Files (*.qen)|*.qen": a name typed without its extension gets it here, before the
    // dialog asks whether an existing file may be replaced.
    const QString filter = QString::fromStdString(request.filter);
    const qsizetype star = filter.lastIndexOf(QStringLiteral("*."));
    if (star >= 0) dialog.setDefaultSuffix(filter.mid(star + 2));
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
        held_.push_back({std::shared_ptr<QKeyEvent>(key->clone())});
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
