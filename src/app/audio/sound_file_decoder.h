#pragma once

#include "app/audio/recording.h"

namespace quenlith {

// Decodes WAV, MP3 and the other formats libsndfile reads, mixing the channels to mono.
class SoundFileDecoder final : public RecordingDecoder {
  public:
    bool decode(const std::string& path,
                const std::function<void(int sampleRate, long long frames)>& start,
                const std::function<void(const float* samples, std::size_t count)>& block,
                std::string* error) override;
};

} // namespace quenlith

namespace quenlith {

// Writes `span` of `recording` as a WAV file at `clipPath`, in the recording's sample rate
// and channels (16-bit where the recording is compressed), replacing the file atomically.
bool writeWavClip(const std::string& recording, const Segment& span, const std::string& clipPath,
                  std::string* error);

} // namespace quenlith
