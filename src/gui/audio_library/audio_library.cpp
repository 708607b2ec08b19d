// The recording's player, with Qt Multimedia and the sound system behind it: a library the
// window loads when a recording is first opened (see gui/lazy_audio_device.h).
#include "gui/qt_audio_device.h"

extern "C" __attribute__((visibility("default"))) quenlith::AudioDevice*
quenlith_create_audio_device() {
    return new quenlith::QtAudioDevice;
}
