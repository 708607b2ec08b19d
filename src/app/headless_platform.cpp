/*
 * Supplies the facilities of a Quenlith that runs without a desktop. Each class implements one
 * platform interface by doing nothing, declining, or returning an empty or zero value, and
 * headlessPlatform bundles one instance of each into a Platform. Only a few answers carry
 * information: the declining message answers, the date and current folder taken from the process,
 * and a printer error text. The instances are function-local statics, so every call returns
 * pointers to the same objects.
 */
#include "app/headless_platform.h"

#include <ctime>
#include <filesystem>
#include <system_error>

namespace quenlith {

namespace {

class DecliningMessageBoxes final : public MessageBoxes {
  public:
    // Picks the answer that declines: Cancel where it is offered, No to a plain question, and Ok
    // to a notice.
    MessageAnswer show(const MessageRequest& request) override {
        switch (request.buttons) {
        case MessageButtons::Ok:
            return MessageAnswer::Ok;
        case MessageButtons::OkCancel:
        case MessageButtons::YesNoCancel:
            return MessageAnswer::Cancel;
        case MessageButtons::YesNo:
            return MessageAnswer::No;
        }
        // Reached only for a value outside the enumerators.
        return MessageAnswer::Cancel;
    }
};

class CancelledFileDialogs final : public FileDialogs {
  public:
    // Under the FileDialogs contract, an empty path is the cancelled result.
    std::string openFile(const FileDialogRequest&) override { return {}; }
    std::string saveFile(const FileDialogRequest&) override { return {}; }
};

class NoHelpViewer final : public HelpViewer {
  public:
    void showContents(const std::string&) override {}
    void showContext(const std::string&, int) override {}
};

class ImmediateWaiter final : public Waiter {
  public:
    void waitProcessingEvents(double) override {}
    // work receives showProgress itself as its report function, so each report shows progress at
    // once on the same thread. Any exception that work throws passes straight out of this call.
    void waitForWork(const std::function<void(const ProgressReport& report)>& work,
                     const std::function<void()>& showProgress) override {
        work(showProgress);
    }
};

class ProcessOsFacts final : public OsFacts {
  public:
    std::string windowsVersion() override { return "Linux"; }
    std::string shortDate() override {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        char text[32] = {};
        // localtime_r is the POSIX form. A failed conversion or a failed strftime gives an empty
        // date rather than a partial one; otherwise the date is month, day and four-digit year,
        // separated by slashes.
        if (localtime_r(&now, &local) == nullptr ||
            std::strftime(text, sizeof text, "%m/%d/%Y", &local) == 0)
            return {};
        return text;
    }
    std::string currentFolder() override {
        std::error_code error;
        const std::filesystem::path here = std::filesystem::current_path(error);
        // An error from current_path yields an empty folder instead of an exception.
        return error ? std::string() : here.string();
    }
    void setCurrentFolder(const std::string&) override {}
    // The empty paths below mean there is no settings path, no default folders and no demo.
    // recoveryFolder is left to the base, which returns empty, so no journals are kept.
    std::string settingsFilePath() override { return {}; }
    std::string defaultKtFolder() override { return {}; }
    std::string defaultProgramFolder() override { return {}; }
    std::string bundledKtFolder() override { return {}; }
    std::string defaultDataFolder() override { return {}; }
    std::string demoFolder() override { return {}; }
};

class NoFonts final : public Fonts {
  public:
    bool canUse(const std::string&) override { return false; }
};

class SilentAudioDevice final : public AudioDevice {
  public:
    void setFileName(const std::string&) override {}
    void command(AudioCommand) override {}
    void setFrom(long long) override {}
    long long from() const override { return 0; }
    long long position() const override { return 0; }
    long long length() const override { return 0; }
    void setUpdateInterval(int) override {}
    std::string lastError() const override { return {}; }
};

class NoWindows final : public WindowHost {
  public:
    void showSettingsDialog() override {}
    void closeSettingsDialog() override {}
    void closeMainWindow() override {}
    void endProgramNow() override {}
};

class NoPrinter final : public Printer {
  public:
    // Refusing the print dialog makes printing stop as though the user had cancelled.
    bool choosePrinter(const std::string&) override { return false; }
    bool begin() override { return false; }
    PrintFontMetrics metrics(const PrintFont&) override { return {}; }
    double textWidth(const PrintFont&, const std::string&) override { return 0; }
    double pageWidth() override { return 0; }
    double pageHeight() override { return 0; }
    bool newPage() override { return false; }
    void drawText(double, double, const PrintFont&, const std::string&) override {}
    bool end() override { return false; }
    void abort() override {}
    std::string lastError() const override { return "there is no printer in a batch run"; }
};

} // namespace

Platform headlessPlatform() {
    // Constructed on the first call and kept for the life of the program; every Platform returned
    // shares them.
    static DecliningMessageBoxes messages;
    static CancelledFileDialogs fileDialogs;
    static NoHelpViewer help;
    static ImmediateWaiter waiter;
    static ProcessOsFacts os;
    static NoFonts fonts;
    static SilentAudioDevice audio;
    static NoWindows windows;
    static NoPrinter printer;
    return {.messages = &messages,
            .fileDialogs = &fileDialogs,
            .help = &help,
            .waiter = &waiter,
            .os = &os,
            .fonts = &fonts,
            .audio = &audio,
            .windows = &windows,
            .printer = &printer};
}

} // namespace quenlith
