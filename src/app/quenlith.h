#pragma once

#include "app/data_entry_form.h"
#include "app/entry/clip_cache.h"
#include "app/key_codes.h"
#include "app/platform.h"
#include "app/sample/journal.h"
#include "app/settings/preferences.h"
#include "app/symbols_key/symbols_key.h"
#include "core/message.h"
#include "kt/config_files.h"
#include "kt/lexicon.h"
#include "kt/phonetic_dictionary.h"
#include "kt/sample_document.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quenlith {

struct Envelope;
class RecordingDecoder;

// The configuration: the settings file's values and what start-up read from KT's data.loc and
// the dictionary catalogue.
struct Configuration {
    std::string settingsFile;
    std::string ktFolder;
    std::string programFolder;
    std::string dictionaryFile;
    double reviewStepMs = 1000;
    // The lookup runs by itself when the user moves into an empty Target (the settings
    // file's AutoDic).
    bool autoLookup = true;
    std::string ktDataFolder;
    std::string ktPreferences;
    // data.loc lets the user be offered the settings to change the dictionary.
    bool offerDictionaryChange = false;
    int dictionaryRow = 0;
    std::string linkingVowel;
    std::string ingEnding;
    // The settings could not be read whole: the settings dialog opens at start.
    bool needsSetup = true;
    int skipDictionaryLoad = 0;
    int playKey = vk::F5, stopKey = vk::F6, reviewKey = vk::F7, advanceKey = vk::F8;
};

// The tables read at start-up and with a sample: codes, dictionary catalogue, Spanish symbols,
// the word list's lexicon and the loaded dictionary.
struct Tables {
    CodeTable codeTable;
    DictionaryCatalog catalog{};
    std::array<std::string, kSpanishSymbols + 1> spanishSymbols{}; // rows 1..14
    LexiconTable lexicon;
    PhoneticDictionary dictionary;
};

// The flags of the entry commands.
struct EntryFlags {
    // The field last worked in: storing or showing a word gives it the focus back.
    std::optional<Control> lastField;
    // The user declined the second transcription the dictionary offers: not asked again.
    bool secondTranscriptionDeclined = false;
    bool transcriptionVisible = true;
    // Set while a lookup runs, so that moving the focus to Target inside it starts no other.
    bool lookupRunning = false;
};

// The recording under review and linked to the words (app/audio/segments.h): the decoder, the
// open recording and its envelope, the strip's play position and selection, a start set by F9
// that waits for its end, and where a word played alone stops.
struct AudioSession {
    std::string positionText;
    RecordingDecoder* decoder = nullptr;
    std::string recordingOpen;
    std::shared_ptr<const Envelope> envelope;
    long long playPositionMs = 0;
    long long lastReportedMs = -1;
    std::optional<Segment> selection;
    std::optional<long long> pendingStartMs;
    long long segmentPlayEndMs = -1;
    // Which words have a clip beside the sample, for the sample table.
    ClipCache clips;
};

// The program's state: the main window's controls, the sample, and the parts above. Every
// command is a handler taking this object; handlers that need only a part take that part.
struct Quenlith {
    explicit Quenlith(Platform devices) : platform(devices) {}

    Platform platform;
    DataEntryForm form;
    SampleDocument sample;

    Configuration config;
    Tables tables;
    EntryFlags flags;
    SymbolsKeyState symbolsKey;
    AudioSession audio;

    // Called every few hundred entries while a dictionary loads, so the window can repaint.
    std::function<void()> onProgress;

    // The program's own preferences (zoom, recent files, window place).
    Preferences preferences;
    bool preferencesUnwritable = false;

    // The journal of unsaved work and what the sample's file looked like when read or saved.
    Safekeeping safekeeping;

    // Set when the main window should close (the Qt front closes it) or the program end.
    bool programEnded = false;

    int codeCount() const { return static_cast<int>(tables.codeTable.size()); }
};

inline constexpr const char* kProgramTitle = "Quenlith";

// Shows a message box with the program's title; lines of `text` are joined by CR.
// Values the user gave or the system named go in as the message's arguments (core/message.h).
MessageAnswer showMessage(Quenlith& q, const Message& text,
                          MessageButtons buttons = MessageButtons::Ok,
                          MessageIcon icon = MessageIcon::None, const Message& caption = {});

// Says why a key or an edit was refused on the window's message line, without a box: the
// typing goes on, and nothing typed next is taken as an answer.
void tellNotice(Quenlith& q, const Message& text);

} // namespace quenlith
