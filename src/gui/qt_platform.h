#pragma once

#include "app/platform.h"
#include "core/cp1252.h"
#include "core/qt_path.h"

#include <QFont>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <deque>
#include <functional>
#include <memory>
#include <string>

class QKeyEvent;
class QWidget;
class QTextBrowser;

namespace quenlith {

// Text of the logic shown by Qt: Windows-1252 bytes, lines joined by CR.
QString fromBytes(const std::string& bytes);
inline std::string toBytes(const QString& text) {
    return encode1252(std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                                     static_cast<std::size_t>(text.size())));
}
// A message's text (core/message.h), UTF-8 with lines joined by CR: the one place where
// messages and notices become what the screen shows.
QString fromMessage(const std::string& utf8);
// Paths are kept as the system's bytes; these are Path's own conversions (core/qt_path.h).
inline QString fromPath(const std::string& path) {
    return qtPathString(Path(path));
}
inline std::string toPath(const QString& path) {
    return pathFromQt(path).bytes();
}

// The font that renders a font name of the settings file, legacy names included.
QFont fontFor(const std::string& fontName, double pointSize);
// `text` with a break opportunity (a zero-width space) after every `longest` characters that
// run without a blank, so that a long value wraps in a message.
QString breakableText(const QString& text, int longest = 40);
// The installed family that stands for a name, or empty when none does.
QString installedFamilyFor(const std::string& fontName);

class QtFonts final : public Fonts {
  public:
    bool canUse(const std::string& fontName) override;
};

class QtHelpViewer final : public HelpViewer {
  public:
    ~QtHelpViewer() override;
    void showContents(const std::string& helpFile) override;
    void showContext(const std::string& helpFile, int context) override;
    // The window the help opens beside.
    void setMainWindow(QWidget* window) { mainWindow_ = window; }

  private:
    void show(const std::string& helpFile, const QString& anchor);
    QPointer<QTextBrowser> browser_;
    QPointer<QWidget> mainWindow_;
};

class QtWaiter;

class QtMessageBoxes final : public MessageBoxes {
  public:
    QtMessageBoxes(HelpViewer& help) : help_(help) {}
    void setParent(QWidget* parent);
    // Keys typed ahead of a box are handed to this waiter, which the window empties into the
    // field once the command is over.
    void setWaiter(QtWaiter* waiter) { waiter_ = waiter; }
    // How long a box is on screen before it takes keys and clicks: what arrives sooner was
    // typed before the box could be read.
    void setArmingDelay(int ms) { armingMs_ = ms; }
    MessageAnswer show(const MessageRequest& request) override;

  private:
    HelpViewer& help_;
    QPointer<QWidget> parent_;
    QtWaiter* waiter_ = nullptr;
    int armingMs_ = 250;
};

class QtFileDialogs final : public FileDialogs {
  public:
    void setParent(QWidget* parent) { parent_ = parent; }
    std::string openFile(const FileDialogRequest& request) override;
    std::string saveFile(const FileDialogRequest& request) override;

  private:
    QPointer<QWidget> parent_;
};

// A key the user typed while a wait was running, to be handled once the command ends.
struct HeldKey {
    std::shared_ptr<const QKeyEvent> event;
    // The field it was typed into, when known; otherwise it goes where the focus is.
    QPointer<QWidget> field;
};

// Waits keep the window painted and the timers running, but no key or click starts another
// command in the middle of the one that waits: keys are held, in order, for afterwards, and
// clicks are dropped with a beep.
class QtWaiter final : public QObject, public Waiter {
  public:
    void waitProcessingEvents(double seconds) override;
    void waitForWork(const std::function<void(const ProgressReport& report)>& work,
                     const std::function<void()>& showProgress) override;
    bool waiting() const { return waiting_; }
    // Holds a key to be handed on after the command, as keys typed during a wait are.
    void hold(const QKeyEvent& key, QWidget* field);
    std::deque<HeldKey> takeHeldKeys();
    // Called as a wait begins, so the window can show what the command set before it.
    std::function<void()> onWaitStarts;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool waiting_ = false;
    std::deque<HeldKey> held_;
};

class QtOsFacts final : public OsFacts {
  public:
    std::string windowsVersion() override;
    std::string shortDate() override;
    std::string currentFolder() override;
    void setCurrentFolder(const std::string& folder) override;
    std::string settingsFilePath() override;
    std::string defaultKtFolder() override;
    std::string defaultProgramFolder() override;
    std::string bundledKtFolder() override;
    std::string defaultDataFolder() override;
    std::string demoFolder() override;
    std::string recoveryFolder() override;
};

} // namespace quenlith
