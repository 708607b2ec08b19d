#include "gui/lazy_audio_device.h"

#include <QTest>
#include <gtest/gtest.h>

#include <string>

namespace quenlith {
namespace {

const std::string kDemo = QUENLITH_SOURCE_DIR "/data/samples/SCREEN.wav";

// Through the audio library the window loads on the first recording: the start given before
// the library was loaded, the update interval and the status reports reach the real player.
TEST(LazyAudioDevice, LoadsThePlayerOnTheFirstRecordingAndPassesOnWhatWasSet) {
    LazyAudioDevice device;
    int reports = 0;
    device.onStatusUpdate = [&] { ++reports; };
    device.setUpdateInterval(20);
    EXPECT_EQ(device.length(), 0) << "no recording before one is opened";
    device.command(AudioCommand::Close);
    EXPECT_EQ(device.lastError(), "");

    device.setFileName(kDemo);
    device.setFrom(200);
    device.command(AudioCommand::Open);
    ASSERT_EQ(device.lastError(), "");
    EXPECT_GT(device.length(), 300);
    EXPECT_EQ(device.from(), 200);
    device.command(AudioCommand::Play);
    EXPECT_TRUE(QTest::qWaitFor([&] { return device.position() > 200; }, 5000))
        << "at " << device.position();
    EXPECT_TRUE(QTest::qWaitFor([&] { return reports >= 2; }, 5000));
    device.command(AudioCommand::Close);
}

TEST(LazyAudioDevice, AMissingLibraryIsNamedByTheCommandThatNeedsIt) {
    const std::string library = "/nowhere/quenlith/libquenlith-audio.so";
    LazyAudioDevice device(library);
    device.setFileName(kDemo);
    device.command(AudioCommand::Open);
    EXPECT_NE(device.lastError().find("the audio library " + library + " cannot be loaded"),
              std::string::npos)
        << device.lastError();
    EXPECT_EQ(device.length(), 0);
    device.command(AudioCommand::Play);
    EXPECT_EQ(device.position(), 0);
}

} // namespace
} // namespace quenlith
