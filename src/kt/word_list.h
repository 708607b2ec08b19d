#pragma once

#include "core/result.h"
#include "kt/sample_document.h"

#include <string>
#include <string_view>
#include <vector>

namespace quenlith {

// The largest word list read: a list starts a sample, which holds 401 words.
inline constexpr std::size_t kMaxWordListFileBytes = std::size_t{1} << 20;

enum class ListLanguage { English, Spanish };

// One record of a word list or targets file, converted into this program's notation.
struct WordListRecord {
    std::string gloss;
    std::string target;
};

struct WordList {
    std::vector<WordListRecord> records;
    // The language of the last marker met in the unconverted glosses and targets.
    ListLanguage language = ListLanguage::English;
};

// Reads a .wdl file whole: one record per line, the gloss and the target separated by a
// comma. A record without its target, or more records than a sample holds, fails with the
// line; blank lines hold no record.
Parsed<WordList> readWordList(std::string_view bytes);

// The name a word list file gives its sample: the file part without its four-character
// extension, in upper case ("list1.wdl" gives "LIST1").
std::string wordListNameFor(std::string_view fileName);
// Whether a file name is taken as a word list: it ends in WDL, in any case (as the Open
// Word List File command and the command line both check).
bool isWordListName(std::string_view fileName);

// Replaces the sample by the one a word list starts: one entry per record, each
// transcription equal to its target, snapshots taken so that it counts as unchanged; dated
// `date`, untitled, its word-list line naming `name`.
void buildSampleFromWordList(SampleDocument& sample, const WordList& list, const std::string& name,
                             const std::string& date);

} // namespace quenlith
