/*
 * Keeps the player's settings (file name, start point, update interval) until the first command
 * that needs the real player. At that point it opens the audio library, makes the player through
 * the library's entry function and replays the settings onto it. Each setter records its value and
 * also forwards it once the player exists. Each getter asks the player when it exists and
 * otherwise answers from the recorded value or zero.
 */
#include "gui/lazy_audio_device.h"

#include "app/audio/sound_library.h"

#include "core/program_library.h"

namespace quenlith {

// An empty name picks the library in the program's library folder; any other path is kept as
// given.
LazyAudioDevice::LazyAudioDevice(std::string library)
    : library_(library.empty() ? programLibraryFolder() + "/libquenlith-audio.so"
                               : std::move(library)) {}

LazyAudioDevice::~LazyAudioDevice() = default;

bool LazyAudioDevice::load() {
    // A failed load leaves device_ empty, so the next command that needs the player tries the
    // library again.
    if (device_) return true;
    using Create = AudioDevice* (*)();
    std::string reason;
    const auto create =
        reinterpret_cast<Create>(openProgramLibrary(library_, kAudioLibraryEntry, &reason));
    if (!create) {
        error_ = "the audio library " + library_ + " cannot be loaded: " + reason;
        return false;
    }
    device_.reset(create());
    // The lambda captures this, so each update reaches whatever onStatusUpdate holds at that
    // moment, including a handler set after loading.
    device_->onStatusUpdate = [this] {
        if (onStatusUpdate) onStatusUpdate();
    };
    // -1 means setUpdateInterval was never called, so the player keeps the interval it starts
    // with.
    if (updateIntervalMs_ >= 0) device_->setUpdateInterval(updateIntervalMs_);
    device_->setFileName(fileName_);
    // The start point is passed only when setFrom was called, so the player's own start is not
    // overwritten with 0.
    if (fromGiven_) device_->setFrom(from_);
    return true;
}

void LazyAudioDevice::setFileName(const std::string& path) {
    fileName_ = path;
    if (device_) device_->setFileName(path);
}

void LazyAudioDevice::command(AudioCommand command) {
    // Closing or stopping a player never loaded has nothing to do.
    if (!device_ && (command == AudioCommand::Close || command == AudioCommand::Stop ||
                     command == AudioCommand::Prev)) return;
    // Every other command loads first; when loading fails the command is dropped and lastError
    // answers error_.
    if (load()) device_->command(command);
}

void LazyAudioDevice::setFrom(long long ms) {
    from_ = ms;
    fromGiven_ = true;
    if (device_) device_->setFrom(ms);
}

long long LazyAudioDevice::from() const {
    return device_ ? device_->from() : from_;
}

long long LazyAudioDevice::position() const {
    return device_ ? device_->position() : 0;
}

long long LazyAudioDevice::length() const {
    return device_ ? device_->length() : 0;
}

void LazyAudioDevice::setUpdateInterval(int ms) {
    updateIntervalMs_ = ms;
    if (device_) device_->setUpdateInterval(ms);
}

std::string LazyAudioDevice::lastError() const {
    return device_ ? device_->lastError() : error_;
}

} // namespace quenlith
