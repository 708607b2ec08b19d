#pragma once

#include "app/platform.h"
#include "app/quenlith.h"

#include <QTemporaryDir>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace quenlith::testing {

// Records every message box and answers from a script (OK, or Yes, when the script is empty).
class FakeMessageBoxes final : public MessageBoxes {
  public:
    MessageAnswer show(const MessageRequest& request) override;
    std::vector<MessageRequest> shown;
    std::deque<MessageAnswer> answers;
    std::vector<std::string> texts() const;
};

class FakeFileDialogs final : public FileDialogs {
  public:
    std::string openFile(const FileDialogRequest& request) override;
    std::string saveFile(const FileDialogRequest& request) override;
    std::deque<std::string> openAnswers, saveAnswers;
    std::vector<FileDialogRequest> openRequests, saveRequests;
};

class FakeHelpViewer final : public HelpViewer {
  public:
    void showContents(const std::string& helpFile) override { requests.push_back({helpFile, 0}); }
    void showContext(const std::string& helpFile, int context) override {
        requests.push_back({helpFile, context});
    }
    std::vector<std::pair<std::string, int>> requests;
};

class FakeWaiter final : public Waiter {
  public:
    void waitProcessingEvents(double seconds) override { waits.push_back(seconds); }
    // The work runs at once, each report shown as it is made.
    void waitForWork(const std::function<void(const ProgressReport& report)>& work,
                     const std::function<void()>& showProgress) override {
        ++worksWaitedFor;
        work(showProgress);
    }
    std::vector<double> waits;
    int worksWaitedFor = 0;
};

class FakeOsFacts final : public OsFacts {
  public:
    std::string windowsVersion() override { return version; }
    std::string shortDate() override { return date; }
    std::string currentFolder() override { return current; }
    void setCurrentFolder(const std::string& folder) override { current = folder; }
    std::string settingsFilePath() override { return settingsPath; }
    std::string defaultKtFolder() override { return ktFolder; }
    std::string defaultProgramFolder() override { return programFolder; }
    std::string bundledKtFolder() override { return bundled; }
    std::string defaultDataFolder() override { return dataFolder; }
    std::string demoFolder() override { return demo; }

    std::string version = "Linux";
    std::string date = "5/2/2002";
    std::string current, settingsPath, ktFolder, programFolder, bundled, dataFolder, demo;
};

class FakeFonts final : public Fonts {
  public:
    bool canUse(const std::string& fontName) override { return installed.count(fontName) > 0; }
    std::set<std::string> installed{"MS Sans Serif",   "Times New Roman",  "Arial",
                                    "SILDoulosIPA",    "SILManuscriptIPA", "SILSophiaIPA",
                                    "Liberation Sans", "Liberation Serif"};
};

class FakeAudioDevice final : public AudioDevice {
  public:
    void setFileName(const std::string& path) override { fileName = path; }
    void command(AudioCommand c) override { commands.emplace_back(audioCommandName(c)); }
    void setFrom(long long ms) override { fromMs = ms; }
    long long from() const override { return fromMs; }
    long long position() const override { return positionMs; }
    long long length() const override { return lengthMs; }
    void setUpdateInterval(int ms) override { updateInterval = ms; }
    std::string lastError() const override {
        const auto bad = errorFor.find(fileName);
        return bad != errorFor.end() ? bad->second : error;
    }

    std::string fileName, error;
    // Files the device refuses, with the reason it gives.
    std::map<std::string, std::string> errorFor;
    std::vector<std::string> commands;
    long long fromMs = 0, positionMs = 0, lengthMs = 0;
    int updateInterval = 0;
};

// A printer whose characters are all the font's average width, half the point size; each
// line of a font takes its point size above the baseline and a quarter below.
class FakePrinter final : public Printer {
  public:
    bool choosePrinter(const std::string& name) override {
        ++dialogs;
        documentName = name;
        return chooses;
    }
    bool begin() override { return beginSucceeds; }
    PrintFontMetrics metrics(const PrintFont& font) override {
        return {font.points / 2, font.points, font.points / 4};
    }
    double textWidth(const PrintFont& font, const std::string& text) override {
        return font.points / 2 * static_cast<double>(text.size());
    }
    double pageWidth() override { return width; }
    double pageHeight() override { return height; }
    bool newPage() override {
        if (!newPageSucceeds) return false;
        ++page;
        return true;
    }
    void drawText(double x, double baseline, const PrintFont& font,
                  const std::string& text) override {
        drawn.push_back({page, x, baseline, font, text});
    }
    bool end() override {
        ++ends;
        return endSucceeds;
    }
    void abort() override { ++aborts; }
    std::string lastError() const override { return error; }

    struct Drawn {
        int page;
        double x, baseline;
        PrintFont font;
        std::string text;
    };
    std::vector<Drawn> drawn;
    bool chooses = true, beginSucceeds = true, newPageSucceeds = true, endSucceeds = true;
    std::string error;
    double width = 600, height = 800;
    int page = 0, dialogs = 0, ends = 0, aborts = 0;
    std::string documentName;
};

class FakeWindowHost final : public WindowHost {
  public:
    void showSettingsDialog() override { ++settingsShown; }
    void closeSettingsDialog() override { ++settingsClosed; }
    void closeMainWindow() override { ++closeRequests; }
    void endProgramNow() override { ++endRequests; }
    int settingsShown = 0, settingsClosed = 0, closeRequests = 0, endRequests = 0;
};

// The whole fake platform, a temporary home for the settings file and the KT folder, and the
// program state wired to them.
struct FakeWorld {
    FakeWorld();

    // Writes a file below the temporary folder and returns its path.
    std::string write(const std::string& relativePath, const std::string& bytes) const;
    std::string read(const std::string& path) const;
    std::string path(const std::string& relativePath) const;
    // Copies the shipped KT folder into "kt/".
    void installShippedKtFolder() const;
    // Makes "kt/" the program's KT folder, its data.loc naming "data/" as the samples' folder.
    void useKtFolder();

    QTemporaryDir root;
    FakeMessageBoxes messages;
    FakeFileDialogs dialogs;
    FakeHelpViewer help;
    FakeWaiter waiter;
    FakeOsFacts os;
    FakeFonts fonts;
    FakeAudioDevice audio;
    FakeWindowHost windows;
    FakePrinter printer;
    std::unique_ptr<Quenlith> q;
};

// Makes `bytes` the active US English dictionary (kt/USAEngli.qnd, linking vowel I, "ing" IN)
// and loads it as LoadDictionary would, without asking. False when the bytes do not read.
bool loadEnglishDictionary(FakeWorld& world, const std::string& bytes);

} // namespace quenlith::testing
