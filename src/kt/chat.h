#pragma once

#include "kt/interchange.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quenlith {

// A CHAT transcript (CLAN, PhonBank): one utterance of the child per word, with the Target on
// %mod and the Transcription on %pho as PhonBank keeps them, the Code on %cod and the Remark
// on %com.

// The first character of a Gloss that CHAT reads as its own notation (a terminator, a
// bracket, a marker, a line break), as UTF-8; nothing when the Gloss can stand on a main line
// as it is. A 0 that starts a word marks an omitted word in CHAT, so it counts too.
std::optional<std::string> chatReservedIn(std::string_view gloss);

// The recording's name as @Media gives it (the file name without its extension), or nothing
// when CHAT cannot name it (a blank, a comma or a control character in it).
std::optional<std::string> chatMediaName(const std::string& recordingPath);

struct ChatHeader {
    std::string language = "eng"; // ISO 639-3: eng, spa
    std::string corpus;           // the @ID's corpus field
    std::string media;            // empty: no @Media line, and no time bullets
};

// The transcript. Every word must have a Gloss without reserved characters (the caller
// refuses the others); a word with a segment gets a time bullet when there is a @Media line.
std::string writeChat(const std::vector<InterchangeWord>& words, const ChatHeader& header);

} // namespace quenlith
