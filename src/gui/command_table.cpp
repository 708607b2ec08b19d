/*
 * Builds the single table of main-window commands that the window reads to make its menus, connect
 * its picture buttons and decide what is enabled, along with the title and object name of each
 * menu place. buildRows lists the rows with designated initializers, so any field a row leaves out
 * keeps CommandRow's default: no shortcut, no button, no enabling test, and the Command kind.
 * mainWindowCommands builds that list on its first call and hands out the same vector after that.
 * menuTitle and menuName turn a MenuPlace into text, and give an empty string for places that have
 * no menu of their own.
 */
#include "gui/command_table.h"

#include "app/audio/audio_review.h"
#include "app/audio/segments.h"
#include "app/audio/sound_file_decoder.h"
#include "app/dictionary/lookup.h"
#include "app/entry/entry_display.h"
#include "app/entry/word_editing.h"
#include "app/printing/printing.h"
#include "app/quenlith.h"
#include "app/sample/interchange_commands.h"
#include "app/sample/sample_commands.h"
#include "app/settings/preferences.h"
#include "app/speech/draft_commands.h"
#include "app/startup/startup.h"
#include "core/file_util.h"
#include "gui/data_entry_window.h"

namespace quenlith {

namespace {

using M = MenuPlace;

// Joins the Control modifier to a single key. For example, ctrl(Qt::Key_S) gives Ctrl+S for Save.
// On macOS, Qt's CTRL stands for the Command key, so the same rows give the usual Command
// shortcuts there.
QKeySequence ctrl(Qt::Key key) {
    return QKeySequence(Qt::CTRL | key);
}

// Menus are made in the order their rows first come, so moving a row can move a menu as well as an
// item. A row with no .menu is MenuPlace::None and lives only on its picture button. Separator
// rows still carry distinct ids (menusep1, menusep2, viewsep2 and so on), because the id becomes
// the item's object name. The same handler can sit on two rows: lookupTarget is the FindTarget
// menu item and also the separate dictionary button row, which has an enabling test of its own.
std::vector<CommandRow> buildRows() {
    // Where a row lists two shortcuts, both are active but the menu shows only the first. ZoomIn,
    // for instance, shows the platform's zoom key while Ctrl+= also works. A row with .window
    // opens something in DataEntryWindow directly. A row with .logic goes through the window's
    // command runner, so it can be refused while another command waits.
    return {
        // File
        {.id = "New", .menu = M::File, .caption = "&New", .logic = newCommand},
        {.id = "NewSecondTranscription",
         .menu = M::File,
         .caption = "New Second Trans&cription...",
         .logic = newSecondTranscriptionCommand},
        {.id = "SelectDataFile",
         .menu = M::File,
         .caption = "Open &QUEN File",
         .shortcuts = {ctrl(Qt::Key_O)},
         .logic = openSampleCommand},
        {.id = "WordList",
         .menu = M::File,
         .caption = "Open W&ord List File",
         .logic = wordListCommand},
        {.id = "TargetsFile",
         .menu = M::File,
         .caption = "Open &Targets File",
         .logic = targetsFileCommand},
        {.id = "Recent", .menu = M::File, .caption = "&Recent", .kind = RowKind::RecentFiles},
        {.id = "SelectAudioFile",
         .menu = M::File,
         .caption = "Open Au&dio File",
         .logic = openAudioFile},
        // Kept in its place while there is nothing to close, so that the items below it never
        // move under the mouse.
        {.id = "CloseAudioFile",
         .menu = M::File,
         .caption = "C&lose Audio File",
         .logic = closeAudioFile,
         .enabledWhen =
             [](const DataEntryForm& f) {
                 // The item is enabled only when the form shows both the close item and the review
                 // panel. The row itself is never removed, so the separator and Save below it keep
                 // their places.
                 return f.closeAudioFileItem.visible && f.review.visible;
             }},
        {.id = "menusep1", .menu = M::File, .kind = RowKind::Separator},
        {.id = "SaveFile",
         .menu = M::File,
         .caption = "&Save",
         .shortcuts = {ctrl(Qt::Key_S)},
         .logic = saveCommand},
        {.id = "SaveAs", .menu = M::File, .caption = "Save &As", .logic = saveAsCommand},
        // Beside Save As: the sample out to the annotation tools, and segments back from Praat.
        {.id = "ExportSample", .menu = M::File, .caption = "&Export...", .logic = exportCommand},
        {.id = "ImportSegments",
         .menu = M::File,
         .caption = "&Import Segments from TextGrid...",
         .logic = importSegmentsCommand},
        {.id = "CompareTranscriptions",
         .menu = M::File,
         .caption = "Co&mpare Transcriptions...",
         .window = [](DataEntryWindow& w) { w.compareTranscriptions(); }},
        {.id = "menusep2", .menu = M::File, .kind = RowKind::Separator},
        {.id = "PrintFile", .menu = M::File, .caption = "&Print", .logic = printFile},
        {.id = "menusep3", .menu = M::File, .kind = RowKind::Separator},
        // Ctrl+X is Cut in the fields, so Exit takes the desktop's quit key.
        {.id = "Exit",
         .menu = M::File,
         .caption = "E&xit",
         .shortcuts = {ctrl(Qt::Key_Q)},
         .window = [](DataEntryWindow& w) { w.close(); }},

        {.id = "SymbolsKey",
         .menu = M::Bar,
         .caption = "Symbols &Key",
         .window = [](DataEntryWindow& w) { w.toggleSymbolsKey(); }},

        // Actions; each item that has a picture button runs the button's handler.
        {.id = "FindTarget",
         .menu = M::Actions,
         .caption = "&Find target in dictionary",
         .logic = lookupTarget},
        {.id = "CopyTarget",
         .menu = M::Actions,
         .caption = "Copy tar&get to transcription",
         .button = "targettotrans",
         .logic = copyTargetToTranscription},
        {.id = "CopyTranscription",
         .menu = M::Actions,
         .caption = "Copy tra&nscription to target",
         .button = "transtotarget",
         .logic = copyTranscriptionToTarget},
        {.id = "AddWord2",
         .menu = M::Actions,
         .caption = "&Add word (F1)",
         .button = "addword",
         .logic = addWord},
        {.id = "Insertword2",
         .menu = M::Actions,
         .caption = "&Insert word",
         .button = "insertword",
         .logic = insertWord},
        {.id = "DeleteWord2",
         .menu = M::Actions,
         .caption = "&Delete word",
         .button = "deleteword",
         .logic = deleteWord},
        {.id = "Mergeword",
         .menu = M::Actions,
         .caption = "&Merge word with next",
         .logic = mergeWordWithNext},
        {.id = "AnalyseSample",
         .menu = M::Actions,
         .caption = "Anal&yse Sample",
         .window = [](DataEntryWindow& w) { w.showAnalysis(); }},
        {.id = "segmentsep", .menu = M::Actions, .kind = RowKind::Separator},
        {.id = "SetSegmentStart",
         .menu = M::Actions,
         .caption = "Set word segment &start (F9)",
         .logic = setSegmentStart},
        {.id = "SetSegmentEnd",
         .menu = M::Actions,
         .caption = "Set word segment &end (Shift+F9)",
         .logic = setSegmentEnd},
        {.id = "PlaySegment",
         .menu = M::Actions,
         .caption = "&Play word segment (F11)",
         .logic = playWordSegment},
        {.id = "ProposeSegments",
         .menu = M::Actions,
         .caption = "P&ropose segments from pauses...",
         .window = [](DataEntryWindow& w) { w.proposeSegments(); }},
        {.id = "RefineSegments",
         .menu = M::Actions,
         .caption = "Refine segments &by forced alignment...",
         .window = [](DataEntryWindow& w) { w.refineSegments(); }},
        {.id = "SaveWordClips",
         .menu = M::Actions,
         .caption = "Save word &clips",
         .logic = [](Quenlith& q) { saveWordClips(q, writeWavClip); }},
        // Drafts from the recording, and the clinician's word that a draft is right.
        {.id = "draftsep", .menu = M::Actions, .kind = RowKind::Separator},
        {.id = "DraftTranscriptions",
         .menu = M::Actions,
         .caption = "Draft &Transcriptions...",
         .window = [](DataEntryWindow& w) { w.draftTranscriptions(); },
         .enabledWhen = [](const DataEntryForm& f) { return f.draftTranscriptionsItem.enabled; }},
        {.id = "ConfirmDraft",
         .menu = M::Actions,
         .caption = "C&onfirm draft",
         .logic = confirmShownDraft,
         .enabledWhen = shownWordIsDraft},

        // View; Ctrl+= is Ctrl++ without Shift on most keyboards.
        {.id = "ZoomIn",
         .menu = M::View,
         .caption = "Zoom &In",
         .shortcuts = {QKeySequence::ZoomIn, ctrl(Qt::Key_Equal)},
         .window = [](DataEntryWindow& w) { w.zoomBy(1); }},
        {.id = "ZoomOut",
         .menu = M::View,
         .caption = "Zoom &Out",
         .shortcuts = {QKeySequence::ZoomOut},
         .window = [](DataEntryWindow& w) { w.zoomBy(-1); }},
        {.id = "ActualSize",
         .menu = M::View,
         .caption = "&Actual Size",
         .shortcuts = {ctrl(Qt::Key_0)},
         .window = [](DataEntryWindow& w) { w.zoomBy(0); }},
        {.id = "viewsep", .menu = M::View, .kind = RowKind::Separator},
        {.id = "SampleTable",
         .menu = M::View,
         .caption = "Sample &Table",
         .shortcuts = {ctrl(Qt::Key_T)},
         .window = [](DataEntryWindow& w) { w.showSampleTable(); }},
        // For screen readers: the key read as a list, and the fields symbol by symbol for
        // speech engines that mispronounce IPA.
        {.id = "viewsep2", .menu = M::View, .kind = RowKind::Separator},
        {.id = "SymbolsList",
         .menu = M::View,
         .caption = "Symbols &List",
         .window = [](DataEntryWindow& w) { w.showSymbolsList(); }},
        {.id = "ReadSymbolsByName",
         .menu = M::View,
         .caption = "Read Symbols by &Name",
         .window = [](DataEntryWindow& w) { w.toggleReadSymbolNames(); },
         .checkedWhen = [](const Quenlith& q) { return q.preferences.readSymbolNames; },
         .toolTip = "Screen readers read Target and Transcription symbol by symbol, by their "
                    "names"},

        {.id = "Settings", .menu = M::Bar, .caption = "&Settings", .logic = openSettings},

        // Help
        {.id = "Quenlith_program_help",
         .menu = M::Help,
         .caption = "&Quenlith program help",
         .logic =
             [](Quenlith& q) {
                 // Opens QUENLITH.html from the configured program folder through the platform's
                 // help service. The path is joined at each run, so it follows whatever
                 // programFolder holds at that moment.
                 q.platform.help->showContents(joinPath(q.config.programFolder, "QUENLITH.html"));
             }},
        {.id = "OpenDemo",
         .menu = M::Help,
         .caption = "Open the &Demo Sample",
         .logic = openDemoCommand},
        {.id = "About_Quenlith",
         .menu = M::Help,
         .caption = "&About Quenlith",
         .window = [](DataEntryWindow& w) { w.showAbout(); }},

        // The picture buttons of the form that no menu item shares.
        {.id = "downarrow", .button = "downarrow", .logic = nextEntry},
        {.id = "uparrow", .button = "uparrow", .logic = previousEntry},
        {.id = "top", .button = "top", .logic = topOfList},
        {.id = "bottom", .button = "bottom", .logic = bottomOfList},
        {.id = "dictionary",
         .button = "dictionary",
         .logic = lookupTarget,
         .enabledWhen = [](const DataEntryForm& f) { return f.dictionary.enabled; }},
        {.id = "play", .button = "play", .logic = playAudio},
        {.id = "StopWav", .button = "StopWav", .logic = stopAudio},
        {.id = "previous", .button = "previous", .logic = audioToStart},
        {.id = "Review", .button = "Review", .logic = reviewAudio},
        {.id = "Advance", .button = "Advance", .logic = advanceAudio},
        {.id = "hideit", .button = "hideit", .logic = hideTranscription},
    };
}

} // namespace

// Returns the rows, built only once for the whole program.
const std::vector<CommandRow>& mainWindowCommands() {
    // A function-local static is built on the first call, and C++ makes that start-up happen once
    // even if two threads arrive together. It lives until the program ends, so callers may keep
    // references to rows and to their string fields.
    static const std::vector<CommandRow> rows = buildRows();
    return rows;
}

// Gives the menu bar's caption, where the ampersand marks the mnemonic letter, so the Actions menu
// answers to Alt+T.
const char* menuTitle(MenuPlace menu) {
    switch (menu) {
    case MenuPlace::File:
        return "&File";
    case MenuPlace::Actions:
        return "Ac&tions";
    case MenuPlace::View:
        return "&View";
    case MenuPlace::Help:
        return "&Help";
    // None and Bar have no menu of their own: None rows live only on buttons, and Bar rows are
    // items of the bar itself. Both fall through to the empty string after the switch.
    case MenuPlace::None:
    case MenuPlace::Bar:
        break;
    }
    // This return also covers any value cast into the enum that no case names.
    return "";
}

// Gives the same places as menuTitle without the ampersand, for use as the menu's object name. The
// two switches must stay in step: a new MenuPlace needs a case in both, or its menu gets an empty
// title or name.
const char* menuName(MenuPlace menu) {
    switch (menu) {
    case MenuPlace::File:
        return "File";
    case MenuPlace::Actions:
        return "Actions";
    case MenuPlace::View:
        return "View";
    case MenuPlace::Help:
        return "Help";
    // As in menuTitle, places without a menu give an empty name rather than a made-up one.
    case MenuPlace::None:
    case MenuPlace::Bar:
        break;
    }
    // The empty string is a literal with static storage, so the returned pointer stays valid for
    // the caller.
    return "";
}

} // namespace quenlith
