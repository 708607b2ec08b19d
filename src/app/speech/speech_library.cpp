#include "app/speech/speech_library.h"

#include "app/audio/sound_library.h"

#include <dlfcn.h>

#include <mutex>

namespace quenlith {

const SpeechLibrary* openSpeechLibrary(const std::string& path, std::string* error) {
    // Never closed: the engines made by it live on in the caller.
    void* file = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    using Entry = const SpeechLibrary* (*)();
    const auto entry = file ? reinterpret_cast<Entry>(::dlsym(file, kSpeechLibraryEntry)) : nullptr;
    if (!entry) {
        const char* reason = ::dlerror();
        if (error)
            *error = "The speech library " + path + " cannot be loaded: " +
                     (reason ? reason : "it holds no " + std::string(kSpeechLibraryEntry)) + ".";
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
    std::call_once(once, [] {
        library = openSpeechLibrary(programLibraryFolder() + "/libquenlith-speech.so", &failure);
    });
    if (!library && error) *error = failure;
    return library;
}

} // namespace quenlith
