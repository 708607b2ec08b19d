/*
 * Both functions hand their work to the sound library, which is opened on first use. writeWavClip
 * has the library build the clip's WAV bytes in memory and then writes them to `clipPath`
 * atomically. SoundFileDecoder::decode first refuses anything that is not a regular file and then
 * lets the library decode. When the library cannot be loaded, its reason goes into `error` and
 * nothing is written.
 */
#include "app/audio/sound_file_decoder.h"

#include "app/audio/sound_library.h"
#include "core/file_util.h"

namespace quenlith {

bool writeWavClip(const std::string& recording, const Segment& span, const std::string& clipPath,
                  std::string* error) {
    std::string reason;
    const SoundLibrary* library = soundLibrary(&reason);
    if (!library) {
        if (error) *error = recording + " cannot be read: " + reason;
        return false;
    }
    std::string clip;
    // The span goes as milliseconds; the library turns them into frames and refuses a span outside
    // the recording.
    if (!library->wavClip(recording, span.startMs, span.endMs, &clip, error)) return false;
    return writeFileAtomically(clipPath, clip, error);
}

bool SoundFileDecoder::decode(const std::string& path,
                              const std::function<void(int, long long)>& start,
                              const std::function<void(const float*, std::size_t)>& block,
                              std::string* error) {
    // A pipe would block the decoder; a folder would be "Format not recognised".
    if (const auto reason = notARegularFile(path)) {
        if (error) *error = "It cannot be read: " + *reason + ".";
        return false;
    }
    std::string reason;
    const SoundLibrary* library = soundLibrary(&reason);
    if (!library) {
        if (error) *error = "It cannot be decoded: " + reason + ".";
        return false;
    }
    return library->decode(path, start, block, error);
}

} // namespace quenlith
