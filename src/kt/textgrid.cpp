/*
 * Reads and writes Praat TextGrid text files and moves word segments between a sample and a
 * TextGrid's interval tiers. Tokens cuts the text into bare values, skipping names, punctuation,
 * `!` comments and bracketed labels. Reader takes those values one at a time in the order the
 * format lays them out, keeping the line of the last one and the first error. readTextGrid first
 * turns the bytes into UTF-8, then checks the header, the times and each tier. textGridFromSample
 * builds tiers from segmented words; pairTierWithWords matches a tier's labels to words in order,
 * and applyPairing sets those segments and clears other segments they overlap.
 */
#include "kt/textgrid.h"

#include "core/cp1252.h"
#include "kt/interchange.h"
#include "kt/sample_export.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

namespace quenlith {

namespace {

// Times further from zero than this (about 115 days) are refused: nothing the program
// records is that long, and milliseconds of them still fit comfortably.
constexpr double kMaxSeconds = 1e7;
// More tiers or intervals than any sample of 401 words needs many times over.
constexpr long long kMaxCount = 1'000'000;

// Milliseconds as seconds with up to three decimals and no trailing zeros: 2000 gives "2", 7 gives
// "0.007" (the fraction "7" padded to "007"), -1500 gives "-1.5".
std::string secondsText(long long ms) {
    const bool negative = ms < 0;
    // The magnitude is taken in unsigned arithmetic, so the most negative long long does not
    // overflow when it is negated.
    const unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(ms) : static_cast<unsigned long long>(ms);
    std::string text = (negative ? "-" : "") + std::to_string(magnitude / 1000);
    std::string fraction = std::to_string(magnitude % 1000);
    fraction.insert(0, 3 - fraction.size(), '0');
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    if (!fraction.empty()) text += "." + fraction;
    return text;
}

// Each quote inside the text is doubled, the form quotedText reads back as one quote: a"b is
// written "a""b".
std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

// Praat's text files are a run of values (numbers, quoted texts, <exists> flags) with names
// and punctuation between them for the reader's eye; the values alone carry the object. A
// `!` starts a comment to the end of the line, and what stands in brackets ([1]) is a label.
struct Token {
    // End is given once the text runs out; line is where the value starts, so a text over several
    // lines reports its opening quote's line.
    enum Kind { Number, Text, Flag, End } kind = End;
    std::string text;
    int line = 0;
};

class Tokens {
  public:
    explicit Tokens(std::string_view text) : text_(text) {}

    // The next value, or an error when the file goes wrong before it.
    bool next(Token* token, ParseError* error) {
        // Characters that cannot start a value (names, `=`, `?`, `:`, blanks) are skipped one by
        // one by the last branch.
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == '\n') {
                ++line_;
                ++pos_;
            } else if (c == '!') {
                while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
            } else if (c == '[') {
                // A label's lines are still counted, and an unclosed `[` is reported at the line
                // where it opened.
                const int start = line_;
                while (pos_ < text_.size() && text_[pos_] != ']') {
                    if (text_[pos_] == '\n') ++line_;
                    ++pos_;
                }
                if (pos_ == text_.size()) {
                    *error = {start, "a [ that is never closed"};
                    return false;
                }
                ++pos_;
            } else if (c == '"') {
                return quotedText(token, error);
            } else if (c == '<') {
                const std::size_t close = text_.find('>', pos_);
                // A flag must close within 16 characters; a stray `<` then fails here instead of
                // swallowing the rest of the file up to some later `>`.
                if (close == std::string_view::npos || close - pos_ > 16) {
                    *error = {line_, "a < that is never closed"};
                    return false;
                }
                *token = {Token::Flag, std::string(text_.substr(pos_ + 1, close - pos_ - 1)),
                          line_};
                pos_ = close + 1;
                return true;
            } else if ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.') {
                // The run is taken as it stands, signs and exponents anywhere in it; Reader
                // decides whether it is a valid number or count.
                const std::size_t start = pos_;
                while (pos_ < text_.size() &&
                       std::string_view("0123456789+-.eE").find(text_[pos_]) !=
                           std::string_view::npos)
                    ++pos_;
                *token = {Token::Number, std::string(text_.substr(start, pos_ - start)), line_};
                return true;
            } else {
                ++pos_;
            }
        }
        // The end of the file is on its last line, not after its last line break.
        const bool lineBreakLast = !text_.empty() && text_.back() == '\n';
        *token = {Token::End, {}, lineBreakLast && line_ > 1 ? line_ - 1 : line_};
        return true;
    }

  private:
    bool quotedText(Token* token, ParseError* error) {
        const int start = line_;
        std::string text;
        // A doubled quote is one quote in the text; a single quote closes it. Line breaks stay in
        // the text and are counted.
        for (++pos_; pos_ < text_.size(); ++pos_) {
            const char c = text_[pos_];
            if (c == '"') {
                if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '"') {
                    text += '"';
                    ++pos_;
                    continue;
                }
                ++pos_;
                *token = {Token::Text, std::move(text), start};
                return true;
            }
            if (c == '\n') ++line_;
            text += c;
        }
        *error = {start, "a text whose closing quote is missing"};
        return false;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

// Each call takes the next value and checks its kind; on failure `error` holds the line and a
// message naming what was expected, and callers usually return it as it is.
class Reader {
  public:
    explicit Reader(std::string_view text) : tokens_(text) {}

    bool text(const char* what, std::string* out) {
        Token token;
        if (!take(what, &token)) return false;
        if (token.kind != Token::Text) return wrong(token, std::string(what) + " should be a quoted text");
        *out = std::move(token.text);
        return true;
    }

    bool seconds(const char* what, long long* ms) {
        Token token;
        if (!take(what, &token)) return false;
        double value = 0;
        const char* begin = token.text.data();
        const char* end = begin + token.text.size();
        // std::from_chars accepts no leading '+', so it is stepped over here.
        if (*begin == '+') ++begin;
        const auto [stop, code] = std::from_chars(begin, end, value);
        // The whole token must parse, be finite and lie within kMaxSeconds; "1.5x" or "inf" fails.
        if (token.kind != Token::Number || code != std::errc() || stop != end ||
            !std::isfinite(value) || std::fabs(value) > kMaxSeconds)
            return wrong(token, std::string(what) + " should be a time in seconds, not \"" +
                                    token.text.substr(0, 40) + "\"");
        *ms = std::llround(value * 1000.0);
        return true;
    }

    bool count(const char* what, long long* out) {
        Token token;
        if (!take(what, &token)) return false;
        long long value = -1;
        const char* begin = token.text.data();
        const char* end = begin + token.text.size();
        // Parsed as an integer, so "+3", "1.0" or "1e3" leave characters unread and fail.
        const auto [stop, code] = std::from_chars(begin, end, value);
        if (token.kind != Token::Number || code != std::errc() || stop != end || value < 0 ||
            value > kMaxCount)
            return wrong(token, std::string(what) + " should be a count from 0 to " +
                                    std::to_string(kMaxCount));
        *out = value;
        return true;
    }

    bool flag(const char* what, bool* exists) {
        Token token;
        if (!take(what, &token)) return false;
        if (token.kind != Token::Flag || (token.text != "exists" && token.text != "absent"))
            return wrong(token, std::string(what) + " should be <exists> or <absent>");
        *exists = token.text == "exists";
        return true;
    }

    int line() const { return line_; }
    ParseError error;

  private:
    // Every typed read goes through here, so line() is always the line of the last value taken,
    // even when its kind was wrong.
    bool take(const char* what, Token* token) {
        if (!tokens_.next(token, &error)) return false;
        line_ = token->line;
        if (token->kind == Token::End) {
            error = {token->line, std::string("the file ends where ") + what + " should be"};
            return false;
        }
        return true;
    }
    bool wrong(const Token& token, std::string message) {
        error = {token.line, std::move(message)};
        return false;
    }

    Tokens tokens_;
    int line_ = 1;
};

std::string utf8Text(std::string_view bytes, ParseError* error) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    // A UTF-8 byte order mark is dropped; text without any byte order mark is passed on unchanged.
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") return std::string(bytes.substr(3));
    const bool bigEndian = bytes.size() >= 2 && byte(0) == 0xFE && byte(1) == 0xFF;
    const bool littleEndian = bytes.size() >= 2 && byte(0) == 0xFF && byte(1) == 0xFE;
    if (!bigEndian && !littleEndian) return std::string(bytes);
    if (bytes.size() % 2 != 0) {
        *error = {0, "UTF-16 text with an odd number of bytes"};
        return {};
    }
    std::u16string units;
    units.reserve(bytes.size() / 2);
    // The units after the two-byte mark are assembled in the order the mark gives.
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
        units.push_back(static_cast<char16_t>(bigEndian ? byte(i) << 8 | byte(i + 1)
                                                        : byte(i + 1) << 8 | byte(i)));
    return utf8FromUtf16(units);
}

// Blanks, tabs and line breaks are cut from both ends; text made only of them gives an empty
// string.
std::string trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
}

} // namespace

std::string writeTextGrid(const TextGrid& grid) {
    std::string out = "File type = \"ooTextFile\"\nObject class = \"TextGrid\"\n\n";
    out += "xmin = " + secondsText(grid.startMs) + " \nxmax = " + secondsText(grid.endMs) + " \n";
    out += "tiers? <exists> \nsize = " + std::to_string(grid.tiers.size()) + " \nitem []: \n";
    for (std::size_t t = 0; t < grid.tiers.size(); ++t) {
        const TextGridTier& tier = grid.tiers[t];
        // A tier's own times are those of its first and last intervals, or the grid's when it has
        // none.
        const long long start = tier.intervals.empty() ? grid.startMs : tier.intervals.front().startMs;
        const long long end = tier.intervals.empty() ? grid.endMs : tier.intervals.back().endMs;
        out += "    item [" + std::to_string(t + 1) + "]:\n";
        out += "        class = \"IntervalTier\" \n";
        out += "        name = " + quoted(tier.name) + " \n";
        out += "        xmin = " + secondsText(start) + " \n";
        out += "        xmax = " + secondsText(end) + " \n";
        out += "        intervals: size = " + std::to_string(tier.intervals.size()) + " \n";
        for (std::size_t i = 0; i < tier.intervals.size(); ++i) {
            const TextGridInterval& interval = tier.intervals[i];
            out += "        intervals [" + std::to_string(i + 1) + "]:\n";
            out += "            xmin = " + secondsText(interval.startMs) + " \n";
            out += "            xmax = " + secondsText(interval.endMs) + " \n";
            out += "            text = " + quoted(interval.text) + " \n";
        }
    }
    return out;
}

Parsed<TextGrid> readTextGrid(std::string_view bytes) {
    // The size is checked before any decoding.
    if (bytes.size() > kMaxTextGridFileBytes)
        return ParseError{0, "larger than a TextGrid can be (" +
                                 std::to_string(kMaxTextGridFileBytes >> 20) + " MB)"};
    ParseError encodingError;
    const std::string text = utf8Text(bytes, &encodingError);
    if (!encodingError.message.empty()) return encodingError;

    Reader in(text);
    std::string fileType, objectClass;
    // Checked before the header is read, so a blank file gets its own message instead of "not a
    // Praat text file".
    if (text.find_first_not_of(" \t\r\n") == std::string::npos)
        return ParseError{1, "the file is empty"};
    // Any failure to read the first text is reported as a file of another kind, whatever Reader's
    // message was.
    if (!in.text("the file type", &fileType))
        return ParseError{in.error.line,
                          "not a Praat text file (it does not start with File type = "
                          "\"ooTextFile\")"};
    if (fileType == "ooBinaryFile")
        return ParseError{in.line(), "a binary Praat file; save it from Praat as a text file"};
    if (fileType != "ooTextFile")
        return ParseError{in.line(), "not a Praat text file (its file type is not \"ooTextFile\")"};
    if (!in.text("the object class", &objectClass)) return in.error;
    if (objectClass != "TextGrid")
        return ParseError{in.line(), "a Praat " + objectClass.substr(0, 40) + ", not a TextGrid"};

    TextGrid grid;
    bool hasTiers = false;
    if (!in.seconds("the start time", &grid.startMs) || !in.seconds("the end time", &grid.endMs) ||
        !in.flag("tiers?", &hasTiers))
        return in.error;
    if (grid.endMs <= grid.startMs)
        return ParseError{in.line(), "the TextGrid ends where it starts or before"};
    long long tierCount = 0;
    // With <absent>, no count is read and the grid has no tiers.
    if (hasTiers && !in.count("the number of tiers", &tierCount)) return in.error;

    for (long long t = 1; t <= tierCount; ++t) {
        const std::string which = "tier " + std::to_string(t);
        std::string tierClass, name;
        long long start = 0, end = 0, size = 0;
        if (!in.text("a tier's class", &tierClass) || !in.text("a tier's name", &name) ||
            !in.seconds("a tier's start time", &start) || !in.seconds("a tier's end time", &end) ||
            !in.count("a tier's size", &size))
            return in.error;
        const int tierLine = in.line();
        // A tier must lie within the grid and last longer than zero; times are compared in whole
        // milliseconds after rounding.
        if (start < grid.startMs || end > grid.endMs || end <= start)
            return ParseError{tierLine, which + " runs from " + secondsText(start) + " s to " +
                                            secondsText(end) + " s, outside the TextGrid"};
        if (tierClass == "TextTier") {
            // A point tier's values are read only to reach the next tier; the tier itself is not
            // kept.
            for (long long p = 0; p < size; ++p) {
                long long time = 0;
                std::string mark;
                if (!in.seconds("a point's time", &time) || !in.text("a point's mark", &mark))
                    return in.error;
            }
            continue;
        }
        if (tierClass != "IntervalTier")
            return ParseError{tierLine, which + " is of the class \"" + tierClass.substr(0, 40) +
                                            "\", not IntervalTier or TextTier"};
        if (size == 0) return ParseError{tierLine, which + " has no intervals"};
        TextGridTier tier;
        tier.name = std::move(name);
        long long previousEnd = start;
        // The intervals must follow each other without gap or overlap from the tier's start to its
        // end: in a tier of 0 to 2 s, intervals 0 to 1.2 and 1.2 to 2 pass, but 0 to 1.2 and 1.3
        // to 2 fail at the second.
        for (long long i = 1; i <= size; ++i) {
            TextGridInterval interval;
            if (!in.seconds("an interval's start time", &interval.startMs) ||
                !in.seconds("an interval's end time", &interval.endMs) ||
                !in.text("an interval's text", &interval.text))
                return in.error;
            const std::string where = which + ", interval " + std::to_string(i);
            if (interval.startMs != previousEnd)
                return ParseError{in.line(), where + " starts at " +
                                                 secondsText(interval.startMs) +
                                                 " s, not where the one before it ends (" +
                                                 secondsText(previousEnd) + " s)"};
            if (interval.endMs <= interval.startMs)
                return ParseError{in.line(), where + " ends where it starts or before"};
            previousEnd = interval.endMs;
            tier.intervals.push_back(std::move(interval));
        }
        if (previousEnd != end)
            return ParseError{in.line(), which + "'s last interval ends at " +
                                             secondsText(previousEnd) + " s, not at its end (" +
                                             secondsText(end) + " s)"};
        grid.tiers.push_back(std::move(tier));
    }
    return grid;
}

TextGrid textGridFromSample(const SampleDocument& sample, long long lengthMs,
                            std::vector<int>* leftOut) {
    // The word numbers that interchangeWords leaves out of the segments are added to whatever
    // `leftOut` already holds.
    const InterchangeWords all = interchangeWords(sample);
    if (leftOut)
        leftOut->insert(leftOut->end(), all.segmentsLeftOut.begin(), all.segmentsLeftOut.end());
    std::vector<const InterchangeWord*> words;
    long long lastEnd = 0;
    bool anyCode = false;
    for (const InterchangeWord& word : all.words) {
        if (!word.segment) continue;
        words.push_back(&word);
        // lastEnd is the end of the last segmented word in the order interchangeWords gives them.
        lastEnd = word.segment->endMs;
        anyCode = anyCode || !word.code.empty();
    }
    TextGrid grid;
    // The grid runs to the recording's length or to the last segment, whichever is later.
    grid.endMs = std::max(lengthMs, lastEnd);
    std::vector<std::pair<const char*, std::string InterchangeWord::*>> fields{
        {"Gloss", &InterchangeWord::gloss},
        {"Target", &InterchangeWord::target},
        {"Transcription", &InterchangeWord::transcription}};
    // The codes get a tier of their own only when a word has one.
    if (anyCode) fields.emplace_back("Code", &InterchangeWord::code);
    // Each tier has the same intervals and differs only in the field its text is taken from.
    for (const auto& [name, field] : fields) {
        TextGridTier tier;
        tier.name = name;
        long long at = 0;
        for (const InterchangeWord* word : words) {
            const Segment& span = *word->segment;
            // Gaps get empty intervals, so the tier covers the grid without holes: words at 0.5 to
            // 1.0 s and 1.2 to 1.8 s in 2 s of recording give 0–0.5 "", 0.5–1.0 word, 1.0–1.2 "",
            // 1.2–1.8 word, 1.8–2.0 "".
            if (span.startMs > at) tier.intervals.push_back({at, span.startMs, {}});
            tier.intervals.push_back({span.startMs, span.endMs, word->*field});
            at = span.endMs;
        }
        if (grid.endMs > at) tier.intervals.push_back({at, grid.endMs, {}});
        grid.tiers.push_back(std::move(tier));
    }
    return grid;
}

TextGridPairing pairTierWithWords(const SampleDocument& sample, const TextGridTier& tier) {
    // Each Gloss with the words that carry it, in order: a tier of many intervals is paired
    // without going through the words again for each.
    std::map<std::string, std::vector<int>> wordsByGloss;
    // Indices are pushed in increasing order, so each list is sorted for the lower_bound below;
    // deleted words and words without a gloss are left out.
    for (int i = 0; i <= sample.lastIndex; ++i) {
        const std::string& gloss = sample.entries[static_cast<std::size_t>(i)].gloss;
        if (!gloss.empty() && !isMarkedDeleted(gloss))
            wordsByGloss[trimmed(utf8From1252(gloss))].push_back(i);
    }
    TextGridPairing pairing;
    int next = 0; // the first word an interval may still pair with
    for (const TextGridInterval& interval : tier.intervals) {
        // Empty intervals, such as the gaps textGridFromSample writes, are skipped without being
        // counted as unmatched.
        const std::string label = trimmed(interval.text);
        if (label.empty()) continue;
        int found = -1;
        if (const auto words = wordsByGloss.find(label); words != wordsByGloss.end()) {
            // Words pair in order: with two words glossed casa at 3 and 9, two casa intervals take
            // 3 and then 9; a third, or one whose only match lies before `next`, is unmatched.
            const auto it = std::lower_bound(words->second.begin(), words->second.end(), next);
            if (it != words->second.end()) found = *it;
        }
        if (found < 0 || interval.startMs < 0) { // a segment starts with the recording or later
            pairing.unmatched.push_back(interval);
            continue;
        }
        pairing.paired.emplace_back(found, Segment{interval.startMs, interval.endMs});
        next = found + 1;
    }
    return pairing;
}

std::vector<ClearedSegment> applyPairing(SampleDocument& sample, const TextGridPairing& pairing) {
    // Marks which words have just been given a segment, so only other words' segments are checked
    // for overlap below.
    std::vector<bool> paired(kMaxEntries, false);
    for (const auto& [index, span] : pairing.paired) {
        // The segment replaces whatever the word had before.
        sample.entries[static_cast<std::size_t>(index)].segment = span;
        paired[static_cast<std::size_t>(index)] = true;
    }
    std::vector<ClearedSegment> cleared;
    // Only up to kLastSlot are words checked for segments the new ones overlap.
    for (int i = 0; i <= std::min(sample.lastIndex, kLastSlot); ++i) {
        auto& segment = sample.entries[static_cast<std::size_t>(i)].segment;
        if (!segment || paired[static_cast<std::size_t>(i)]) continue;
        for (const auto& [index, span] : pairing.paired) {
            // Overlap is strict: a segment ending exactly where a paired one starts is kept. Each
            // cleared segment is returned with the word whose new span took its place.
            if (segment->startMs < span.endMs && span.startMs < segment->endMs) {
                cleared.push_back({i, *segment, index});
                segment.reset();
                break;
            }
        }
    }
    return cleared;
}

} // namespace quenlith
