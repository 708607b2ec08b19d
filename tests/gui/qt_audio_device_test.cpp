/*
 * Tests the Qt audio player against recordings written at run time into a temporary folder: a
 * 16-bit mono WAV tone, a shorter one, MP3 frames of silence and a text file named as a WAV. Each
 * test drives a QtAudioDevice through command() in the order a caller must keep: setFileName, then
 * Open, then Play, Stop, Prev or Close, reading length(), position() and lastError() between them.
 * Positions and lengths are in milliseconds, and playback moves on while the event loop runs, so
 * each check waits with QTest::qWaitFor and a tolerance instead of reading at once.
 */
#include "gui/qt_audio_device.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace quenlith {
namespace {

// Writes the low byte then the high byte, the little-endian order WAV fields use; a negative
// sample such as -1 comes out as 0xFF 0xFF, because masking keeps the two's-complement bits.
void put16(QByteArray& out, int value) {
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>((value >> 8) & 0xFF));
}
// Two 16-bit halves, low half first, make one 32-bit little-endian field.
void put32(QByteArray& out, int value) {
    put16(out, value & 0xFFFF);
    put16(out, (value >> 16) & 0xFFFF);
}

// A mono 16-bit PCM recording of a quiet tone.
QByteArray wavBytes(int milliseconds, int rate = 8000) {
    // At the default 8000 Hz, 2000 ms gives 16000 samples, that is 32000 data bytes.
    const int samples = rate * milliseconds / 1000;
    QByteArray data;
    // A 440 Hz sine at amplitude 3000, far below the 32767 a 16-bit sample can hold.
    for (int i = 0; i < samples; ++i)
        put16(data, static_cast<int>(3000 * std::sin(2 * 3.14159265 * 440 * i / rate)));
    QByteArray out("RIFF");
    // The RIFF size counts everything after this field: 36 bytes of WAVE id, fmt chunk and data
    // header, plus the samples.
    put32(out, 36 + static_cast<int>(data.size()));
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, rate);
    // Byte rate and then block align: two bytes per mono 16-bit sample, so 8000 Hz gives 16000
    // bytes a second.
    put32(out, rate * 2);
    put16(out, 2);
    put16(out, 16);
    out += "data";
    put32(out, static_cast<int>(data.size()));
    return out + data;
}

// MPEG-1 layer III frames of silence (32 kbit/s, 32 kHz, mono: 144 bytes and 36 ms each).
// Empty side information makes every granule silent, so no encoder is needed.
QByteArray mp3Bytes(int frames) {
    // Every frame is the same 144 bytes: the four header bytes set below, then zeros.
    QByteArray frame(144, '\0');
    frame[0] = static_cast<char>(0xFF);
    frame[1] = static_cast<char>(0xFB);
    frame[2] = static_cast<char>(0x18);
    frame[3] = static_cast<char>(0xC0);
    QByteArray out;
    // 56 frames of 36 ms make about 2016 ms, inside the 1900 to 2150 the length test accepts.
    for (int i = 0; i < frames; ++i)
        out += frame;
    return out;
}

// Owns the temporary folder the files live in; QTemporaryDir removes it with its contents when a
// test's Recordings goes out of scope, so paths from path() are only good while it lives.
struct Recordings {
    Recordings() {
        write("tone.wav", wavBytes(2000));
        write("short.wav", wavBytes(600));
        write("silence.mp3", mp3Bytes(56));
        write("notes.wav", "these are notes, not sound\n");
    }
    std::string path(const char* name) const {
        return dir.filePath(QString::fromUtf8(name)).toStdString();
    }
    void write(const char* name, const QByteArray& bytes) const {
        QFile file(dir.filePath(QString::fromUtf8(name)));
        // A failed ASSERT here returns only from write(), so the test goes on and fails later on
        // the missing file.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QTemporaryDir dir;
};

TEST(QtAudioDevice, OpensWavAndMp3AndReportsTheirLength) {
    const Recordings files;
    struct Case {
        const char* name;
        long long shortest, longest;
    };
    // Each case is a window around the expected length: tone.wav holds exactly 2000 ms, so it gets
    // 10 ms either side, while the MP3's window is wider.
    for (const Case& c : {Case{"tone.wav", 1990, 2010}, Case{"silence.mp3", 1900, 2150}}) {
        QtAudioDevice device;
        device.setFileName(files.path(c.name));
        device.command(AudioCommand::Open);
        EXPECT_EQ(device.lastError(), "") << c.name;
        EXPECT_GE(device.length(), c.shortest) << c.name;
        EXPECT_LE(device.length(), c.longest) << c.name;
        // Close must also clear the length, so a closed device reports 0.
        device.command(AudioCommand::Close);
        EXPECT_EQ(device.length(), 0) << c.name;
    }
}

// The demo recordings are 8-bit PCM, which the player must take as well.
TEST(QtAudioDevice, OpensTheDemoRecordings) {
    for (const char* name : {"SCREEN.wav", "kim-screen fish.wav"}) {
        QtAudioDevice device;
        // The path is built from the QUENLITH_SOURCE_DIR macro, so the demo files are read from
        // the source tree.
        device.setFileName(std::string(QUENLITH_SOURCE_DIR "/data/samples/") + name);
        device.command(AudioCommand::Open);
        EXPECT_EQ(device.lastError(), "") << name;
        // More than 300 ms only shows each file opened and gave a length; their exact lengths are
        // not checked.
        EXPECT_GT(device.length(), 300) << name;
    }
}

TEST(QtAudioDevice, PlaysFromTheStartGivenAndReportsItsStatus) {
    const Recordings files;
    for (const char* name : {"tone.wav", "silence.mp3"}) {
        QtAudioDevice device;
        int reports = 0;
        // Counts status callbacks; with a 20 ms update interval at least two must come within the
        // 5 s wait.
        device.onStatusUpdate = [&] { ++reports; };
        device.setFileName(files.path(name));
        device.command(AudioCommand::Open);
        ASSERT_EQ(device.lastError(), "") << name;
        EXPECT_LT(device.position(), 100) << name << ": opened at the beginning";
        device.setUpdateInterval(20);
        device.setFrom(1000);
        device.command(AudioCommand::Play);

        // Play was asked to start at 1000 ms, so passing 1050 shows it began there and kept going.
        EXPECT_TRUE(QTest::qWaitFor([&] { return device.position() > 1050; }, 5000))
            << name << " at " << device.position();
        EXPECT_TRUE(QTest::qWaitFor([&] { return reports >= 2; }, 5000)) << name;

        // Stop keeps the place, and Play without a new start goes on from it.
        device.command(AudioCommand::Stop);
        const long long stopped = device.position();
        EXPECT_GT(stopped, 1000) << name;
        // Notes any reading more than 50 ms behind the stopped place, which would mean Play
        // restarted from the earlier start of 1000 instead of going on.
        bool wentBack = false;
        device.command(AudioCommand::Play);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                wentBack = wentBack || device.position() < stopped - 50;
                return device.position() > stopped + 100;
            },
            5000))
            << name;
        EXPECT_FALSE(wentBack) << name;

        // Prev must bring the position back to within 100 ms of the beginning.
        device.command(AudioCommand::Prev);
        EXPECT_TRUE(QTest::qWaitFor([&] { return device.position() < 100; }, 5000))
            << name << " at " << device.position();
        device.command(AudioCommand::Close);
    }
}

TEST(QtAudioDevice, StopAtTheEndKeepsThePositionAndAStartGivenThenHolds) {
    const Recordings files;
    QtAudioDevice device;
    device.setFileName(files.path("short.wav"));
    device.command(AudioCommand::Open);
    ASSERT_EQ(device.lastError(), "");
    device.setUpdateInterval(20);
    // short.wav lasts 600 ms, so from 300 ms play reaches 590 after about 290 ms.
    device.setFrom(300);
    device.command(AudioCommand::Play);
    ASSERT_TRUE(QTest::qWaitFor([&] { return device.position() >= 590; }, 5000))
        << device.position();
    QTest::qWait(300); // past the end: the player has stopped by itself
    device.command(AudioCommand::Stop);
    // The short wait lets any rewind caused by Stop show before the position is read.
    QTest::qWait(100);
    EXPECT_GE(device.position(), 590) << "Stop at the end rewound";

    // The next start plays from the place given, not from the beginning.
    device.setFrom(300);
    device.command(AudioCommand::Play);
    bool fromStart = false;
    // The position must land between 400 and 590, after the given start of 300; any reading below
    // 250 means play began at the file's beginning.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            fromStart = fromStart || device.position() < 250;
            return device.position() > 400 && device.position() < 590;
        },
        5000))
        << device.position();
    EXPECT_FALSE(fromStart);
    device.command(AudioCommand::Close);
}

TEST(QtAudioDevice, FileThatCannotBePlayedGivesAReason) {
    const Recordings files;
    for (const char* name : {"notes.wav", "missing.wav"}) {
        QtAudioDevice device;
        // Set before Open, as in every test here that opens a file which cannot be played.
        device.setOpenTimeout(5000);
        device.setFileName(files.path(name));
        device.command(AudioCommand::Open);
        EXPECT_NE(device.lastError(), "") << name;
        EXPECT_EQ(device.length(), 0) << name;
        device.command(AudioCommand::Play); // refused quietly: nothing is open
        EXPECT_EQ(device.position(), 0) << name;
    }
}

// A file the player cannot take must not spoil the recordings opened after it.
TEST(QtAudioDevice, OpensGoodRecordingsAfterOneThatCannotBePlayed) {
    const Recordings files;
    // One device is reused for every file, so a failed Open must leave nothing behind that spoils
    // the next Open.
    QtAudioDevice device;
    device.setOpenTimeout(5000);
    for (const char* name : {"notes.wav", "tone.wav", "notes.wav", "short.wav"}) {
        device.setFileName(files.path(name));
        device.command(AudioCommand::Open);
        // Only notes.wav fails; tone.wav and short.wav both last longer than 500 ms, so the length
        // check splits the cases the same way lastError does.
        const bool good = std::string(name) != "notes.wav";
        EXPECT_EQ(device.lastError().empty(), good) << name << ": " << device.lastError();
        EXPECT_EQ(device.length() > 500, good) << name;
        if (!good) continue;
        device.setUpdateInterval(20);
        device.setFrom(200);
        device.command(AudioCommand::Play);
        EXPECT_TRUE(QTest::qWaitFor([&] { return device.position() > 300; }, 5000))
            << name << " at " << device.position();
        device.command(AudioCommand::Stop);
    }
}

// A pipe chosen as the recording said "does not exist" (and would hold the player), a folder
// "Format not recognised": each is named for what it is.
TEST(QtAudioDevice, WhatIsNoFileIsNamed) {
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString() + "/";
    // Creates a named pipe readable and writable by the owner; the test stops if that fails.
    ASSERT_EQ(::mkfifo((folder + "pipe.wav").c_str(), 0600), 0);
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder + "folder.wav")));
    const std::pair<std::string, std::string> cases[] = {
        {"pipe.wav", "It cannot be played: it is a pipe (FIFO), not a file."},
        {"folder.wav", "It cannot be played: it is a folder, not a file."},
        {"missing.wav", "The file does not exist."},
    };
    // Each reason is compared whole, so the exact wording of lastError is part of what is checked.
    for (const auto& [name, reason] : cases) {
        QtAudioDevice device;
        device.setFileName(folder + name);
        device.command(AudioCommand::Open);
        EXPECT_EQ(device.lastError(), reason) << name;
    }
}

} // namespace
} // namespace quenlith
