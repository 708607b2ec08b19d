// The lookup's search by halves against its entry-by-entry scan: the same entry (the first of
// equal glosses) for every gloss of the shipped dictionaries and for words around them.
#include "core/cp1252.h"
#include "kt/dictionary_file.h"
#include "kt/target_proposal.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace quenlith {
namespace {

std::string readShipped(const std::string& name) {
    std::ifstream in(std::string(QUENLITH_SOURCE_DIR "/data/kt/") + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void expectSearchesAgree(const PhoneticDictionary& d, std::string_view word, bool spanish) {
    EXPECT_EQ(findGlossEntry(d, word, spanish), scanForGlossEntry(d, word, spanish))
        << "\"" << word << "\"";
}

TEST(GlossSearch, AgreesWithTheScanOnEveryShippedGloss) {
    struct Shipped {
        const char* file;
        bool spanish;
    };
    for (const Shipped& shipped : {Shipped{"USAEngli.qnd", false}, Shipped{"Spanish.qnd", true}}) {
        SCOPED_TRACE(shipped.file);
        auto read = readDictionaryFile(readShipped(shipped.file), !shipped.spanish);
        ASSERT_TRUE(read.ok());
        const PhoneticDictionary& d = read->dictionary;
        ASSERT_TRUE(d.ordered()) << "a shipped dictionary out of order is searched entry by entry";
        int found = 0;
        for (int n = 1; n <= d.entryCount; ++n) {
            const std::string word = toLower1252(cutAtFirstBlank(d.entryGloss(n)));
            if (word.empty()) continue;
            const int entry = findGlossEntry(d, word, shipped.spanish);
            ASSERT_EQ(entry, scanForGlossEntry(d, word, shipped.spanish)) << word;
            // Every gloss finds itself, or an earlier entry of the same gloss.
            EXPECT_LE(entry, n) << word;
            found += entry > 0;
            // Words just around the gloss: a letter more, a letter less, a blank after.
            expectSearchesAgree(d, word + "a", shipped.spanish);
            expectSearchesAgree(d, word + "\xFF", shipped.spanish);
            expectSearchesAgree(d, word.substr(0, word.size() - 1), shipped.spanish);
            expectSearchesAgree(d, word + " x", shipped.spanish);
        }
        EXPECT_GT(found, d.entryCount / 2);
        for (const char* word : {"a", "aaaa", "zzzzzz", "\xFF", "0", "'", "~", "Cat", "CAT",
                                 "abcdefghijklmnopqrstuvwxyz", "m", "qqqq", "1st", "zebras"})
            expectSearchesAgree(d, word, shipped.spanish);
    }
}

TEST(GlossSearch, FindsTheFirstOfEqualGlossesAndOnlyWholeGlosses) {
    // Ordered: blank-padded glosses ascend byte by byte, "ice cream" before "iceberg".
    const std::string file = "bat,b\r\ncat,k1\r\ncat,k2\r\ncat,k3\r\nice,i1\r\nice cream,i2\r\n"
                             "ice cream,i3\r\niceberg,i4\r\nsea,s\r\nseal,s2\r\n"
                             "zoo,z\r\n";
    for (const bool index : {true, false}) {
        SCOPED_TRACE(index ? "letter index" : "no letter index");
        auto read = readDictionaryFile(file, index);
        ASSERT_TRUE(read.ok());
        const PhoneticDictionary& d = read->dictionary;
        ASSERT_TRUE(d.ordered());
        struct Case {
            std::string word;
            int entry;
        };
        const std::vector<Case> cases = {
            {"cat", 2},   {"ice", 5}, {"iceberg", 8}, {"ice cream", 0}, {"sea", 9},
            {"seal", 10}, {"se", 0},  {"seals", 0},   {"aardvark", 0},  {"zoos", 0},
            {"bat", 1},   {"zoo", 11}, {"Cat", 0},    {"ca", 0},        {"\xFF", 0},
        };
        for (const bool spanish : {false, true}) {
            for (const Case& c : cases) {
                EXPECT_EQ(findGlossEntry(d, c.word, spanish), c.entry) << c.word;
                EXPECT_EQ(scanForGlossEntry(d, c.word, spanish), c.entry) << c.word;
            }
        }
    }
}

TEST(GlossSearch, AFileOutOfOrderIsScannedAsBefore) {
    struct Case {
        const char* name;
        std::string file;
        bool ordered;
    };
    const std::vector<Case> cases = {
        {"ascending", "apple,a\r\nbat,b\r\n", true},
        {"descending", "bat,b\r\napple,a\r\n", false},
        // In byte order, but the initials (either case) go b, a: the scan stops at "Bob".
        {"capital first", "Apple,a\r\nBob,b\r\napple,a2\r\n", false},
        {"control byte", "ap\tple,a\r\nbat,b\r\n", false},
        {"blank gloss first", "\" x\",a\r\napple,b\r\n", true},
        {"a blank before the longer", "ice cream,a\r\niceberg,b\r\n", true},
        {"longer before its start", "iceberg,a\r\nice,b\r\n", false},
        {"trailing blank", "ab ,a\r\nab,b\r\n", true},
        {"long, ascending", "abcdefghijklmnopqrstu,a\r\nabcdefghijklmnopqrstv,b\r\n", true},
        {"long, descending", "abcdefghijklmnopqrstv,a\r\nabcdefghijklmnopqrstu,b\r\n", false},
        {"long, apart after the width",
         std::string(24, 'a') + "z,a\r\n" + std::string(24, 'a') + "b,b\r\n", true},
        {"control byte in a later gloss", "apple,a\r\nba\tt,b\r\n", false},
        {"control byte late in a long gloss", "abcdefghijklmnopqrs\x01,a\r\nbat,b\r\n", false},
        {"bytes above 127 last", "zoo,a\r\n\xE9t\xE9,b\r\n", true},
        {"bytes above 127 first", "\xE9t\xE9,a\r\nzoo,b\r\n", false},
    };
    for (const Case& c : cases) {
        // Alone, and with entries after it: a gloss is compared many bytes at a time where the
        // file goes on far enough past it, byte by byte near its end.
        for (const std::string& after :
             {std::string(),
              std::string("\xFF\xFF\xFF\xFF\xFF\xFF,x\r\n\xFF\xFF\xFF\xFF\xFF\xFF,y\r\n")}) {
            auto read = readDictionaryFile(c.file + after, true);
            ASSERT_TRUE(read.ok()) << c.name;
            const PhoneticDictionary& d = read->dictionary;
            EXPECT_EQ(d.ordered(), c.ordered) << c.name << (after.empty() ? "" : ", entries after");
            for (const char* word : {"apple", "bat", "bob", "ap", "x", "zzz", "ice", "iceberg"})
                EXPECT_EQ(findGlossEntry(d, word, false), scanForGlossEntry(d, word, false))
                    << c.name << ": " << word;
        }
    }
    // Out of order, the lookup keeps the scan's answer even where a search would differ.
    auto read = readDictionaryFile("Apple,a\r\nBob,b\r\napple,a2\r\n", true);
    EXPECT_EQ(findGlossEntry(read->dictionary, "apple", false), 0);
}

} // namespace
} // namespace quenlith
