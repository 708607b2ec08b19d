#pragma once

#include "kt/printout.h"

#include <gsl/pointers>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quenlith {

// The facilities of the desktop that the logic needs. Each has a Qt implementation under
// gui/ (qt_*.h) and a fake in the tests. Texts are Windows-1252 bytes, as the logic keeps them.

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageIcon { None, Question, Warning, Critical };
enum class MessageAnswer { Ok, Cancel, Yes, No };
// What the audio device is told to do: open and close the recording, play, stop, and go back
// to its start.
enum class AudioCommand { Open, Close, Play, Stop, Prev };
// Its name, for logs and tests.
const char* audioCommandName(AudioCommand command);

// The text and caption are UTF-8 (see core/message.h): the message box is the one place that
// turns them into what it shows.
struct MessageRequest {
    std::string text;    // lines joined by a single CR (0x0D)
    std::string caption; // empty: the program's title
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
    // A Help button that opens this help file at this context, when helpFile is not empty.
    std::string helpFile;
    int helpContext = 0;
};

class MessageBoxes {
  public:
    virtual ~MessageBoxes() = default;
    virtual MessageAnswer show(const MessageRequest& request) = 0;
};

struct FileDialogRequest {
    std::string title;
    std::string filter; // "QUEN Files (*.qen)|*.qen"
    std::string initialFolder;
    std::string fileName;
};

class FileDialogs {
  public:
    virtual ~FileDialogs() = default;
    // The chosen path, or empty when cancelled.
    virtual std::string openFile(const FileDialogRequest& request) = 0;
    // Asks before an existing file is replaced; empty when cancelled.
    virtual std::string saveFile(const FileDialogRequest& request) = 0;
};

class HelpViewer {
  public:
    virtual ~HelpViewer() = default;
    virtual void showContents(const std::string& helpFile) = 0;
    virtual void showContext(const std::string& helpFile, int context) = 0;
};

// Waits that keep the window responsive, and the clock.
class Waiter {
  public:
    virtual ~Waiter() = default;
    virtual void waitProcessingEvents(double seconds) = 0;
    // Calls `report` to say that the work has news; how it is shown is the caller's.
    using ProgressReport = std::function<void()>;
    // Runs `work` away from the window's thread and waits for it as waitProcessingEvents
    // waits: the window stays painted, and what the user types meanwhile is kept for
    // afterwards. `showProgress` is called on the caller's thread after `work` reported news.
    // `work` must touch nothing the window's thread uses while it runs. An exception it throws
    // comes out of this call.
    virtual void waitForWork(const std::function<void(const ProgressReport& report)>& work,
                             const std::function<void()>& showProgress) = 0;
};

// Facts about the machine and the process.
class OsFacts {
  public:
    virtual ~OsFacts() = default;
    // "Windows 2000", "Windows NT 4.0", ... on Windows; another name elsewhere.
    virtual std::string windowsVersion() = 0;
    // Today's date in the system's short date form.
    virtual std::string shortDate() = 0;
    virtual std::string currentFolder() = 0;
    virtual void setCurrentFolder(const std::string& folder) = 0;
    // Where the settings file lives on this system (empty: the Windows rule applies).
    virtual std::string settingsFilePath() = 0;
    // The defaults that replace c:\kt\ and c:\Program Files\Quenlith\ on this system; both
    // end with the folder separator.
    virtual std::string defaultKtFolder() = 0;
    virtual std::string defaultProgramFolder() = 0;
    // The KT folder shipped with the program, copied to the user's KT folder on first start.
    virtual std::string bundledKtFolder() = 0;
    // Where the user keeps samples when nothing else says so (KT's data folder on first start).
    virtual std::string defaultDataFolder() = 0;
    // The user's own copy of the shipped demo sample and its recordings; ends with the folder
    // separator.
    virtual std::string demoFolder() = 0;
    // Where the journals of unsaved work are kept (the user's own state folder); empty:
    // none are kept.
    virtual std::string recoveryFolder() { return {}; }
};

// Fonts are named as the settings file names them ("SILDoulosIPA", "MS Sans Serif"); the
// platform maps legacy names to installed fonts.
class Fonts {
  public:
    virtual ~Fonts() = default;
    virtual bool canUse(const std::string& fontName) = 0;
};

// The multimedia device that plays the recording: positions and lengths in milliseconds.
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    virtual void setFileName(const std::string& path) = 0;
    virtual void command(AudioCommand command) = 0;
    virtual void setFrom(long long ms) = 0;
    virtual long long from() const = 0;
    virtual long long position() const = 0;
    virtual long long length() const = 0;
    virtual void setUpdateInterval(int ms) = 0;
    // Set by the owner: called on every status report.
    std::function<void()> onStatusUpdate;
    // The device's last error (a file that cannot be opened or decoded), empty when none.
    virtual std::string lastError() const = 0;
};

struct PrintFontMetrics {
    double averageCharWidth = 0;
    double ascent = 0;
    double descent = 0;
};

// The printer. Places are in the printer's units, measured from the top left corner of the
// printable area. Text is bytes: phonetic codes in a phonetic font, Windows-1252 otherwise.
class Printer {
  public:
    virtual ~Printer() = default;
    // The print dialog, for the document of that name (the sample's file name, which also
    // names a PDF printed to a file); false when the user cancels it.
    virtual bool choosePrinter(const std::string& documentName) = 0;
    // Starts the document; false when the printer cannot take it (lastError says why).
    virtual bool begin() = 0;
    virtual PrintFontMetrics metrics(const PrintFont& font) = 0;
    virtual double textWidth(const PrintFont& font, const std::string& text) = 0;
    virtual double pageWidth() = 0;
    virtual double pageHeight() = 0;
    virtual bool newPage() = 0;
    virtual void drawText(double x, double baseline, const PrintFont& font,
                          const std::string& text) = 0;
    // Ends the document, so that the printer receives the job.
    virtual bool end() = 0;
    // Drops a document that failed half-way.
    virtual void abort() = 0;
    // Why the last step failed, in UTF-8 for a message.
    virtual std::string lastError() const = 0;
};

// Requests the logic makes of the windows around it.
class WindowHost {
  public:
    virtual ~WindowHost() = default;
    // The settings dialog (the Settings command runs the logic first, then this shows it).
    virtual void showSettingsDialog() = 0;
    // Closes the settings dialog without applying it, when it is open.
    virtual void closeSettingsDialog() = 0;
    // Closes the main window; its closing sequence runs.
    virtual void closeMainWindow() = 0;
    // Ends the program at once, without the closing sequence.
    virtual void endProgramNow() = 0;
};

// Every facility is there: a Quenlith without a desktop gets the headless ones
// (app/headless_platform.h).
struct Platform {
    gsl::not_null<MessageBoxes*> messages;
    gsl::not_null<FileDialogs*> fileDialogs;
    gsl::not_null<HelpViewer*> help;
    gsl::not_null<Waiter*> waiter;
    gsl::not_null<OsFacts*> os;
    gsl::not_null<Fonts*> fonts;
    gsl::not_null<AudioDevice*> audio;
    gsl::not_null<WindowHost*> windows;
    gsl::not_null<Printer*> printer;
};

} // namespace quenlith
