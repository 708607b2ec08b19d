#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace quenlith {

// What the sound library (libquenlith-sound.so, beside the program's other libraries) gives
// the program. It holds the sound-file decoders, which take longer to load than the rest of
// the program, so it is opened only when a recording is first decoded.
struct SoundLibrary {
    // Raised whenever a function's meaning changes, so that a library left over from another
    // version is refused rather than called.
    static constexpr int kVersion = 1;
    int version = 0;
    // Decodes the recording at `path` (a regular file), mixing its channels to mono.
    bool (*decode)(const std::string& path,
                   const std::function<void(int sampleRate, long long frames)>& start,
                   const std::function<void(const float* samples, std::size_t count)>& block,
                   std::string* error) = nullptr;
    // The WAV file of the recording from `startMs` to `endMs`, into `clip`.
    bool (*wavClip)(const std::string& recording, long long startMs, long long endMs,
                    std::string* clip, std::string* error) = nullptr;
};

// The name of the function the library answers with its SoundLibrary.
inline constexpr const char* kSoundLibraryEntry = "quenlith_sound_library";

// The sound library, opened on the first call; nothing, and the reason naming the library's
// file, when it cannot be opened.
const SoundLibrary* soundLibrary(std::string* error);

// The folder of the program's own libraries: beside the program's folder as installed
// (<prefix>/lib/<triplet>/quenlith for <prefix>/bin), and the same in the build tree.
std::string programLibraryFolder();

} // namespace quenlith
