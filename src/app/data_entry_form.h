#pragma once

#include <string>
#include <vector>

namespace quenlith {

// The main window's controls as plain data. Handlers change it; the Qt window mirrors it.
// Texts are bytes: Windows-1252 for orthographic fields, phonetic codes for Target and
// Transcription.

enum class Control {
    None,
    WordNumber,
    Gloss,
    Target,
    Transcription,
    Code,
    Remark,
    TimeBox, // where a time of the recording is typed
    MainWindow,
};

struct TextBox {
    std::string text;
    int caret = 0;
    bool visible = true;
    bool enabled = true;
};

struct ComboBox {
    std::string text;
    // Caret and selection in the edit part, in characters (one per byte). The window copies
    // them in before a handler runs and back after it.
    int caret = 0;
    int selectionStart = 0;
    int selectionLength = 0;
    std::vector<std::string> rows;
    int selectedRow = -1;
    bool visible = true;
    bool enabled = true;
    std::string fontName; // as named in the settings file
};

struct Label {
    std::string caption;
    bool visible = true;
    bool enabled = true;
};

struct Button {
    std::string caption;
    bool visible = true;
    bool enabled = true;
};

struct MenuItem {
    bool visible = true;
    bool enabled = true;
};

template <class C> C withFont(const char* fontName) {
    C control;
    control.fontName = fontName;
    return control;
}
template <class C> C hidden(const char* caption = "") {
    C control;
    control.visible = false;
    if constexpr (requires { control.caption; }) control.caption = caption;
    return control;
}
template <class C> C disabled(const char* caption = "", bool visible = true) {
    C control;
    control.enabled = false;
    control.visible = visible;
    if constexpr (requires { control.caption; }) control.caption = caption;
    return control;
}

// Each member is named for what it shows. The widgets keep the window's own object names
// ("WordNumber", "outof", "Gloss", "remarkfield", "hideit", "StopWav", "LabWordList",
// "LabAudioFile", "ElapsedTime", "pctdone", ...): tests, the accessibility table and screen
// readers find them by those, and the command ids are the buttons' names.
struct DataEntryForm {
    // The window's title, in UTF-8 like the message line: a sample's name may hold any letter.
    std::string caption = "Quenlith - Untitled";

    TextBox wordNumber;
    Label wordCount;
    ComboBox gloss = withFont<ComboBox>("MS Sans Serif");
    ComboBox target = withFont<ComboBox>("SILDoulosIPA");
    ComboBox transcription = withFont<ComboBox>("SILDoulosIPA");
    ComboBox code = withFont<ComboBox>("MS Sans Serif");
    ComboBox remark = withFont<ComboBox>("MS Sans Serif");
    TextBox timeBox = hidden<TextBox>(); // the window's "Text1"

    Button dictionary = disabled<Button>();
    Button copyToTarget, copyToTranscription;
    Button hideTranscription = hidden<Button>();
    Button top, upArrow, downArrow, bottom;
    Button previous = hidden<Button>(), play = hidden<Button>(), stop = hidden<Button>();
    Button review = hidden<Button>(), advance = hidden<Button>();
    Button deleteWord, insertWord, addWord;

    Label wordListHeading = hidden<Label>("Word List");
    Label wordListName = hidden<Label>(); // the window's "Label6"
    Label audioFileHeading = hidden<Label>("Audio File");
    Label playbackTime;
    Label audioFileName;
    Label progressScale =
        disabled<Label>("             25%             50%             75%             100%", false);

    bool progressBarVisible = false;
    int progressBarWidth = 0; // pixels of the 230-pixel bar

    MenuItem closeAudioFileItem;
    MenuItem draftTranscriptionsItem = disabled<MenuItem>();

    // The message line under the form: why a key or an edit was refused, said without taking
    // the keyboard, in UTF-8 as messages are. The count grows with each notice, so one said
    // again is announced again.
    std::string notice;
    int noticeCount = 0;

    Control focus = Control::None;
    bool busy = false; // the hourglass pointer
    // What a command reports on the status line ("Saved kim.qen"), in UTF-8 as messages are;
    // the window shows it for a while and empties it.
    std::string status;
};

} // namespace quenlith
