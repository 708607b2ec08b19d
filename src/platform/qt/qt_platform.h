#pragma once

#include "platform/platform.h"

#include <QFont>
#include <QPointer>
#include <QString>

class QWidget;
class QTextBrowser;

namespace quenlith {

// Text of the logic shown by Qt: Windows-1252 bytes, lines joined by CR.
QString fromBytes(const std::string& bytes);
std::string toBytes(const QString& text);
// Paths are kept as the system's 8-bit names.
QString fromPath(const std::string& path);
std::string toPath(const QString& path);

// The font that renders a font name of the settings file, legacy names included.
QFont fontFor(const std::string& fontName, double pointSize);
// The installed family that stands for a name, or empty when none does.
QString installedFamilyFor(const std::string& fontName);

class QtFonts final : public Fonts {
public:
    bool canUse(const std::string& fontName) override;
};

class QtHelpViewer final : public HelpViewer {
public:
    void showContents(const std::string& helpFile) override;
    void showContext(const std::string& helpFile, int context) override;

private:
    void show(const std::string& helpFile, const QString& anchor);
    QPointer<QTextBrowser> browser_;
};

class QtMessageBoxes final : public MessageBoxes {
public:
    QtMessageBoxes(HelpViewer& help) : help_(help) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    MessageAnswer show(const MessageRequest& request) override;

private:
    HelpViewer& help_;
    QPointer<QWidget> parent_;
};

class QtFileDialogs final : public FileDialogs {
public:
    void setParent(QWidget* parent) { parent_ = parent; }
    std::string openFile(const FileDialogRequest& request) override;
    std::string saveFile(const FileDialogRequest& request) override;

private:
    QPointer<QWidget> parent_;
};

class QtWaiter final : public Waiter {
public:
    void waitProcessingEvents(double seconds) override;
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
};

} // namespace quenlith
