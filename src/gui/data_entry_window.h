#pragma once

#include "app/data_entry_form.h"
#include "app/entry/entry_controller.h"
#include "app/entry/entry_effects.h"
#include "app/platform.h"
#include "gui/command_runner.h"
#include "kt/field_text.h"

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class QAction;
class QKeyEvent;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace quenlith {

struct Quenlith;
struct ComboBox;
struct HeldKey;
class AnalysisWindow;
class CompareWindow;
class SampleTableWindow;
class SettingsDialog;
class SymbolsKeyWindows;
class SymbolsListWindow;
class QtWaiter;
class WaveformStrip;
class WorkGuard;
struct CommandRow;

// The main window. It forwards what the user does to the handlers and mirrors the state they
// leave in the form; it decides nothing itself.
class FormScroller;

class DataEntryWindow final : public QMainWindow, public WindowHost {
    Q_OBJECT
  public:
    // `waiter` is the Qt waiter the logic waits with (the platform's): the window holds the
    // keys typed during its waits and starts no command while it waits.
    DataEntryWindow(Quenlith& q, QtWaiter& waiter, QWidget* parent = nullptr);
    // A window whose logic waits without Qt (the tests' immediate waiter) has a Qt waiter of
    // its own, which never waits.
    explicit DataEntryWindow(Quenlith& q, QWidget* parent = nullptr);
    ~DataEntryWindow() override;

    // Runs the load sequence once, the first time the window is shown.
    void load(const std::string& commandLine);
    // Brings every widget in line with the form.
    void mirror();
    // Brings the parts a handler changed in line with the form, and gives the focus it moved.
    void mirror(const Effects& effects);

    // Runs a handler of the logic from outside the window (the audio device's reports).
    void runHandler(const std::function<void()>& handler);

    void showSettingsDialog() override;
    void closeSettingsDialog() override;
    void closeMainWindow() override;
    void endProgramNow() override;

    // The windows the command table opens from the main window.
    void toggleSymbolsKey();
    void showSymbolsList();
    // View > Read Symbols by Name.
    void toggleReadSymbolNames();
    void showAnalysis();
    void compareTranscriptions();
    void showSampleTable();
    // View > Zoom In, Zoom Out and Actual Size: the form and the window to the new zoom.
    void zoomBy(int step);
    void showAbout();
    void proposeSegments();
    void refineSegments();
    void draftTranscriptions();

    // Whether a command is running (it may wait in a dialog of its own).
    bool commandRunning() const { return running_ > 0; }
    // The program is ending on the system's request: the window closes without questions.
    void endWithoutQuestions() { closing_ = true; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // What every constructor does once the waiter is known.
    void build();
    void buildControls();
    // Colours of the form's own that follow the palette.
    void applyThemeColours();
    // The menus, the picture buttons' connections and their enabling, from the command table.
    void buildCommands();
    void runCommand(const CommandRow& row, bool fromButton);
    void enableCommands();
    // Scales every control of the form, its place and its font, to the zoom of the
    // preferences, and sizes the window to show the whole form as far as the screen allows.
    void applyZoom();
    void scaleForm(int percent);
    // The user resized the window: the zoom becomes the one at which the form fills `room`.
    void followWindowSize(QSize room);
    void fillRecentMenu();
    void mirrorCombo(QComboBox* box, const ComboBox& state, bool phonetic);
    void takeGlossEdit(const QString& text);
    void takePhoneticEdit(QComboBox* box, ComboBox& state, const QString& text);
    // Edits of the fields that the sample file could not keep are refused with a message.
    void takeTextEdit(QComboBox* box, ComboBox& state, EntryField field, const QString& text);
    bool refuseUnstorablePhonetic(QComboBox* box, const ComboBox& state, const std::string& codes);
    void wireHandlers();
    // Runs a handler of the logic, then mirrors what it left (the parts named by the Effects
    // it returns, or the whole window); false when it was refused because another command
    // waits.
    template <class F> bool run(F&& handler);
    // The same, for the windows that run commands of their own (settings, strip, segments).
    RunCommand commandRunner();
    // Copies the carets and selections of the fields into the form.
    void takeCarets();
    Control controlOf(QObject* watched) const;
    // The keys held while a command waited, handed on in the order typed once it has ended.
    void handOnHeldKeys();
    void replayKey(const HeldKey& key);
    bool fieldKey(Control control, QKeyEvent* event);
    // The recording linked to the words: the waveform strip under the form.
    void buildSegmentControls();
    void mirrorSegments();

    DataEntryWindow(Quenlith& q, std::unique_ptr<QtWaiter> ownWaiter, QWidget* parent);

    Quenlith& q_;
    std::unique_ptr<QtWaiter> ownWaiter_;
    QtWaiter& waiter_;
    EntryController entry_{q_};
    WorkGuard* workGuard_ = nullptr;
    // The other windows, made when first asked for; Qt owns them as this window's children.
    QPointer<AnalysisWindow> analysis_;
    QPointer<CompareWindow> compare_;
    bool loaded_ = false;
    bool closing_ = false;
    bool busyShown_ = false;
    // Raised while the window brings itself in line with the state: the focus events it
    // causes are not the user's moves.
    bool updatingView_ = false;
    bool deliveringFocus_ = false;
    int running_ = 0;
    bool handingOn_ = false;
    std::vector<std::function<void()>> deferredReports_;
    // Boxes whose list has just closed: only a row chosen there is a pick.
    std::set<QComboBox*> closedLists_;
    Control focusedControl_ = Control::None;
    Control lastFocus_ = Control::None;

    QLineEdit* wordNumber_ = nullptr;
    QLabel* wordCount_ = nullptr;
    QComboBox* gloss_ = nullptr;
    QComboBox* target_ = nullptr;
    QComboBox* transcription_ = nullptr;
    QComboBox* code_ = nullptr;
    QComboBox* remark_ = nullptr;
    QLineEdit* timeBox_ = nullptr;
    QFrame* progressBar_ = nullptr;
    // The message line: refusals said without a box.
    QLabel* notice_ = nullptr;
    int noticeShown_ = 0;
    std::map<std::string, QPushButton*> buttons_;
    std::map<std::string, QLabel*> labels_;
    std::map<std::string, QAction*> commands_;
    QPointer<SettingsDialog> settings_;
    QPointer<SymbolsKeyWindows> symbolsKey_;
    QPointer<SymbolsListWindow> symbolsList_;
    QWidget* stripPanel_ = nullptr;
    WaveformStrip* strip_ = nullptr;
    FormScroller* formScroller_ = nullptr;
    QPointer<SampleTableWindow> sampleTable_;
    QMenu* recentMenu_ = nullptr;

    // The form's controls at 100%, as laid out.
    struct BasePlace {
        QWidget* widget;
        QRect geometry;
        double points;
        QSize iconSize;
    };
    std::vector<BasePlace> basePlaces_;
    QSize baseClientSize_;
    int appliedZoom_ = 100;
    bool refitWindow_ = false;
    double scale_ = 1.0;
};

} // namespace quenlith
