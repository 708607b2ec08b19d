/*
 * Sets what assistive technology reads of each window. A Qt accessibility factory is registered
 * once; it gives a widget the role stored in a dynamic property, or wraps an editable combo box so
 * that it is read by its name. makeAccessible then walks the tables below, keyed by the window's
 * object name, and sets roles first, then names, descriptions and label buddies. Event filters
 * parented to each window close some windows on Escape and hand the keyboard back to the owner
 * when a secondary window hides. KeyboardHome, found by its object name, puts the focus back in
 * the main window, and FocusReturn restores the focus its constructor saw once it is destroyed.
 */
#include "gui/accessible_names.h"

#include "app/quenlith.h"
#include "app/settings/preferences.h"
#include "gui/qt_keys.h"
#include "phonetic/ipa_map.h"
#include "phonetic/symbol_names.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <cstring>

namespace quenlith {

namespace {

// Dynamic property holding a QAccessible::Role as an int: setAccessibleRole writes it and
// accessibleFactory reads it back.
constexpr const char* kRoleProperty = "quenlithAccessibleRole";

// An editable combo box read by its name ("Target") with its text as the value: on Linux Qt
// reads such a box by its text, so that two fields holding the same word sound the same.
class NamedComboBox final : public QAccessibleWidget {
  public:
    explicit NamedComboBox(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    // Value is always the edit text. Name falls back to that text only when no accessible name was
    // set, so a box missing from kNames still reads as something.
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return value();
        const QString text = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && text.isEmpty()) return value();
        return text;
    }
    // Expanded follows whether the popup view is visible; expandable is always set so a reader
    // offers to open the box.
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = box()->isEditable();
        s.expandable = true;
        s.expanded = box()->view()->isVisible();
        return s;
    }
    // Qt's show-menu action is added to the base actions so that doAction can open the popup when
    // a reader asks.
    QStringList actionNames() const override {
        return QAccessibleWidget::actionNames() << showMenuAction();
    }
    void doAction(const QString& action) override {
        if (action == showMenuAction())
            box()->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }

  private:
    // object() is the QComboBox given to the constructor, which is why the static cast holds.
    QComboBox* box() const { return static_cast<QComboBox*>(object()); }
    // With a line edit this is the typed text, which can differ from the current item's text;
    // without one it is the current item's text.
    QString value() const {
        return box()->lineEdit() ? box()->lineEdit()->text() : box()->currentText();
    }
};

// Qt asks the factory for an interface; a null return leaves the object to Qt's own factories. A
// role set through kRoleProperty wins over the combo box rule, so an editable box that has been
// given a role becomes a plain QAccessibleWidget.
QAccessibleInterface* accessibleFactory(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return nullptr;
    const QVariant role = widget->property(kRoleProperty);
    // The QVariant is invalid when the property was never set on this widget.
    if (role.isValid())
        return new QAccessibleWidget(widget, static_cast<QAccessible::Role>(role.toInt()));
    if (className == QLatin1String("QComboBox")) {
        auto* box = static_cast<QComboBox*>(widget);
        // A non-editable box falls through to Qt's own interface.
        if (box->isEditable()) return new NamedComboBox(box);
    }
    return nullptr;
}

// The function-local static runs the lambda on the first call only, so every later call from
// makeAccessible or setAccessibleRole leaves the single registration alone.
void installFactory() {
    static const bool installed = [] {
        QAccessible::installFactory(accessibleFactory);
        return true;
    }();
    (void)installed;
}

// One row of kNames. The window and control object names must match exactly; name becomes the
// accessible name.
struct ControlName {
    const char* window;
    const char* control;
    const char* name;
    const char* description = nullptr; // the tooltip, when there is one, says more
};

// The controls whose caption says nothing (a picture, "...") or is not theirs (a field's text).
const ControlName kNames[] = {
    {"DataEntry", "WordNumber", "Word number"},
    {"DataEntry", "Gloss", "Gloss", "the orthographic transcription of the word"},
    {"DataEntry", "Target", "Target", "the presumed phonological target of the speaker"},
    {"DataEntry", "Transcription", "Transcription", "the speaker's phonetic production"},
    {"DataEntry", "code", "Code", "a code that identifies some special property of the word"},
    {"DataEntry", "remarkfield", "Remark",
     "additional information you want to record about the word or how it was produced"},
    {"DataEntry", "dictionary", "Find Target in dictionary"},
    {"DataEntry", "transtotarget", "Copy Transcription to Target"},
    {"DataEntry", "targettotrans", "Copy Target to Transcription"},
    {"DataEntry", "hideit", "Hide Transcription"},
    {"DataEntry", "top", "Top of list"},
    {"DataEntry", "uparrow", "Previous word"},
    {"DataEntry", "downarrow", "Next word"},
    {"DataEntry", "bottom", "Bottom of list"},
    {"DataEntry", "Text1", "Go to time", "a time in the recording, in seconds"},
    {"DataEntry", "previous", "Beginning of file"},
    {"DataEntry", "play", "Play"},
    {"DataEntry", "StopWav", "Stop"},
    {"DataEntry", "Review", "Review"},
    {"DataEntry", "Advance", "Advance"},
    {"DataEntry", "deleteword", "Delete word"},
    {"DataEntry", "insertword", "Insert word"},
    {"DataEntry", "addword", "Add word"},
    {"DataEntry", "ProgressBar", "Dictionary progress"},
    {"DataEntry", "waveform", "Waveform"},
    {"DataEntry", "waveformScroll", "Part of the recording on show"},
    {"SampleTableWindow", "SampleSearch", "Find"},
    {"SampleTableWindow", "SampleTable", "Words of the sample"},
    {"AnalysisWindow", "leaveOutCodes", "Leave out words coded"},
    {"AnalysisWindow", "summary", "Measures"},
    {"AnalysisWindow", "details", "Error patterns and words behind a measure"},
    {"AnalysisWindow", "patterns", "List of error patterns"},
    {"AnalysisWindow", "measureWords", "List of words behind a measure"},
    {"AnalysisWindow", "consonantChart", "Consonant chart"},
    {"AnalysisWindow", "positionAccuracy", "Consonants by word position"},
    {"CompareWindow", "agreementFigures", "Agreement figures"},
    {"CompareWindow", "disagreements", "Words that disagree"},
    {"CompareWindow", "thirdTranscription", "Third transcription"},
    {"CompareWindow", "notCompared", "Words not compared"},
    {"frmSettings", "KTDir", "Location of KT"},
    {"frmSettings", "QuenlithDir", "Location of Quenlith"},
    {"frmSettings", "DicName", "Phonetic Dictionary"},
    {"frmSettings", "Check1", "Automatic dictionary search"},
    {"frmSettings", "OrthographicFont", "Orthographic Font"},
    {"frmSettings", "PhoneticFont", "Phonetic Font"},
    {"frmSettings", "Time", "Time increment for audio file advance and review, in seconds"},
    {"PhonSym", "magnify", "Increase size of key"},
    {"PhonSym", "Picture1", "Symbols key chart"},
    {"PhonSymLarge", "magnify", "Reduce size of key"},
    {"PhonSymLarge", "Picture1", "Symbols key chart"},
};

// Ties a label to the field it names, both by object name within one window. makeAccessible makes
// the field the label's buddy, so the label's mnemonic moves the focus to the field and the two
// are linked for assistive technology.
struct LabelOf {
    const char* window;
    const char* label;
    const char* field;
};
const LabelOf kLabels[] = {
    {"DataEntry", "Label1", "Gloss"},
    {"DataEntry", "Label2", "Target"},
    {"DataEntry", "Label3", "Transcription"},
    {"DataEntry", "Label4", "code"},
    {"DataEntry", "Label5", "remarkfield"},
    {"frmSettings", "Label1", "KTDir"},
    {"frmSettings", "Label2", "QuenlithDir"},
    {"frmSettings", "Label3", "DicName"},
    {"frmSettings", "Label6", "OrthographicFont"},
    {"frmSettings", "Label7", "PhoneticFont"},
    {"frmSettings", "Label4", "Time"},
};

struct RoleOf {
    const char* window;
    const char* control;
    QAccessible::Role role;
};
// Controls given a role by name in place of their class's role; makeAccessible applies these
// before any name is set.
const RoleOf kRoles[] = {
    {"DataEntry", "ProgressBar", QAccessible::ProgressBar},
    {"PhonSym", "Picture1", QAccessible::Chart},
    {"PhonSymLarge", "Picture1", QAccessible::Chart},
};

// Windows that Escape closes, as it does a dialog. (The analysis window closes itself.)
const char* const kClosedByEscape[] = {"SampleTableWindow", "PhonSym", "PhonSymLarge",
                                       "SymbolsList"};

// Escape that no control of the window took closes it, as it does a dialog.
class EscapeCloses final : public QObject {
  public:
    // Parented to the window, so the filter is destroyed with it.
    explicit EscapeCloses(QWidget* window) : QObject(window), window_(window) {}

  protected:
    // Qt passes a key event that a child did not accept up to its parent, so a press reaches the
    // window only when no control took it. An Escape with any modifier is left alone. Returning
    // true ends the event's handling once the window is closed.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_ || event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier) return false;
        window_->close();
        return true;
    }

  private:
    QWidget* window_;
};

// The keyboard back in the main window's field whenever the window is active again: after a
// secondary window or a dialog closes, the window manager may activate the main window with
// no widget of it holding the focus, and typing would go nowhere.
class KeyboardHome final : public QObject {
  public:
    // The object name lets HandBackOnHide find this object among the window's direct children. The
    // focusChanged handler records the last widget of this window, other than the menu bar, that
    // took the focus. last_ is a QPointer, so it becomes null if that widget is deleted.
    explicit KeyboardHome(QWidget* window) : QObject(window), window_(window) {
        setObjectName(QStringLiteral("keyboardHome"));
        window->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (now && now->window() == window_ && !qobject_cast<QMenuBar*>(now)) last_ = now;
        });
    }
    // Acts only while the window is shown and active, no popup is open, and the focus is either
    // outside this window or on its menu bar. The target is the recorded widget, or the window's
    // own focusWidget when none is left; a hidden or disabled target is skipped.
    void giveBack() {
        if (!window_->isVisible() || !window_->isActiveWindow()) return;
        if (QApplication::activePopupWidget()) return;
        // A menu chosen by Alt from another window leaves the menu bar holding the focus.
        const QWidget* focus = QApplication::focusWidget();
        if (focus && focus->window() == window_ && !qobject_cast<const QMenuBar*>(focus)) return;
        QWidget* field = last_ ? last_.data() : window_->focusWidget();
        if (field && field->isVisible() && field->isEnabled())
            field->setFocus(Qt::ActiveWindowFocusReason);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A zero-delay timer lets the activation finish before the focus is checked. The timer's
        // context is this object, so the call is dropped if the object is gone.
        if (watched == window_ && event->type() == QEvent::WindowActivate)
            QTimer::singleShot(0, this, &KeyboardHome::giveBack);
        // Always false, so the window still handles its own activation.
        return false;
    }

  private:
    QWidget* window_;
    QPointer<QWidget> last_;
};

// A secondary window that closes hands the keyboard back to its owner.
class HandBackOnHide final : public QObject {
  public:
    explicit HandBackOnHide(QWidget* window) : QObject(window), window_(window) {}

  protected:
    // Only Hide events of a window that has a parent are handled. The owner is the top-level
    // window above that parent, and only an owner with a KeyboardHome is helped. The 100 ms delay
    // gives the window manager time to activate the owner, and giveBack itself checks that it did.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_ || event->type() != QEvent::Hide || !window_->parentWidget())
            return false;
        QWidget* owner = window_->parentWidget()->window();
        if (auto* home = owner->findChild<KeyboardHome*>(QStringLiteral("keyboardHome"),
                                                         Qt::FindDirectChildrenOnly))
            QTimer::singleShot(100, home, &KeyboardHome::giveBack);
        // The hide goes on as usual.
        return false;
    }

  private:
    QWidget* window_;
};

// Recursive search over all descendants; returns the first widget with that object name, or null
// when there is none.
QWidget* child(QWidget* window, const char* name) {
    return window->findChild<QWidget*>(QString::fromLatin1(name));
}

// ipaFromCodes yields UTF-16, copied into a QString with its explicit length.
QString ipaText(const std::string& codes) {
    const std::u16string text = ipaFromCodes(codes);
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// The symbols key in words, for the chart that draws it.
QString symbolsKeyInWords() {
    // Each entry becomes "key: IPA, name", and entries are joined by "; " into one string. For
    // example, an entry with key K and name N reads "K: <its symbol>, N".
    QStringList rows;
    for (const SymbolsListEntry& entry : symbolsKeyList())
        rows << QStringLiteral("%1: %2, %3")
                    .arg(QString::fromStdString(entry.key), ipaText(entry.codes),
                         QString::fromStdString(entry.name));
    return rows.join(QStringLiteral("; "));
}

// Target and Transcription described by their label's tip, or symbol by symbol.
void describePhonetic(const Quenlith& q, QWidget* window) {
    // codes is a reference to the form's text, so each call describes the field's content at that
    // moment.
    struct Field {
        const char* name;
        const std::string& codes;
        const char* tip;
    };
    const Field fields[] = {
        {"Target", q.form.target.text, "the presumed phonological target of the speaker"},
        {"Transcription", q.form.transcription.text, "the speaker's phonetic production"},
    };
    for (const Field& field : fields) {
        QWidget* box = child(window, field.name);
        // A window without that field is skipped.
        if (!box) continue;
        const QString description = q.preferences.readSymbolNames
                                        ? QString::fromStdString(readBySymbolNames(field.codes))
                                        : QString::fromUtf8(field.tip);
        // Set only when the text differs, so an edit that leaves the description unchanged sends
        // no change to the reader.
        if (box->accessibleDescription() != description) box->setAccessibleDescription(description);
    }
}

} // namespace

// Installing the factory first makes sure the property is read when Qt next builds an interface
// for the widget.
void setAccessibleRole(QWidget* widget, QAccessible::Role role) {
    installFactory();
    widget->setProperty(kRoleProperty, static_cast<int>(role));
    // An interface made before (a name or a description set while a screen reader listens)
    // has its class's role: it gives way to one with this role.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(widget);
    // Deleting the cached interface makes Qt ask the factories again, this time with the new role.
    // An interface that already has the role is kept.
    if (made && made->role() != role)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void makeAccessible(QWidget* window) {
    installFactory();
    // id is the window's object name, and ours compares it with a table row's window field.
    const QByteArray id = window->objectName().toLatin1();
    auto ours = [&id](const char* name) { return id == name; };

    // Roles first: a name set before would make Qt read the control with its class's role.
    if (!qobject_cast<QDialog*>(window) && !qobject_cast<QMainWindow*>(window))
        setAccessibleRole(window, QAccessible::Window);
    // Tab widgets are read as groupings.
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>())
        setAccessibleRole(tabs, QAccessible::Grouping);
    for (const RoleOf& role : kRoles)
        if (ours(role.window))
            if (QWidget* control = child(window, role.control))
                setAccessibleRole(control, role.role);
    // Controls not found in this window are skipped, so one table can serve windows that have only
    // some of the controls.
    for (const ControlName& entry : kNames) {
        if (!ours(entry.window)) continue;
        QWidget* control = child(window, entry.control);
        if (!control) continue;
        control->setAccessibleName(QString::fromUtf8(entry.name));
        if (entry.description)
            control->setAccessibleDescription(QString::fromUtf8(entry.description));
    }
    // Both the label and the field must exist before the buddy link is made.
    for (const LabelOf& entry : kLabels) {
        if (!ours(entry.window)) continue;
        auto* label = window->findChild<QLabel*>(QString::fromLatin1(entry.label));
        if (QWidget* field = child(window, entry.field); label && field) label->setBuddy(field);
    }
    // Both sizes of the symbols key describe their picture with the key spelled out in words.
    if (ours("PhonSym") || ours("PhonSymLarge"))
        if (QWidget* chart = child(window, "Picture1"))
            chart->setAccessibleDescription(symbolsKeyInWords());

    // A button without a caption says what its tip says; the clear button of a box clears it.
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        // Buttons that already have a caption or an accessible name are left alone. An uncaptioned
        // button takes its tooltip; failing that, a button inside a line edit is named "Clear".
        if (!button->text().isEmpty() || !button->accessibleName().isEmpty()) continue;
        if (!button->toolTip().isEmpty())
            button->setAccessibleName(button->toolTip());
        else if (qobject_cast<QLineEdit*>(button->parentWidget()))
            button->setAccessibleName(QStringLiteral("Clear"));
    }
    // The text of an editable box is read by the box's name too.
    for (QComboBox* box : window->findChildren<QComboBox*>())
        if (box->lineEdit() && !box->accessibleName().isEmpty())
            box->lineEdit()->setAccessibleName(box->accessibleName());
    // Tab moves on to the next control; the arrow keys move within a table or list.
    for (QAbstractItemView* view : window->findChildren<QAbstractItemView*>())
        if (view->window() == window) view->setTabKeyNavigation(false);
    // Only windows listed in kClosedByEscape get the filter, which is owned by the window.
    for (const char* name : kClosedByEscape)
        if (ours(name)) window->installEventFilter(new EscapeCloses(window));
    // Every window with a parent, except a main window, hands the keyboard back when it hides;
    // this includes dialogs.
    if (window->parentWidget() && !qobject_cast<QMainWindow*>(window))
        window->installEventFilter(new HandBackOnHide(window));
    // A window without a title (the splash) is named by the program.
    if (window->windowTitle().isEmpty() && window->accessibleName().isEmpty())
        window->setAccessibleName(QGuiApplication::applicationDisplayName());
}

// makeAccessible runs first. KeyboardHome is then attached, and the phonetic descriptions are set
// once and again on every edit of Target or Transcription. The connection's context is the window,
// so it ends with the window; q is captured by reference and must outlive it.
void makeMainWindowAccessible(Quenlith& q, QMainWindow* window) {
    makeAccessible(window);
    new KeyboardHome(window);
    describePhonetic(q, window);
    for (const char* name : {"Target", "Transcription"})
        if (auto* box = window->findChild<QComboBox*>(QString::fromLatin1(name)))
            QObject::connect(box, &QComboBox::editTextChanged, window,
                             [&q, window] { describePhonetic(q, window); });
}

void readSymbolsByName(Quenlith& q, QWidget* window, bool on) {
    // Nothing is saved or redescribed when the setting is unchanged.
    if (q.preferences.readSymbolNames == on) return;
    q.preferences.readSymbolNames = on;
    savePreferences(q);
    describePhonetic(q, window);
}

// Only F4 with no modifier counts. keyDownFrom turns the event into the program's key code, which
// is compared with the four configured audio keys; a match means F4 belongs to the audio and the
// list stays shut.
bool opensFieldList(const QKeyEvent& event, const Configuration& config) {
    if (event.key() != Qt::Key_F4 || event.modifiers() != Qt::NoModifier) return false;
    const int code = keyDownFrom(event).keyCode;
    for (const int taken : {config.playKey, config.stopKey, config.reviewKey, config.advanceKey})
        if (code == taken) return false;
    return true;
}

// Records the focus widget at construction; the QPointer becomes null if that widget is deleted.
FocusReturn::FocusReturn() : field_(QApplication::focusWidget()) {}

// Does nothing if the saved widget was deleted, hidden or disabled. Its window is activated only
// when no window is active or it is already the active one, so another window the user has moved
// to keeps its activation. The focus is set only if the widget does not already have it.
FocusReturn::~FocusReturn() {
    if (!field_ || !field_->isVisible() || !field_->isEnabled()) return;
    QWidget* window = field_->window();
    if (!QApplication::activeWindow() || QApplication::activeWindow() == window)
        window->activateWindow();
    if (QApplication::focusWidget() != field_) field_->setFocus(Qt::OtherFocusReason);
}

} // namespace quenlith
