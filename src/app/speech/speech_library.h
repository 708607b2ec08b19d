#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quenlith {

class RecordingDecoder;
class SpeechEngine;

// What the speech library (libquenlith-speech.so, beside the program's other libraries) gives
// the program: PocketSphinx and libsamplerate take longer to load than the whole window, so
// they are opened only when drafts are first asked for.
struct SpeechLibrary {
    // Raised whenever a function's meaning changes, so that a library left over from another
    // version is refused rather than called.
    static constexpr int kVersion = 1;
    int version = 0;
    // A new engine over the model in `modelFolder` (whose files are all there); the caller
    // owns it. Nothing, with `error`, when the model cannot be loaded.
    SpeechEngine* (*createEngine)(const std::string& modelFolder, std::string* error) = nullptr;
    // The recording decoded and resampled to the engine's 16 kHz mono.
    bool (*decodeForSpeech)(RecordingDecoder& decoder, const std::string& path,
                            std::vector<std::int16_t>* samples, std::string* error) = nullptr;
};

// The name of the function the library answers with its SpeechLibrary.
inline constexpr const char* kSpeechLibraryEntry = "quenlith_speech_library";

// The speech library in the program's library folder, opened on the first call; nothing, and
// the reason naming the library's file, when it cannot be opened.
const SpeechLibrary* speechLibrary(std::string* error);

// The speech library at `path`, opened now (every call opens it again; the program uses
// speechLibrary()).
const SpeechLibrary* openSpeechLibrary(const std::string& path, std::string* error);

} // namespace quenlith
