/*
 * Tests the audio path from a file to speech segments and clips. Recordings made with sox and
 * espeak-ng, or Envelope values built by hand, go through SoundFileDecoder and analyseRecording
 * into an Envelope of per-bin minima and maxima and per-frame energies, which findSpeech turns
 * into millisecond segments. Other tests check rankedAt against a full sort, and check that
 * EnvelopeBuilder gives one result whatever the chunking or the announced length. They also check
 * that decoding failures carry a reason, that writeWavClip cuts a segment and refuses an over-long
 * one, and that progress reaches 1.0. The tests that generate audio need sox and espeak-ng on the
 * path, and one needs mkfifo.
 */
#include "app/audio/recording.h"
#include "app/audio/sound_file_decoder.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace quenlith {
namespace {

// Runs a shell command (sox, espeak-ng) that writes a test recording.
void run(const std::string& command) {
    // Standard error is discarded. A failing exit status fails the test, but the assertion returns
    // only from this helper, so the caller carries on.
    ASSERT_EQ(std::system((command + " 2>/dev/null").c_str()), 0) << command;
}

// Passes no progress callback. When the caller wants no error text, a local string receives it
// instead.
std::optional<Envelope> decoded(const std::string& path, std::string* error = nullptr) {
    SoundFileDecoder decoder;
    std::string ignored;
    return analyseRecording(decoder, path, {}, error ? error : &ignored);
}

struct Burst {
    double start, length; // seconds
};

// Tone bursts at known places over a faint noise floor, at a given gain in dB.
std::string bursts(const QTemporaryDir& dir, const std::string& name,
                   const std::vector<Burst>& list, double total, double gainDb = 0) {
    // Every part is written at 16 kHz mono into the same folder and overwritten by the next call,
    // so one QTemporaryDir serves a whole test.
    const std::string folder = dir.path().toStdString() + "/";
    std::string mix = "sox -m";
    run("sox -n -r 16000 -c 1 " + folder + "floor.wav synth " + std::to_string(total) +
        " whitenoise vol 0.003");
    mix += " " + folder + "floor.wav";
    int i = 0;
    for (const Burst& b : list) {
        const std::string part = folder + "b" + std::to_string(i++) + ".wav";
        // Padding each burst with start seconds of silence lines it up in time when sox -m mixes
        // all the parts over the floor.
        run("sox -n -r 16000 -c 1 " + part + " synth " + std::to_string(b.length) +
            " sine 300 vol 0.4 pad " + std::to_string(b.start) + " 0");
        mix += " " + part;
    }
    const std::string out = folder + name;
    // The gain scales the noise and the tones together, and trimming to total keeps the file
    // exactly that long.
    run(mix + " " + out + " gain " + std::to_string(gainDb) + " trim 0 " + std::to_string(total));
    return out;
}

TEST(FindSpeech, StretchesBetweenPausesOfGeneratedRecordings) {
    QTemporaryDir dir;
    struct Case {
        const char* name;
        std::vector<Burst> bursts;
        double total;
        PauseSettings settings;
        std::vector<Segment> expected;
    };
    // Expected segments are the bursts in milliseconds. Under the default settings, the 150 ms gap
    // from 0.8 s to 0.95 s joins two bursts, which settings of {100, 100} keep apart. A 50 ms
    // click yields no segment, and the last case's second burst ends at the file's end.
    const std::vector<Case> cases{
        {"three words",
         {{0.5, 0.4}, {1.3, 0.3}, {2.0, 0.6}},
         3.0,
         {},
         {{500, 900}, {1300, 1600}, {2000, 2600}}},
        {"a short pause joins", {{0.5, 0.3}, {0.95, 0.3}}, 1.8, {}, {{500, 1250}}},
        {"unless pauses may be short",
         {{0.5, 0.3}, {0.95, 0.3}},
         1.8,
         {100, 100},
         {{500, 800}, {950, 1250}}},
        {"a click is no word", {{0.5, 0.05}, {1.0, 0.3}}, 1.8, {}, {{1000, 1300}}},
        {"speech to the very end", {{0.2, 0.3}, {0.8, 0.2}}, 1.0, {}, {{200, 500}, {800, 1000}}},
    };
    for (const Case& c : cases) {
        // A copy 24 dB quieter must give the same segments, since speech is judged against the
        // recording's own floor.
        for (double gain : {0.0, -24.0}) {
            const auto envelope = decoded(bursts(dir, "rec.wav", c.bursts, c.total, gain));
            ASSERT_TRUE(envelope) << c.name;
            const auto found = findSpeech(*envelope, c.settings);
            ASSERT_EQ(found.size(), c.expected.size()) << c.name << " at gain " << gain;
            for (std::size_t i = 0; i < found.size(); ++i) {
                // Within two analysis frames of where the sound starts and stops.
                EXPECT_NEAR(found[i].startMs, c.expected[i].startMs, 20) << c.name << " " << i;
                EXPECT_NEAR(found[i].endMs, c.expected[i].endMs, 20) << c.name << " " << i;
            }
        }
    }
}

TEST(FindSpeech, SpeechIsWhatRisesSixDecibelsAboveTheFloor) {
    // Envelopes made by hand: 8 ms frames of 64 samples at 8 kHz, 500 frames (4 s), quiet at
    // a given energy except for louder stretches.
    struct Loud {
        std::size_t first, last; // frames
        float energy;
    };
    struct Case {
        const char* name;
        float floor;
        std::vector<Loud> louder;
        std::vector<Segment> expected;
    };
    const float floor = 1e-6F;
    // Turns decibels above the floor into an energy by the power ratio 10^(dB/10); 6 dB is about
    // four times the floor.
    const auto up = [&](double db) { return static_cast<float>(floor * std::pow(10.0, db / 10)); };
    // The first three cases have no stretch above their own floor, whether that floor is zero,
    // steady or the largest float, so they give no segment.
    const std::vector<Case> cases{
        {"silence", 0.F, {}, {}},
        {"a steady tone", 0.1F, {}, {}},
        {"nothing but the largest energy there is", std::numeric_limits<float>::max(), {}, {}},
        {"two words", floor, {{100, 150, 1e-2F}, {300, 360, 1e-2F}}, {{800, 1200}, {2400, 2880}}},
        {"a word from the start", floor, {{0, 40, 1e-2F}}, {{0, 320}}},
        {"a word to the end", floor, {{450, 500, 1e-2F}}, {{3600, 4000}}},
        {"a word out of silence", 0.F, {{200, 260, 1e-3F}}, {{1600, 2080}}},
        {"just short of 6 dB", floor, {{100, 200, up(5.9)}}, {}},
        {"just past 6 dB", floor, {{100, 200, up(6.1)}}, {{800, 1600}}},
        {"the loudest at full scale",
         floor,
         {{100, 120, 1.F}, {300, 320, 1.F}},
         {{800, 960}, {2400, 2560}}},
    };
    for (const Case& c : cases) {
        Envelope envelope;
        envelope.sampleRate = 8000;
        // 32 samples a bin and two bins a frame make frames of 64 samples, 8 ms at 8 kHz. frames
        // is the length in samples, 32000 for 4 s, and the 1000 bins stay at zero.
        envelope.binFrames = 32;
        envelope.frameBins = 2;
        envelope.frames = 500 * 64;
        envelope.mins.assign(1000, 0.F);
        envelope.maxs.assign(1000, 0.F);
        envelope.energy.assign(500, c.floor);
        // std::fill stops before last, so a stretch covers frames first up to last - 1. At 8 ms a
        // frame, frames 100 to 150 become 800 to 1200 ms.
        for (const Loud& l : c.louder)
            std::fill(envelope.energy.begin() + static_cast<std::ptrdiff_t>(l.first),
                      envelope.energy.begin() + static_cast<std::ptrdiff_t>(l.last), l.energy);
        const std::vector<Segment> found = findSpeech(envelope);
        ASSERT_EQ(found.size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].startMs, c.expected[i].startMs) << c.name << " " << i;
            EXPECT_EQ(found[i].endMs, c.expected[i].endMs) << c.name << " " << i;
        }
    }
}

TEST(FindSpeech, FindsEachSpokenWordOfASynthesisedList) {
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString() + "/";
    const std::vector<std::string> words{"balloon", "fish", "television", "cup", "zipper"};
    std::string concat = "sox";
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string part = folder + std::to_string(i) + ".wav";
        run("espeak-ng -w " + part + " " + words[i]);
        // espeak-ng's own lead-in and tail are short; half a second apart is a clear pause.
        run("sox " + part + " " + part + ".p.wav pad 0.5 0.5");
        concat += " " + part + ".p.wav";
    }
    run(concat + " " + folder + "list.wav");
    const auto envelope = decoded(folder + "list.wav");
    ASSERT_TRUE(envelope);
    EXPECT_EQ(findSpeech(*envelope).size(), words.size());
}

TEST(FindSpeech, FindsTheFortyOneWordsOfTheDemoRecording) {
    const auto envelope = decoded(QUENLITH_SOURCE_DIR "/data/samples/SCREEN.wav");
    ASSERT_TRUE(envelope);
    EXPECT_EQ(findSpeech(*envelope).size(), 41U);
}

TEST(RankedAt, AgreesWithSortingAtEveryRank) {
    // The fixed seed gives the same data on every run. Raising to the fifth power crowds values
    // near zero, where many share their high bits.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> spread(-1.F, 1.F);
    std::vector<float> noisy(3001);
    for (float& value : noisy)
        value = std::pow(spread(random), 5.F); // crowded near 0
    std::vector<float> energies(2000);
    for (float& value : energies)
        value = std::abs(spread(random)) * 1e-3F;
    const float tiny = std::numeric_limits<float>::denorm_min();
    struct Case {
        const char* name;
        std::vector<float> values;
    };
    const std::vector<Case> cases{
        {"one value", {0.25F}},
        {"all equal", std::vector<float>(50, 0.125F)},
        {"zeros among energies", {0.F, 1e-9F, 0.F, 4e-6F, 0.F, 0.5F, 1e-9F}},
        {"negatives and positives", {-2.F, 3.F, -0.5F, 0.F, 1e-30F, -1e-30F, 7.F, -7.F}},
        {"denormals and huge", {tiny, 2 * tiny, -tiny, 3e38F, -3e38F, 1.F, 0.F}},
        {"values sharing their high bits",
         {1.F, std::nextafter(1.F, 2.F), 1.0000005F, std::nextafter(1.F, 0.F), 1.F, 1.0000002F}},
        {"random, crowded near zero", noisy},
        {"random energies", energies},
    };
    for (const Case& c : cases) {
        std::vector<float> sorted = c.values;
        std::sort(sorted.begin(), sorted.end());
        // rankedAt(values, rank) must give the rank-th smallest value, counting from 0, for every
        // rank, with duplicates and both signs included.
        for (std::size_t rank = 0; rank < sorted.size(); ++rank)
            ASSERT_EQ(rankedAt(c.values, rank), sorted[rank]) << c.name << " at rank " << rank;
    }
}

TEST(Envelope, KeepsMinimumAndMaximumOfEveryFewMilliseconds) {
    // Chunks of 333 samples cross bin boundaries, so the builder must carry partial bins from one
    // add call to the next.
    EnvelopeBuilder builder(8000);
    std::vector<float> samples(8000, 0.F);
    samples[4000] = 0.75F; // at 500 ms
    samples[6000] = -0.5F; // at 750 ms
    // Fed in awkward pieces, as a decoder hands them over.
    for (std::size_t at = 0; at < samples.size(); at += 333)
        builder.add(samples.data() + at, std::min<std::size_t>(333, samples.size() - at));
    const Envelope envelope = builder.finish();

    // Sample 4000 lies at 500 ms, so range(500, 501) holds it while range(0, 499) sees only zeros.
    // range(400, 400) is empty and gives zeros, and a range reaching past 1000 ms still returns
    // what lies within the recording.
    EXPECT_EQ(envelope.lengthMs(), 1000);
    EXPECT_EQ(envelope.range(0, 1000), (std::pair{-0.5F, 0.75F}));
    EXPECT_EQ(envelope.range(500, 501), (std::pair{0.F, 0.75F}));
    EXPECT_EQ(envelope.range(0, 499), (std::pair{0.F, 0.F}));
    EXPECT_EQ(envelope.range(600, 2000), (std::pair{-0.5F, 0.F}));
    EXPECT_EQ(envelope.range(400, 400), (std::pair{0.F, 0.F}));
    EXPECT_EQ(envelope.energy.size(), 125U) << "8 ms frames";
}

TEST(Envelope, IsTheSameWhateverLengthTheDecoderAnnounced) {
    // A wobbling tone with a loud spike, neither a whole number of bins long.
    std::vector<float> samples(8000 * 3 + 77);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.6F * static_cast<float>(std::sin(0.01 * static_cast<double>(i * i % 9973)));
    samples[12345] = -0.99F;
    const auto build = [&](long long expectedFrames) {
        EnvelopeBuilder builder(8000, expectedFrames);
        for (std::size_t at = 0; at < samples.size(); at += 1000)
            builder.add(samples.data() + at, std::min<std::size_t>(1000, samples.size() - at));
        return builder.finish();
    };
    const Envelope unknown = build(0);
    // 24077 samples in 32-sample bins make 752 whole bins plus one bin of 13 samples, 753 in all.
    ASSERT_EQ(unknown.mins.size(), (samples.size() + 31) / 32);
    // A header may tell the truth, too little, far too much or nonsense.
    for (long long announced : {static_cast<long long>(samples.size()), 100LL, 1LL << 40, -5LL}) {
        const Envelope envelope = build(announced);
        EXPECT_EQ(envelope.frames, unknown.frames) << announced;
        EXPECT_EQ(envelope.mins, unknown.mins) << announced;
        EXPECT_EQ(envelope.maxs, unknown.maxs) << announced;
        EXPECT_EQ(envelope.energy, unknown.energy) << announced;
    }
}

TEST(SoundFileDecoder, DecodesWavAndMp3AndNamesWhatFails) {
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString() + "/";
    run("sox -n -r 22050 -c 2 " + folder + "stereo.wav synth 2 sine 300 vol 0.5");

    // An MP3 written with the same library.
    SF_INFO info{};
    info.samplerate = 22050;
    info.channels = 1;
    info.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    // This needs a libsndfile with MPEG support; if sf_open fails, the assertion shows the
    // library's last error.
    SNDFILE* mp3 = sf_open((folder + "tone.mp3").c_str(), SFM_WRITE, &info);
    ASSERT_NE(mp3, nullptr) << sf_strerror(nullptr);
    std::vector<float> tone(22050 * 2);
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] =
            0.5F * static_cast<float>(std::sin(2 * M_PI * 300 * static_cast<double>(i) / 22050));
    sf_writef_float(mp3, tone.data(), static_cast<sf_count_t>(tone.size()));
    sf_close(mp3);

    // Larger than the decoder's read buffer: a byte lost or read twice where the buffer is
    // refilled would turn the sine into noise.
    run("sox -n -r 44100 -c 2 " + folder + "long.wav synth 20 sine 300 vol 0.5");

    const std::pair<const char*, long long> recordings[] = {
        {"stereo.wav", 2000}, {"tone.mp3", 2000}, {"long.wav", 20000}};
    // Each full second from 500 ms must still swing near plus and minus 0.5. A 2000 ms file checks
    // only the window from 500 to 1500 ms.
    for (const auto& [name, lengthMs] : recordings) {
        const auto envelope = decoded(folder + name);
        ASSERT_TRUE(envelope) << name;
        EXPECT_NEAR(static_cast<double>(envelope->lengthMs()), static_cast<double>(lengthMs), 60)
            << name;
        for (long long at = 500; at + 1000 < lengthMs; at += 1000) {
            const auto [low, high] = envelope->range(at, at + 1000);
            EXPECT_NEAR(high, 0.5, 0.05) << name << " at " << at << " ms";
            EXPECT_NEAR(low, -0.5, 0.05) << name << " at " << at << " ms";
        }
    }

    std::ofstream(folder + "text.wav") << "this is not a recording";
    std::ofstream(folder + "empty.wav");
    run("sox -n -r 8000 -c 1 " + folder + "silent.wav trim 0 0");
    // Text, an empty file, a missing file and a header with no samples must each fail with a
    // reason that is not empty.
    for (const char* name : {"text.wav", "empty.wav", "missing.mp3", "silent.wav"}) {
        std::string error;
        EXPECT_FALSE(decoded(folder + name, &error)) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
}

// A pipe would hold the decoder for ever and a folder gave "Format not recognised": each is
// refused at once with what it is.
TEST(SoundFileDecoder, NamesWhatIsNoFile) {
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString() + "/";
    // The pipe and the folder carry audio names, so only their file type can be the reason they
    // are refused.
    ASSERT_EQ(::mkfifo((folder + "pipe.wav").c_str(), 0600), 0);
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder + "folder.wav")));
    const std::pair<std::string, std::string> cases[] = {
        {"pipe.wav", "It cannot be read: it is a pipe (FIFO), not a file."},
        {"folder.wav", "It cannot be read: it is a folder, not a file."},
        {"missing.wav", "It cannot be read: No such file or directory."},
    };
    for (const auto& [name, reason] : cases) {
        std::string error;
        EXPECT_FALSE(decoded(folder + name, &error)) << name;
        // The missing file's reason ends in the system's own message for a missing file.
        EXPECT_EQ(error, reason) << name;
    }
}

TEST(WavClip, HoldsTheSegmentOfTheRecording) {
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString() + "/";
    // The source is three seconds of 8-bit mono at 8 kHz. The clip from 500 to 1750 ms must decode
    // to 1250 ms at the same rate, written to a name with a space in it.
    run("sox -n -r 8000 -c 1 -b 8 " + folder + "rec.wav synth 3 sine 300 vol 0.5");
    std::string error;
    ASSERT_TRUE(writeWavClip(folder + "rec.wav", {500, 1750}, folder + "kim cat.wav", &error))
        << error;
    const auto clip = decoded(folder + "kim cat.wav");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->sampleRate, 8000);
    EXPECT_EQ(clip->lengthMs(), 1250);

    // A segment lying wholly past the 3 s recording fails, and a missing source is named in the
    // error.
    EXPECT_FALSE(writeWavClip(folder + "rec.wav", {4000, 5000}, folder + "out.wav", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(writeWavClip(folder + "none.wav", {0, 100}, folder + "out.wav", &error));
    EXPECT_NE(error.find("none.wav"), std::string::npos);
}

TEST(WavClip, RefusesASegmentFarLongerThanAWord) {
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString() + "/";
    // The recording lasts 11 minutes. A segment of 650 000 ms exceeds the 10-minute limit of 600
    // 000 ms and writes nothing, while exactly 600 000 ms is allowed.
    run("sox -n -r 8000 -c 1 -b 8 " + folder + "long.wav synth 660 sine 300 vol 0.5");
    std::string error;
    EXPECT_FALSE(writeWavClip(folder + "long.wav", {0, 650'000}, folder + "out.wav", &error));
    EXPECT_EQ(error, "the segment is longer than a clip may be (10 minutes)");
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(folder + "out.wav")));
    EXPECT_TRUE(writeWavClip(folder + "long.wav", {0, 600'000}, folder + "out.wav", &error))
        << error;
}

TEST(SoundFileDecoder, ReportsProgressToTheEnd) {
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/long.wav";
    // Thirty seconds of audio must give at least ten reports, which never fall and end at exactly
    // 1.0.
    run("sox -n -r 8000 -c 1 " + path + " synth 30 sine 300");
    SoundFileDecoder decoder;
    std::vector<double> reports;
    std::string error;
    ASSERT_TRUE(analyseRecording(
        decoder, path, [&](double f) { reports.push_back(f); }, &error));
    ASSERT_GE(reports.size(), 10U);
    EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
    EXPECT_DOUBLE_EQ(reports.back(), 1.0);
}

} // namespace
} // namespace quenlith
