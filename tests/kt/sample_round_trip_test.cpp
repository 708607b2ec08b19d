// Whatever words a sample holds, Save either refuses them before writing or the file reads
// back with exactly those words.
#include "kt/sample_file.h"

#include "kt/word_list.h"
#include "phonetic/notation.h"

#include <gtest/gtest.h>

#include "core/file_util.h"

#include <filesystem>
#include <random>

namespace quenlith {
namespace {

// Field texts drawn to hit the reader's special characters often: commas, quotes, blanks
// and tabs (first or not), line breaks, and every other byte of Windows-1252.
class WordMaker {
  public:
    explicit WordMaker(unsigned seed) : random_(seed) {}

    std::string text(std::size_t most) {
        std::string out;
        const std::size_t length = pick(most + 1);
        for (std::size_t i = 0; i < length; ++i) {
            switch (pick(8)) {
            case 0:
                out += ',';
                break;
            case 1:
                out += '"';
                break;
            case 2:
                out += pick(2) ? ' ' : '\t';
                break;
            case 3:
                out += pick(2) ? '\r' : '\n';
                break;
            default:
                out += static_cast<char>(pick(256));
                break;
            }
        }
        return out;
    }

    SampleWord word() {
        // Most words are plain, so that a sample of many words can still be stored whole.
        if (pick(4) != 0) return {plain(), plain(), plain(), plain()};
        return {text(6), text(6), text(6), text(8)};
    }

    std::string plain() {
        std::string out;
        const std::size_t length = pick(7);
        for (std::size_t i = 0; i < length; ++i)
            out += static_cast<char>('a' + pick(26));
        return out;
    }

    std::size_t pick(std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
    }

  private:
    std::mt19937 random_;
};

SampleFile fileOf(std::vector<SampleWord> words) {
    SampleFile file;
    file.flagLine1 = std::string(words.size(), '1');
    file.flagLine2 = file.flagLine1;
    file.dateLine = "Date of Sample: 5/2/2002";
    file.wordListLine = "Word List: none";
    file.formatMarker = std::string(kFormatMarker);
    file.codeLine = std::string(kCodeLineLength, ' ');
    file.headerLine7 = "ir";
    file.words = std::move(words);
    return file;
}

// The property itself, on one file: refused before writing, or read back identical. A refusal
// must also be needed: what is refused really would not come back.
void expectRefusedOrIdentical(const SampleFile& file, const std::string& what) {
    SCOPED_TRACE(what);
    const std::string bytes = writeSampleFile(file);
    const auto refused = unstorableInSampleFile(file);
    const auto difference = readBackDifference(file, bytes);
    if (refused) {
        if (file.words.size() <= static_cast<std::size_t>(kMaxEntries)) {
            EXPECT_TRUE(difference) << "refused without need: " << refused->field << " of word "
                                    << refused->word << ", " << refused->reason;
        }
        return;
    }
    ASSERT_FALSE(difference) << difference->field << " of word " << difference->word << ": "
                             << difference->reason;
    const auto back = readSampleFile(bytes);
    ASSERT_TRUE(back.ok());
    ASSERT_EQ(back->words.size(), file.words.size());
    for (std::size_t i = 0; i < file.words.size(); ++i) {
        EXPECT_EQ(back->words[i].gloss, file.words[i].gloss);
        EXPECT_EQ(back->words[i].target, file.words[i].target);
        EXPECT_EQ(back->words[i].transcription, file.words[i].transcription);
        EXPECT_EQ(back->words[i].remark, file.words[i].remark);
    }
}

TEST(SampleRoundTrip, GeneratedWordsAreRefusedOrReadBackIdentical) {
    WordMaker make(20021205);
    for (const std::size_t count : {0u, 1u, 2u, 7u, 401u}) {
        for (int round = 0; round < (count > 7 ? 20 : 300); ++round) {
            std::vector<SampleWord> words;
            for (std::size_t i = 0; i < count; ++i)
                words.push_back(make.word());
            expectRefusedOrIdentical(fileOf(std::move(words)), std::to_string(count) +
                                                                   " words, round " +
                                                                   std::to_string(round));
        }
    }
}

// Each byte value alone, in every field, and every phonetic code in the phonetic fields.
TEST(SampleRoundTrip, EveryByteInEveryField) {
    for (int b = 0; b < 256; ++b) {
        const std::string c(1, static_cast<char>(b));
        for (const std::string& text : {c, "a" + c, c + "a"}) {
            expectRefusedOrIdentical(fileOf({{text, "kQt", "kQt", ""}}),
                                     "gloss " + std::to_string(b));
            expectRefusedOrIdentical(fileOf({{"cat", text, text, ""}}),
                                     "phonetic " + std::to_string(b));
            expectRefusedOrIdentical(fileOf({{"cat", "kQt", "kQt", text}}),
                                     "remark " + std::to_string(b));
        }
    }
}

TEST(SampleRoundTrip, KnownTroubleIsRefused) {
    struct Case {
        const char* what;
        SampleWord word;
        const char* field;
    };
    const std::vector<Case> cases = {
        {"a comma in the gloss", {"yes, please", "jEs", "jEs", ""}, "Gloss"},
        {"a gloss starting with a quote", {"\"hi", "haI", "haI", ""}, "Gloss"},
        {"a line break in the remark", {"cat", "kQt", "kQt", "one\r\ntwo"}, "Remark"},
        {"a target starting with a juncture", {"cat", " kQt", " kQt", ""}, "Target"},
        {"a comma and quote in the target", {"cat", "k,\"", "kQt", ""}, "Target"},
    };
    for (const Case& c : cases) {
        const auto refused = unstorableInSampleFile(fileOf({{"dog", "dOg", "dOg", ""}, c.word}));
        ASSERT_TRUE(refused) << c.what;
        EXPECT_EQ(refused->word, 1) << c.what;
        EXPECT_EQ(refused->field, c.field) << c.what;
    }
    std::vector<SampleWord> tooMany(402, {"w", "w", "w", ""});
    EXPECT_TRUE(unstorableInSampleFile(fileOf(tooMany)));
    SampleFile named = fileOf({});
    // A comma is kept by quoting the line's value, which then cannot hold a quote of its own.
    named.wordListLine = "Word List: A,B";
    EXPECT_FALSE(unstorableInSampleFile(named));
    named.wordListLine = "Word List: A,\"B";
    ASSERT_TRUE(unstorableInSampleFile(named));
    EXPECT_EQ(unstorableInSampleFile(named)->field, "header line 4");
}

// The seeds of the round-trip fuzz target, among them what it once found (a remark with a
// quote and a comma): each reads, and is refused or written back to the same words.
TEST(SampleRoundTrip, FuzzSeedsAreRefusedOrReadBackIdentical) {
    const std::filesystem::path seeds =
        std::filesystem::path(QUENLITH_SOURCE_DIR) / "tests/fuzz/corpus/sample_round_trip";
    int seen = 0;
    for (const auto& entry : std::filesystem::directory_iterator(seeds)) {
        const auto bytes = readWholeFile(entry.path().string());
        ASSERT_TRUE(bytes) << entry.path();
        const auto file = readSampleFile(*bytes);
        ASSERT_TRUE(file.ok()) << entry.path() << ": " << file.error().message;
        const auto refused = unstorableInSampleFile(file.value());
        const auto difference = readBackDifference(file.value(), writeSampleFile(file.value()));
        EXPECT_EQ(refused.has_value(), difference.has_value())
            << entry.path() << ": " << (refused ? refused->reason : difference->reason);
        ++seen;
    }
    EXPECT_GE(seen, 5);
}

// A juncture written '+' in a word list's target becomes a blank: first in the target, the
// sample could not keep it, so the list is refused rather than saved as another word.
TEST(SampleRoundTrip, WordListJunctureFirstIsRefused) {
    EXPECT_EQ(convertWordListTarget("+aIs").front(), ' ');
    EXPECT_FALSE(readWordList("ice,+aIs\r\n").ok());
    EXPECT_TRUE(readWordList("ice cream,aIs+krim\r\n").ok());
}

} // namespace
} // namespace quenlith
