/*
 * Opens the speech library at run time and hands out its table of functions. speechLibrary tries
 * to open it only once per process and keeps either the table or the failure text.
 * openSpeechLibrary refuses a table whose version differs or that lacks either function.
 */
#include "app/speech/speech_library.h"

#include "app/audio/sound_library.h"

#include "core/program_library.h"

#include <mutex>

namespace quenlith {

const SpeechLibrary* openSpeechLibrary(const std::string& path, std::string* error) {
    using Entry = const SpeechLibrary* (*)();
    std::string reason;
    const auto entry =
        reinterpret_cast<Entry>(openProgramLibrary(path, kSpeechLibraryEntry, &reason));
    if (!entry) {
        if (error) *error = "The speech library " + path + " cannot be loaded: " + reason + ".";
        return nullptr;
    }
    const SpeechLibrary* found = entry();
    if (!found || found->version != SpeechLibrary::kVersion || !found->createEngine ||
        !found->decodeForSpeech) {
        if (error)
            *error = "The speech library " + path + " belongs to another version of the program.";
        return nullptr;
    }
    return found;
}

const SpeechLibrary* speechLibrary(std::string* error) {
    static std::once_flag once;
    static const SpeechLibrary* library = nullptr;
    static std::string failure;
    // call_once makes the first caller's attempt final: a library that failed to open is not tried
    // again, and every later caller gets the same failure text.
    std::call_once(once, [] {
        library = openSpeechLibrary(programLibraryFolder() + "/libquenlith-speech.so", &failure);
    });
    if (!library && error) *error = failure;
    return library;
}

} // namespace quenlith
