#include "kt/chat.h"

#include "core/text_types.h"

#include <filesystem>

namespace quenlith {

namespace {

// CHAT's own notation on a main line: terminators and separators (. ? ! , ;), scopes and
// groups ([ ] < > ( ) { }), word markers (@ & + _ : ^ ~ 0), pauses and codes (# $ % * =),
// quotation (" and its curly forms), the vocative and tag marks (‡ „), and / \ | of the
// retracing and linkage codes.
constexpr std::string_view kReservedAscii = ".?!,;[]<>(){}@&+_:^~#$%*=\"/\\|";
constexpr std::string_view kReservedOther[] = {"\xE2\x80\x9C", "\xE2\x80\x9D",  // “ ”
                                               "\xE2\x80\xA1", "\xE2\x80\x9E"}; // ‡ „

bool isControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

// A dependent tier's text on one line: control characters (line breaks, tabs, CHAT's
// bullet mark U+0015) become blanks, runs of blanks one, none at either end.
std::string oneLine(std::string_view text) {
    std::string out;
    bool blank = false;
    for (const char c : text) {
        if (isControl(static_cast<unsigned char>(c)) || c == ' ') {
            blank = !out.empty();
            continue;
        }
        if (blank) out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

} // namespace

std::optional<std::string> chatReservedIn(std::string_view gloss) {
    bool wordStart = true;
    for (std::size_t i = 0; i < gloss.size(); ++i) {
        const char c = gloss[i];
        const auto byte = static_cast<unsigned char>(c);
        if (c == ' ') {
            wordStart = true;
            continue;
        }
        if (isControl(byte)) return std::string(1, c);
        if (kReservedAscii.find(c) != std::string_view::npos || (wordStart && c == '0'))
            return std::string(1, c);
        for (const std::string_view mark : kReservedOther)
            if (gloss.substr(i, mark.size()) == mark) return std::string(mark);
        wordStart = false;
    }
    return std::nullopt;
}

std::optional<std::string> chatMediaName(const std::string& recordingPath) {
    const std::string name =
        Path::fromFilesystem(Path(recordingPath).toFilesystem().stem()).bytes();
    if (name.empty()) return std::nullopt;
    for (const char c : name)
        if (c == ' ' || c == ',' || isControl(static_cast<unsigned char>(c))) return std::nullopt;
    return name;
}

std::string writeChat(const std::vector<InterchangeWord>& words, const ChatHeader& header) {
    std::string out = "@UTF8\n@Begin\n";
    out += "@Languages:\t" + header.language + "\n";
    out += "@Participants:\tCHI Target_Child\n";
    out += "@ID:\t" + header.language + "|" + header.corpus + "|CHI|||||Target_Child|||\n";
    if (!header.media.empty()) out += "@Media:\t" + header.media + ", audio\n";
    for (const InterchangeWord& word : words) {
        out += "*CHI:\t" + oneLine(word.gloss) + " .";
        if (word.segment && !header.media.empty())
            out += " \x15" + std::to_string(word.segment->startMs) + "_" +
                   std::to_string(word.segment->endMs) + "\x15";
        out += "\n";
        const std::pair<const char*, const std::string*> tiers[] = {
            {"%mod:\t", &word.target},
            {"%pho:\t", &word.transcription},
            {"%cod:\t", &word.code},
            {"%com:\t", &word.remark}};
        for (const auto& [name, text] : tiers)
            if (const std::string line = oneLine(*text); !line.empty()) out += name + line + "\n";
    }
    out += "@End\n";
    return out;
}

} // namespace quenlith
