/*
 * Builds a speech engine only after two checks pass: the model folder must hold each file the
 * decoder reads, then the speech library must open. Only then does the library's createEngine make
 * the engine, and the returned pointer takes ownership of it. Either failure returns nothing, with
 * `error` set when given.
 */
#include "app/speech/speech_engine.h"

#include "app/speech/speech_library.h"
#include "core/file_util.h"

namespace quenlith {

namespace {

// The files of the model the decoder reads.
constexpr const char* kModelFiles[] = {"mdef", "means", "variances", "transition_matrices",
                                       "sendump", "feat.params", "noisedict"};

} // namespace

std::string missingSpeechModel(const std::string& folder) {
    // Stops at the first missing file, so the message names a single path; an empty result means
    // all seven files were found.
    for (const char* name : kModelFiles) {
        const std::string path = folder + "/" + name;
        if (!fileExists(path))
            return "The speech model is not installed: " + path +
                   " is missing. Install Debian's package pocketsphinx-en-us.";
    }
    return {};
}

std::unique_ptr<SpeechEngine> SpeechEngine::create(const std::string& modelFolder,
                                                   std::string* error) {
    if (std::string missing = missingSpeechModel(modelFolder); !missing.empty()) {
        if (error) *error = missing;
        return nullptr;
    }
    const SpeechLibrary* library = speechLibrary(error);
    if (!library) return nullptr;
    return std::unique_ptr<SpeechEngine>(library->createEngine(modelFolder, error));
}

} // namespace quenlith
