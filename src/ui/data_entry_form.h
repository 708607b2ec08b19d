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
    Text1,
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

struct DataEntryForm {
    std::string caption = "Quenlith - Untitled";

    TextBox WordNumber;
    Label outof;
    ComboBox Gloss{{}, {}, -1, true, true, "MS Sans Serif"};
    ComboBox Target{{}, {}, -1, true, true, "SILDoulosIPA"};
    ComboBox Transcription{{}, {}, -1, true, true, "SILDoulosIPA"};
    ComboBox code{{}, {}, -1, true, true, "MS Sans Serif"};
    ComboBox remarkfield{{}, {}, -1, true, true, "MS Sans Serif"};
    TextBox Text1{{}, false, true};

    Button dictionary{{}, true, false};
    Button transtotarget, targettotrans;
    Button hideit{{}, false, true};
    Button top, uparrow, downarrow, bottom;
    Button previous{{}, false, true}, play{{}, false, true}, StopWav{{}, false, true};
    Button Review{{}, false, true}, Advance{{}, false, true};
    Button deleteword, insertword, addword;

    Label LabWordList{"Word List", false, true};
    Label Label6{{}, false, true};
    Label AudioFile{"Audio File", false, true};
    Label ElapsedTime;
    Label LabAudioFile;
    Label pctdone{"             25%             50%             75%             100%", false,
                  false};

    bool progressBarVisible = false;
    int progressBarWidth = 0; // pixels of the 230-pixel bar

    MenuItem CloseAudioFile;

    Control focus = Control::None;
    bool busy = false; // the hourglass pointer
};

} // namespace quenlith
