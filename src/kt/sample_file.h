#pragma once

#include "core/result.h"
#include "kt/config_files.h"
#include "kt/sample_document.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quenlith {

// One word line of a sample file.
struct SampleWord {
    std::string gloss;
    std::string target;
    std::string transcription;
    std::string remark;
};

// A sample file (.qen) as KT reads it: eight header lines, then one line per word.
struct SampleFile {
    std::string flagLine1;
    std::string flagLine2;
    std::string dateLine;
    std::string wordListLine;
    std::string formatMarker;
    std::string codeLine;
    std::string headerLine7;
    std::string headerLine8;
    std::vector<SampleWord> words;
    // A target holds a sound that only Spanish transcriptions use.
    bool looksSpanish = false;
};

inline constexpr std::string_view kFormatMarker = "Quenlith";
inline constexpr std::size_t kCodeLineLength = 401;
inline constexpr std::size_t kRemarkLimit = 54;
// The largest sample file read: 401 words of over 2,500 bytes each, far more than the fields
// hold. Anything larger is not a sample, and is refused before it fills the memory.
inline constexpr std::size_t kMaxSampleFileBytes = std::size_t{1} << 20;

// Reads the whole file into a new object. Files in KT's older notation (line 5 other than
// "Quenlith") come back converted into this program's notation. A failure names the line.
Parsed<SampleFile> readSampleFile(std::string_view bytes);

// The file's bytes, each line ended by CR LF; line 5 is always "Quenlith".
std::string writeSampleFile(const SampleFile& file);

// A value of a sample file that would not come back as written: a header line (word -1) or
// a field of word `word` (counted from 0 in the file).
struct SampleFileProblem {
    int word = -1;
    std::string field; // "Gloss", "Remark", ... or "header line 3"
    std::string reason;
};

// The first value that the file cannot keep: a character the reader would not give back as
// written, or more words than a sample holds.
std::optional<SampleFileProblem> unstorableInSampleFile(const SampleFile& file);

// The first value of `meant` that `bytes`, read back, do not give back as written (or why
// they cannot be read at all). The format marker and the language guess are not values the
// writer keeps.
std::optional<SampleFileProblem> readBackDifference(const SampleFile& meant,
                                                    std::string_view bytes);

// The code shown for word `index` of a file: its character of the code line, or the
// displayName of the CodeTable row with that abbreviation (the last such row).
std::string codeShownFor(const CodeTable& codes, std::string_view codeLine, std::size_t index);

// The character the code line holds for a word's code: the abbreviation of the first row
// named so, else the code's first character, else a space.
char codeAbbreviationFor(const CodeTable& codes, const std::string& code);

// A word that Save leaves out of the file: marked deleted, or without gloss, target or
// transcription.
bool isLeftOut(const WordEntry& entry);

// The file Save writes for the sample: the written words in order, their remarks cut to 54
// characters, the code line built for them and the flag lines lengthened to the sample.
SampleFile sampleFileFrom(const SampleDocument& sample, const CodeTable& codes);

// Replaces the sample's header and entries by the file's: codes as the window shows them,
// snapshots taken, every slot past the last word emptied. The file's words must fit the
// entry table (the reader makes sure they do).
void loadSampleInto(SampleDocument& sample, const SampleFile& file, const CodeTable& codes);

} // namespace quenlith
