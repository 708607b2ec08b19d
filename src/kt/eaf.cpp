/*
 * Turns segmented words into one ELAN annotation document, held as a string, with helpers that
 * escape text for XML and turn a recording's path into file URLs. writeEaf first picks the tiers.
 * It then walks the words once, building the time slots and the list of annotations together. Only
 * after that does it write the header, the time order and each tier, because the header needs the
 * annotation count. xmlEscaped checks each UTF-8 sequence through sequenceLength. The
 * percent-encoded URLs from eafMediaFor are XML-escaped again when written into the media
 * descriptor.
 */
#include "kt/eaf.h"

#include <filesystem>

namespace quenlith {

namespace {

// Put in place of each byte or character that XML cannot hold.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD"; // U+FFFD

// The length of the well-formed UTF-8 sequence at the start of `text`, 0 when there is none
// (a stray continuation byte, a sequence cut short, an overlong form, a surrogate).
std::size_t sequenceLength(std::string_view text, char32_t* code) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // The caller must pass non-empty text; xmlEscaped only calls with i below the size.
    const unsigned char first = byte(0);
    std::size_t length = 0;
    char32_t value = 0;
    if (first < 0x80) {
        *code = first;
        return 1;
    }
    // 0xC0 and 0xC1 are left out because they could only begin an overlong two-byte form; 0xF4 is
    // the highest lead byte that can stay at or below U+10FFFF.
    if (first >= 0xC2 && first <= 0xDF) {
        length = 2;
        value = first & 0x1F;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3;
        value = first & 0x0F;
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4;
        value = first & 0x07;
    } else {
        return 0;
    }
    // A sequence cut short by the end of the text fails here, before any byte past the end is
    // read.
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        value = value << 6 | (byte(i) & 0x3F);
    }
    // Rejects overlong forms: E0 80 80 decodes to 0 with length 3, which is below 0x800, so 0 is
    // returned. F4 90 80 80 decodes above 0x10FFFF and fails too.
    const char32_t least = length == 3 ? 0x800 : length == 4 ? 0x10000 : 0x80;
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    *code = value;
    return length;
}

std::string slotId(std::size_t n) {
    return "ts" + std::to_string(n);
}

} // namespace

std::string xmlEscaped(std::string_view utf8, bool* replaced) {
    std::string out;
    out.reserve(utf8.size());
    bool any = false;
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t code = 0;
        const std::size_t length = sequenceLength(utf8.substr(i), &code);
        // Only one byte is replaced and skipped, so the scan starts again at the next byte. A
        // three-byte sequence cut to E2 82 gives two U+FFFD: E2 is too short, and 82 is a stray
        // continuation byte.
        if (length == 0) {
            out += kReplacement;
            any = true;
            ++i;
            continue;
        }
        switch (code) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        case '\t':
            out += "&#9;";
            break;
        case '\n':
            out += "&#10;";
            break;
        case '\r':
            out += "&#13;";
            break;
        default:
            // Tab, LF and CR were handled above, so any other code below 0x20 is one that XML 1.0
            // forbids.
            if (code < 0x20 || code == 0xFFFE || code == 0xFFFF) {
                out += kReplacement;
                any = true;
            } else {
                out.append(utf8.substr(i, length));
            }
        }
        i += length;
    }
    if (replaced) *replaced = any;
    return out;
}

std::string percentEncoded(std::string_view path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        // Slashes stay plain so the separators survive. Every other byte, including each byte of a
        // multi-byte UTF-8 character, becomes %XX in uppercase hex: a space gives %20.
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= '0' && byte <= '9') ||
                           std::string_view("-._~/").find(c) != std::string_view::npos;
        if (plain) {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

EafMedia eafMediaFor(const std::string& recordingPath, const std::string& documentFolder) {
    namespace fs = std::filesystem;
    EafMedia media;
    // Normalising lexically resolves . and .. segments without touching the disk, so the URL names
    // the file the same way whether or not it exists.
    const fs::path recording = fs::path(recordingPath).lexically_normal();
    media.url = "file://" + percentEncoded(recording.generic_string());
    std::string extension = recording.extension().string();
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    media.mimeType = extension == ".wav"   ? "audio/x-wav"
                     : extension == ".mp3" ? "audio/mpeg"
                                           : "audio/*";
    if (!documentFolder.empty()) {
        const fs::path relative =
            recording.lexically_relative(fs::path(documentFolder).lexically_normal());
        // lexically_relative gives an empty path when no relative form exists, for example under
        // different roots; then relativeUrl stays empty and the attribute is left out.
        if (!relative.empty()) {
            std::string text = relative.generic_string();
            // A path that climbs keeps its leading ../, and any other path gets ./ in front:
            // rec/a.wav becomes ./rec/a.wav.
            if (text.rfind("../", 0) != 0) text = "./" + text;
            media.relativeUrl = percentEncoded(text);
        }
    }
    return media;
}

std::string writeEaf(const std::vector<InterchangeWord>& words,
                     const std::optional<EafMedia>& media, const std::string& dateTime,
                     std::vector<std::string>* problems) {
    struct TierField {
        const char* name;
        std::string InterchangeWord::*text;
    };
    std::vector<TierField> tiers{{"Gloss", &InterchangeWord::gloss},
                                 {"Target", &InterchangeWord::target},
                                 {"Transcription", &InterchangeWord::transcription}};
    // Codes of words without a segment are never written, so they alone do not open a Code tier.
    bool anyCode = false;
    for (const InterchangeWord& word : words)
        anyCode = anyCode || (word.segment && !word.code.empty());
    if (anyCode) tiers.push_back({"Code", &InterchangeWord::code});

    // Each annotation has its own two time slots, so that moving one in ELAN moves no other;
    // they are numbered in the order of time.
    struct Annotation {
        std::size_t tier, startSlot, endSlot;
        std::string value;
    };
    std::string timeOrder;
    std::vector<Annotation> annotations;
    std::size_t slots = 0;
    for (const InterchangeWord& word : words) {
        // Words without a segment are left out of the document. A segmented word with no text on
        // any tier adds no slots.
        if (!word.segment) continue;
        std::vector<std::size_t> onTiers;
        for (std::size_t t = 0; t < tiers.size(); ++t)
            if (!(word.*tiers[t].text).empty()) onTiers.push_back(t);
        // Example: with slots at 0 and text on three tiers, ts1 to ts3 take startMs and ts4 to ts6
        // take endMs. The annotation on the k-th of those tiers joins ts(1+k) to ts(4+k), and
        // slots ends at 6.
        const std::size_t first = slots + 1;
        for (std::size_t k = 0; k < onTiers.size(); ++k)
            timeOrder += "        <TIME_SLOT TIME_SLOT_ID=\"" + slotId(first + k) +
                         "\" TIME_VALUE=\"" + std::to_string(word.segment->startMs) + "\"/>\n";
        for (std::size_t k = 0; k < onTiers.size(); ++k)
            timeOrder += "        <TIME_SLOT TIME_SLOT_ID=\"" + slotId(first + onTiers.size() + k) +
                         "\" TIME_VALUE=\"" + std::to_string(word.segment->endMs) + "\"/>\n";
        for (std::size_t k = 0; k < onTiers.size(); ++k) {
            const std::size_t t = onTiers[k];
            bool replaced = false;
            std::string value = xmlEscaped(word.*tiers[t].text, &replaced);
            if (replaced && problems)
                problems->push_back("word " + std::to_string(word.number) + "'s " + tiers[t].name +
                                    " holds a character XML cannot hold; it is written as "
                                    "\xEF\xBF\xBD");
            // An annotation's id is its place in this list, which follows the order of the words.
            // The ids within one tier therefore skip the numbers held by the other tiers.
            annotations.push_back({t, first + k, first + onTiers.size() + k, std::move(value)});
        }
        slots += 2 * onTiers.size();
    }

    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<ANNOTATION_DOCUMENT AUTHOR=\"\" DATE=\"" + xmlEscaped(dateTime) +
           "\" FORMAT=\"3.0\" VERSION=\"3.0\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "xsi:noNamespaceSchemaLocation=\"http://www.mpi.nl/tools/elan/EAFv3.0.xsd\">\n";
    out += "    <HEADER MEDIA_FILE=\"\" TIME_UNITS=\"milliseconds\">\n";
    if (media) {
        out += "        <MEDIA_DESCRIPTOR MEDIA_URL=\"" + xmlEscaped(media->url) +
               "\" MIME_TYPE=\"" + xmlEscaped(media->mimeType) + "\"";
        if (!media->relativeUrl.empty())
            out += " RELATIVE_MEDIA_URL=\"" + xmlEscaped(media->relativeUrl) + "\"";
        out += "/>\n";
    }
    // ELAN numbers the annotations it adds from here on.
    out += "        <PROPERTY NAME=\"lastUsedAnnotationId\">" + std::to_string(annotations.size()) +
           "</PROPERTY>\n";
    out += "    </HEADER>\n";
    out += timeOrder.empty() ? "    <TIME_ORDER/>\n"
                             : "    <TIME_ORDER>\n" + timeOrder + "    </TIME_ORDER>\n";
    // Each tier rescans every annotation, so the writing costs tiers times annotations. A tier
    // left without annotations is written as an empty element.
    for (std::size_t t = 0; t < tiers.size(); ++t) {
        std::string body;
        for (std::size_t a = 0; a < annotations.size(); ++a) {
            const Annotation& annotation = annotations[a];
            if (annotation.tier != t) continue;
            body += "        <ANNOTATION>\n";
            body += "            <ALIGNABLE_ANNOTATION ANNOTATION_ID=\"a" + std::to_string(a + 1) +
                    "\" TIME_SLOT_REF1=\"" + slotId(annotation.startSlot) + "\" TIME_SLOT_REF2=\"" +
                    slotId(annotation.endSlot) + "\">\n";
            body +=
                "                <ANNOTATION_VALUE>" + annotation.value + "</ANNOTATION_VALUE>\n";
            body += "            </ALIGNABLE_ANNOTATION>\n";
            body += "        </ANNOTATION>\n";
        }
        // Every tier refers to default-lt, declared below with TIME_ALIGNABLE true, which is the
        // type that ALIGNABLE_ANNOTATION elements need.
        const std::string open = std::string("    <TIER LINGUISTIC_TYPE_REF=\"default-lt\" "
                                             "PARTICIPANT=\"CHI\" TIER_ID=\"") +
                                 tiers[t].name + "\"";
        out += body.empty() ? open + "/>\n" : open + ">\n" + body + "    </TIER>\n";
    }
    out += "    <LINGUISTIC_TYPE GRAPHIC_REFERENCES=\"false\" LINGUISTIC_TYPE_ID=\"default-lt\" "
           "TIME_ALIGNABLE=\"true\"/>\n";
    out += "</ANNOTATION_DOCUMENT>\n";
    return out;
}

} // namespace quenlith
