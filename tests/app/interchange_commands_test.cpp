/*
 * Tests exporting a sample to CSV, TextGrid, EAF and CHAT, and importing word segments from a
 * TextGrid. InterchangeWorld opens a four-word sample whose first two words have segments in a
 * .qseg file beside it. A SilentDecoder gives the recording a known length. Each test queues
 * dialog answers on the FakeWorld and runs exportCommand or importSegmentsCommand. It then checks
 * the file written, the segments held, the unsaved state and the one message shown.
 */
#include "app/sample/interchange_commands.h"

#include "app/audio/audio_review.h"
#include "app/audio/recording.h"
#include "app/sample/sample_commands.h"
#include "core/file_util.h"
#include "kt/textgrid.h"
#include "support/fake_platform.h"

#include <gtest/gtest.h>

namespace quenlith {
namespace {

using testing::FakeWorld;

// A silent recording of the given length.
class SilentDecoder final : public RecordingDecoder {
  public:
    // Produces lengthMs of silence at 8000 samples per second, reported to start before a single
    // block. For example, 5000 ms gives 40000 zero samples.
    bool decode(const std::string&, const std::function<void(int, long long)>& start,
                const std::function<void(const float*, std::size_t)>& block,
                std::string*) override {
        const std::vector<float> samples(static_cast<std::size_t>(lengthMs * 8), 0.0F);
        start(8000, static_cast<long long>(samples.size()));
        block(samples.data(), samples.size());
        return true;
    }
    long long lengthMs = 5000;
};

// The header lines end in CRLF, with a line of kMaxEntries spaces among them. Four comma-separated
// word lines follow: cat, dog, fish and goat.
const std::string kSample = "1111\r\n1111\r\nDate of Sample: 5/2/2002\r\nWord List: none\r\n"
                            "Quenlith\r\n" +
                            std::string(kMaxEntries, ' ') +
                            "\r\nir\r\n\r\n"
                            "cat,kat,kat,\r\ndog,dog,dOg,\r\nfish,fiS,fis,\r\ngoat,got,dot,\r\n";

// A sample of four words, the first two with segments, and its recording beside it.
struct InterchangeWorld {
    InterchangeWorld() {
        world.useKtFolder();
        q.audio.decoder = &decoder;
        samplePath = world.write("data/kim.qen", kSample);
        recording = world.write("data/rec.wav", "RIFF");
        // Each .qseg line after the recording line gives the word number from 1, the gloss, and
        // the start and end in ms. Cat is 100-400 and dog is 600-900, which the tests expect
        // untouched when an import changes nothing.
        world.write("data/kim.qseg", "recording\trec.wav\n1\tcat\t100\t400\n2\tdog\t600\t900\n");
        // The fake audio's length matches the decoder's 5000 ms, so an interval at 5500 ms lies
        // past the end of the recording.
        world.audio.lengthMs = decoder.lengthMs;
        // The sample opens through the Open dialog, as a user would open it. The messages that
        // opening raises are cleared so that each test counts only its own.
        world.dialogs.openAnswers.push_back(samplePath);
        openSampleCommand(q);
        world.messages.shown.clear();
    }
    std::optional<Segment> segmentOf(int index) const {
        return q.sample.entries[static_cast<std::size_t>(index)].segment;
    }
    // Builds a one-tier "words" TextGrid from intervals given in rising order, filling gaps with
    // empty intervals and adding an empty 1000 ms tail. For example, {700,1000,"dog"} gives 0-700
    // "", 700-1000 "dog" and 1000-2000 "". The grid is written to data/kim.TextGrid, and the
    // function returns that path.
    std::string grid(const std::vector<TextGridInterval>& labelled) const {
        TextGridTier tier{"words", {}};
        long long at = 0;
        for (const TextGridInterval& interval : labelled) {
            if (interval.startMs > at) tier.intervals.push_back({at, interval.startMs, ""});
            tier.intervals.push_back(interval);
            at = interval.endMs;
        }
        tier.intervals.push_back({at, at + 1000, ""});
        return world.write("data/kim.TextGrid", writeTextGrid({0, at + 1000, {tier}}));
    }

    FakeWorld world;
    Quenlith& q = *world.q;
    SilentDecoder decoder;
    std::string samplePath, recording;
};

TEST(ExportCommand, TheTypeChosenSaysTheFormatAndTheWordOnShowIsStoredFirst) {
    const struct {
        const char* file;
        std::string startsWith;
    } cases[] = {
        {"out.csv", "\xEF\xBB\xBFNumber,Gloss,"},
        {"out.TextGrid", "File type = \"ooTextFile\""},
        {"out.textgrid", "File type = \"ooTextFile\""},
        {"out.eaf", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ANNOTATION_DOCUMENT"},
        {"out.cha", "@UTF8\n@Begin\n"},
    };
    for (const auto& c : cases) {
        InterchangeWorld w;
        // Typed over the first word, not yet stored.
        w.q.form.gloss.text = "cow";
        w.world.dialogs.saveAnswers.push_back(w.world.path(std::string("data/") + c.file));
        exportCommand(w.q);
        ASSERT_EQ(w.world.dialogs.saveRequests.size(), 1u) << c.file;
        const FileDialogRequest& asked = w.world.dialogs.saveRequests.front();
        EXPECT_EQ(asked.fileName, "kim") << "the dialog adds the extension of the type chosen";
        // One filter offers all four types, so the format follows the extension of the path
        // answered. The lowercase "out.textgrid" case shows that matching ignores case.
        for (const char* type : {"*.csv", "*.TextGrid", "*.eaf", "*.cha"})
            EXPECT_NE(asked.filter.find(type), std::string::npos) << type;
        const std::string written = w.world.read(w.world.path(std::string("data/") + c.file));
        EXPECT_EQ(written.rfind(c.startsWith, 0), 0u) << c.file << ":\n" << written;
        // "cow" appearing in every output shows that the form's unstored edit was stored before
        // writing.
        EXPECT_NE(written.find("cow"), std::string::npos) << c.file << ":\n" << written;
        EXPECT_EQ(w.q.form.status, std::string("Exported ") + c.file);
        // The words without a segment are named for the aligned formats.
        const bool aligned = c.startsWith.find("ooTextFile") != std::string::npos ||
                             c.startsWith.find("ANNOTATION") != std::string::npos;
        EXPECT_EQ(w.world.messages.shown.size(), aligned ? 1u : 0u) << c.file;
        if (aligned) {
            EXPECT_NE(w.world.messages.shown.back().text.find("word 3 (fish) has no segment"),
                      std::string::npos)
                << w.world.messages.shown.back().text;
        }
    }
}

TEST(ExportCommand, WhatCannotBeExportedIsSaidAndNoFileIsWritten) {
    const struct {
        const char* name;
        const char* file;
        std::function<void(Quenlith&)> before;
        std::string message;
    } cases[] = {
        {"a name of no known type", "out.txt", nullptr, "does not say which kind of file"},
        {"a TextGrid without segments", "out.TextGrid",
         [](Quenlith& q) {
             for (WordEntry& word : q.sample.entries)
                 word.segment.reset();
         },
         "no word has a segment"},
        {"a Gloss CHAT reserves a character of", "out.cha",
         [](Quenlith& q) { q.form.gloss.text = "cat?"; }, "word 1 (cat?) holds '?'"},
    };
    for (const auto& c : cases) {
        InterchangeWorld w;
        if (c.before) c.before(w.q);
        const std::string path = w.world.path(std::string("data/") + c.file);
        w.world.dialogs.saveAnswers.push_back(path);
        exportCommand(w.q);
        // Each refusal leaves no file at the chosen path and shows exactly one warning.
        EXPECT_FALSE(fileExists(path)) << c.name;
        ASSERT_EQ(w.world.messages.shown.size(), 1u) << c.name;
        EXPECT_EQ(w.world.messages.shown[0].icon, MessageIcon::Warning) << c.name;
        EXPECT_NE(w.world.messages.shown[0].text.find(c.message), std::string::npos)
            << c.name << ": " << w.world.messages.shown[0].text;
    }

    // Cancelled: nothing asked, nothing written.
    InterchangeWorld w;
    // With no save answer queued, the dialog returns nothing and the export stops without a
    // message.
    exportCommand(w.q);
    EXPECT_TRUE(w.world.messages.shown.empty());
}

TEST(ImportSegments, PairedIntervalsBecomeSegmentsThatSaveKeeps) {
    InterchangeWorld w;
    // dog moves, fish gets one, a label of no word, a goat past the end of the recording.
    w.world.dialogs.openAnswers.push_back(w.grid(
        {{700, 1000, "dog"}, {1200, 1500, "fish"}, {1600, 1700, "horse"}, {5500, 5800, "goat"}}));
    importSegmentsCommand(w.q);
    // Dog moves and fish gains a segment. Horse names no word. Goat at 5500-5800 ms lies past the
    // 5000 ms recording, so word 4 stays without one. Both unused labels are listed in the report.
    EXPECT_EQ(w.segmentOf(0), (Segment{100, 400})) << "a word the grid does not name keeps its own";
    EXPECT_EQ(w.segmentOf(1), (Segment{700, 1000}));
    EXPECT_EQ(w.segmentOf(2), (Segment{1200, 1500}));
    EXPECT_EQ(w.segmentOf(3), std::nullopt);
    EXPECT_TRUE(hasUnsavedChanges(w.q));
    ASSERT_EQ(w.world.messages.shown.size(), 1u);
    const std::string& report = w.world.messages.shown[0].text;
    // "2 words" counts dog and fish only. Cat is not named in the grid and keeps 100-400.
    EXPECT_NE(report.find("2 words have their segments from the tier \"words\" of kim.TextGrid"),
              std::string::npos)
        << report;
    // Times are shown in seconds with three decimals, so 1600 ms becomes 1.600.
    EXPECT_NE(report.find("\"horse\" at 1.600-1.700 s"), std::string::npos) << report;
    EXPECT_NE(report.find("\"goat\" at 5.500-5.800 s"), std::string::npos) << report;

    saveCommand(w.q);
    EXPECT_FALSE(hasUnsavedChanges(w.q));
    const std::string segments = w.world.read(w.world.path("data/kim.qseg"));
    // Saving rewrites kim.qseg with the imported segments, numbered from 1.
    EXPECT_NE(segments.find("2\tdog\t700\t1000"), std::string::npos) << segments;
    EXPECT_NE(segments.find("3\tfish\t1200\t1500"), std::string::npos) << segments;

    // The same TextGrid again changes nothing, so there is nothing new to save.
    w.world.dialogs.openAnswers.push_back(w.world.path("data/kim.TextGrid"));
    // The same grid yields the same segments, so no change is recorded.
    importSegmentsCommand(w.q);
    EXPECT_EQ(w.segmentOf(1), (Segment{700, 1000}));
    EXPECT_FALSE(hasUnsavedChanges(w.q));
}

TEST(ImportSegments, AnOverlappedSegmentIsClearedAndNamed) {
    InterchangeWorld w;
    // Fish at 300-650 overlaps cat's 100-400 and dog's 600-900, so both lose their segments. The
    // report lists each as "number gloss (it overlapped N)", separated by '\r'.
    w.world.dialogs.openAnswers.push_back(w.grid({{300, 650, "fish"}}));
    importSegmentsCommand(w.q);
    EXPECT_EQ(w.segmentOf(0), std::nullopt);
    EXPECT_EQ(w.segmentOf(1), std::nullopt);
    EXPECT_EQ(w.segmentOf(2), (Segment{300, 650}));
    ASSERT_EQ(w.world.messages.shown.size(), 1u);
    EXPECT_NE(
        w.world.messages.shown[0].text.find("1 cat (it overlapped 3)\r2 dog (it overlapped 3)"),
        std::string::npos)
        << w.world.messages.shown[0].text;
}

TEST(ImportSegments, NothingChangesWhenNothingPairsOrTheGridCannotBeRead) {
    const struct {
        const char* name;
        std::string grid; // empty: the TextGrid of the labels below
        std::vector<TextGridInterval> labels;
        std::string message;
    } cases[] = {
        {"no label is a word", "", {{100, 200, "horse"}}, "No interval of the tier \"words\""},
        {"not a TextGrid", "hello", {}, "could not be read:\rline 1: not a Praat text file"},
        {"no interval tier",
         "File type = \"ooTextFile\"\nObject class = \"TextGrid\"\n0\n1\n<absent>\n",
         {},
         "has no interval tier"},
    };
    // Each case must leave both stored segments and the unsaved state as they were, with one
    // message giving the reason.
    for (const auto& c : cases) {
        InterchangeWorld w;
        const std::string path =
            c.grid.empty() ? w.grid(c.labels) : w.world.write("data/kim.TextGrid", c.grid);
        w.world.dialogs.openAnswers.push_back(path);
        importSegmentsCommand(w.q);
        EXPECT_EQ(w.segmentOf(0), (Segment{100, 400})) << c.name;
        EXPECT_EQ(w.segmentOf(1), (Segment{600, 900})) << c.name;
        EXPECT_FALSE(hasUnsavedChanges(w.q)) << c.name;
        ASSERT_EQ(w.world.messages.shown.size(), 1u) << c.name;
        EXPECT_NE(w.world.messages.shown[0].text.find(c.message), std::string::npos)
            << c.name << ": " << w.world.messages.shown[0].text;
    }

    // Without a recording the times belong to nothing: no dialog opens.
    InterchangeWorld w;
    // New and closeAudioFile leave no recording. The one open request on record is
    // InterchangeWorld's own, so the import asks for no file.
    newCommand(w.q);
    closeAudioFile(w.q);
    w.world.messages.shown.clear();
    importSegmentsCommand(w.q);
    EXPECT_EQ(w.world.dialogs.openRequests.size(), 1u) << "only the sample's own Open";
    ASSERT_EQ(w.world.messages.shown.size(), 1u);
    EXPECT_NE(w.world.messages.shown[0].text.find("Open the recording first"), std::string::npos);
}

} // namespace
} // namespace quenlith
