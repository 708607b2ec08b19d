// The word lists and lexicons shipped in data/kt and data/samples: read as the program reads
// them, every code they give is one the phonetic fields hold, so a lexicon's forms can be set
// beside the targets of its word list.

#include "core/file_util.h"
#include "kt/lexicon.h"
#include "kt/word_list.h"
#include "support/phonetic_inventory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace quenlith {
namespace {

std::vector<std::string> shipped(const std::string& extension) {
    std::vector<std::string> paths;
    for (const char* folder : {"/data/kt", "/data/samples"})
        for (const auto& entry :
             std::filesystem::directory_iterator(std::string(QUENLITH_SOURCE_DIR) + folder))
            if (entry.path().extension() == extension) paths.push_back(entry.path().string());
    return paths;
}

// The codes of `text` that the phonetic fields cannot hold, as hex for the message.
std::string outside(const std::string& text) {
    const auto inventory = testing::phoneticInventory();
    std::string found;
    for (const char byte : text)
        if (const auto code = static_cast<unsigned char>(byte); !inventory.test(code))
            found += " 0x" + std::to_string(code);
    return found;
}

TEST(ShippedWordLists, EveryTargetAndLexiconFormIsInThePhoneticInventory) {
    const std::vector<std::string> lists = shipped(".wdl");
    ASSERT_FALSE(lists.empty());
    for (const std::string& listPath : lists) {
        SCOPED_TRACE(listPath);
        const auto list = readWordList(readWholeFile(listPath).value_or(""));
        ASSERT_TRUE(list.ok()) << list.error().message;
        for (const WordListRecord& record : list->records)
            EXPECT_EQ(outside(record.target), "") << record.gloss;

        // The lexicon beside the list, named as the sample's word-list line names it.
        const std::string lexiconPath = listPath.substr(0, listPath.size() - 4) + ".LTN";
        ASSERT_TRUE(fileExists(lexiconPath));
        const auto lexicon = readLexiconFile(readWholeFile(lexiconPath).value_or(""));
        ASSERT_TRUE(lexicon.ok()) << lexicon.error().message;
        ASSERT_GE(lexicon->lexiconLastRow, 0);
        for (int r = 0; r <= lexicon->lexiconLastRow; ++r) {
            const LexiconRow& row = lexicon->rows[static_cast<std::size_t>(r)];
            bool inList = false;
            for (const WordListRecord& record : list->records)
                inList = inList || record.gloss == row.gloss;
            EXPECT_TRUE(inList) << row.gloss << " is in no record of the list";
            for (const std::string& form : row.forms)
                EXPECT_EQ(outside(form), "") << row.gloss;
        }
    }
    // Every lexicon shipped belongs to a list, so none goes unchecked.
    EXPECT_EQ(shipped(".LTN").size(), lists.size());
}

} // namespace
} // namespace quenlith
