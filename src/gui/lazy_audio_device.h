#pragma once

#include "app/platform.h"

#include <memory>
#include <string>

namespace quenlith {

// The recording's player as the window holds it from the start: Qt Multimedia and the sound
// system behind it take longer to load than the whole window, so the real player
// (QtAudioDevice, in libquenlith-audio.so) is loaded when a recording is first opened. Until
// then it answers as a player with no file. When the library cannot be loaded, the command
// that needed it fails and lastError names the library's file.
class LazyAudioDevice final : public AudioDevice {
  public:
    // `library` is the audio library's file; by default the one in the program's library
    // folder.
    explicit LazyAudioDevice(std::string library = {});
    ~LazyAudioDevice() override;

    void setFileName(const std::string& path) override;
    void command(AudioCommand command) override;
    void setFrom(long long ms) override;
    long long from() const override;
    long long position() const override;
    long long length() const override;
    void setUpdateInterval(int ms) override;
    std::string lastError() const override;

  private:
    bool load();

    std::string library_;
    std::unique_ptr<AudioDevice> device_;
    std::string fileName_;
    long long from_ = 0;
    bool fromGiven_ = false;
    int updateIntervalMs_ = -1;
    std::string error_;
};

// The name of the function the audio library makes its player with.
inline constexpr const char* kAudioLibraryEntry = "quenlith_create_audio_device";

} // namespace quenlith
