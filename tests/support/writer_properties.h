// What every writer promises for values that were never read from a file (typed, chosen in a
// dialog, taken from a file name): it refuses them, or they read back as they were. Shared by
// the writers' fuzz target and the logic tests, which feed them values of their own.
#pragma once

#include "core/text_io.h"
#include "kt/config_files.h"
#include "kt/field_text.h"
#include "kt/sample_export.h"
#include "kt/sample_file.h"
#include "kt/segment_file.h"
#include "kt/word_list.h"

#include <string>

namespace quenlith::writer_properties {

// Each returns what went wrong, or nullptr.

// A recording may have any name but one with a tab, a line break or a zero byte, which the
// segment file refuses; a gloss any bytes (tabs and line breaks become blanks).
inline const char* segmentFile(const std::string& recording, const std::string& gloss) {
    SegmentFile file;
    file.recording = recording;
    file.lines = {{1, gloss, {0, 10}}, {401, "z", {20, 30}}};
    const auto bytes = checkedSegmentFile(file, nullptr);
    const bool unkeepable =
        recording.empty() ||
        recording.find_first_of(std::string_view("\t\r\n\0", 4)) != std::string::npos;
    if (!bytes) return unkeepable ? nullptr : "a segment file that could be kept was refused";
    if (unkeepable) return "a recording's name the file cannot keep was written";
    const auto back = readSegmentFile(*bytes);
    if (!back.ok() || back->recording != recording || back->lines.size() != 2)
        return "a written segment file does not read back";
    std::string flat = gloss;
    for (char& c : flat)
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    if (back->lines[0].gloss != flat) return "a gloss changed in the segment file";
    return nullptr;
}

// Every text value of the settings file reads back whole: folders may hold anything.
inline const char* settingsFile(const std::string& folder, const std::string& font) {
    const SettingsValues values{folder, folder + font, font + folder, font, font, 1500, 0};
    const SettingsRead read = readSettingsFile(writeSettingsFile(values));
    if (!read.complete) return "written settings do not read whole";
    if (read.ktDir != values.ktDir || read.quenlithDir != values.quenlithDir ||
        read.dicName != values.dicName || read.orthographicFont != values.orthographicFont ||
        read.phoneticFont != values.phoneticFont)
        return "a settings value changed";
    return nullptr;
}

// A word list's name goes into the sample's header: the sample made from it is written only
// when it reads back with that name, and refused only where the window refuses the name too.
inline const char* wordListName(const std::string& name) {
    WordList list;
    list.records.push_back({"cat", "kat"});
    const auto bytes = checkedSampleFromWordList(list, name, "1/2/2026", nullptr);
    const bool windowRefuses = unstorableInHeader("Word List: " + name, false).has_value();
    if (!bytes)
        return windowRefuses ? nullptr : "a word list name the window keeps was refused";
    const auto back = readSampleFile(*bytes);
    if (!back.ok() || back->wordListLine != "Word List: " + name)
        return "the sample made from a word list does not read back with its name";
    return nullptr;
}

} // namespace quenlith::writer_properties
