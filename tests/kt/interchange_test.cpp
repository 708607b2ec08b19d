/*
 * Checks the interchange exports of a sample: ELAN documents, CHAT transcripts and TextGrid tiers,
 * together with the XML escaping, media naming and reserved-character checks they depend on.
 * Samples are built from Word rows by sampleOf and exported through exported(), which fixes the
 * request so the output is reproducible. XML results are parsed back with QXmlStreamReader by
 * readBack and tiersOf, so the expectations compare what a reader sees rather than raw bytes.
 * Notes and refusals are compared as exact strings, so any change to their wording must be made
 * here too.
 */
#include "kt/chat.h"
#include "kt/eaf.h"
#include "kt/interchange.h"
#include "kt/textgrid.h"
#include "support/eaf_structure.h"

#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <map>
#include <tuple>

namespace quenlith {
namespace {

// One word of a test sample with an optional segment of the recording; sampleOf copies each field
// into the matching WordEntry field.
struct Word {
    std::string gloss, target, transcription, code, remark; // Windows-1252, phonetic codes
    std::optional<Segment> segment;
};

// Fills entries from slot 0 in order and sets lastIndex, so an empty list gives an empty sample.
// The sample path is fixed, and an empty recording leaves recordingPath empty, which the EAF tests
// rely on to get no MEDIA_DESCRIPTOR.
SampleDocument sampleOf(const std::vector<Word>& words, const std::string& recording = {}) {
    SampleDocument sample;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // Entries are indexed, not appended, so the words must fit in the document's slots.
        WordEntry& entry = sample.entries[i];
        entry.gloss = words[i].gloss;
        entry.target = words[i].target;
        entry.transcription = words[i].transcription;
        entry.code = words[i].code;
        entry.remark = words[i].remark;
        entry.segment = words[i].segment;
    }
    // lastIndex is the index of the last word, not a count: five words give 4, none gives -1.
    sample.lastIndex = static_cast<int>(words.size()) - 1;
    sample.samplePath = "/data/kim screen.qen";
    sample.recordingPath = recording;
    return sample;
}

// Five words: the second without a segment, the fourth's gloss full of what XML escapes,
// the fifth deleted.
SampleDocument fiveWords() {
    // The EAF test expects the first word's gloss back as UTF-8 "café", and its phonetic codes as
    // IPA ("kQfe" becomes "kæfe"); its code and remark feed the Code tier and the Remarks note.
    // The fourth segment starts at 3300, where the third ends, and both are exported, so touching
    // segments do not count as overlapping.
    return sampleOf({{"caf\xE9", "kQfe", "kQfe", "Imitated", "said twice", Segment{501, 917}},
                     {"dog", "dog", "dOg", "", "", std::nullopt},
                     {"fish", "fiS", "fis", "", "", Segment{2900, 3300}},
                     {"a&b<c>'d\"", "ok", "Ok", "", "", Segment{3300, 3654}},
                     {"gone\xD7", "gon", "gon", "", "", Segment{4000, 4100}}},
                    "/data/kim rec.wav");
}

// Fixes dateTime so the DATE attribute and the structure check on it are reproducible. spanish
// defaults to false, and the CHAT language lines depend on it.
InterchangeExport exported(const SampleDocument& sample, InterchangeFormat format,
                           bool spanish = false) {
    InterchangeRequest request;
    request.format = format;
    request.spanish = spanish;
    request.dateTime = "2026-12-14T20:13:53+01:00";
    return exportInterchange(sample, request);
}

// XML text as a parser gives it back: from an attribute value and from between tags.
std::pair<std::string, std::string> readBack(const std::string& escaped) {
    // The same escaped text goes both into an attribute and between tags, so a single escape must
    // read back correctly in both contexts.
    QXmlStreamReader in(QByteArray::fromStdString("<a v=\"" + escaped + "\">" + escaped + "</a>"));
    std::string attribute, text;
    while (!in.atEnd()) {
        if (in.readNext() == QXmlStreamReader::StartElement) {
            attribute = in.attributes().value(QStringLiteral("v")).toString().toStdString();
            text = in.readElementText().toStdString();
        }
    }
    // The reader records a parse error instead of throwing, so it is checked here; after an error
    // the returned strings may be partial.
    EXPECT_FALSE(in.hasError()) << escaped << ": " << in.errorString().toStdString();
    return {attribute, text};
}

// Each case gives the text, what a parser must read back, and whether xmlEscaped reports a
// replacement. Characters XML 1.0 cannot hold and malformed UTF-8 come back as U+FFFD one byte at
// a time: the three-byte surrogate gives three replacements, and a lone lead byte gives one.
TEST(Eaf, TextIsEscapedSoThatAParserGivesItBackAndWhatXmlCannotHoldIsReplaced) {
    const std::string fffd = "\xEF\xBF\xBD";
    const struct {
        const char* name;
        std::string text;
        std::string readAs; // what a parser reads back
        bool replaced;
    } cases[] = {
        {"plain text", "cat", "cat", false},
        {"XML's own characters", "a&b<c>'d\"e", "a&b<c>'d\"e", false},
        {"an entity's look-alike", "&amp;", "&amp;", false},
        {"tab and line breaks", "a\tb\nc\rd", "a\tb\nc\rd", false},
        {"IPA and other letters", "\xCA\x83\xC3\xA6\xE2\x82\xAC \xF0\x9F\x98\x80",
         "\xCA\x83\xC3\xA6\xE2\x82\xAC \xF0\x9F\x98\x80", false},
        {"DEL and C1 controls, which XML 1.0 allows", "\x7F\xC2\x85", "\x7F\xC2\x85", false},
        {"a C0 control", "a\x01z\x1F", "a" + fffd + "z" + fffd, true},
        {"a NUL", std::string("a\0b", 3), "a" + fffd + "b", true},
        {"U+FFFE and U+FFFF", "\xEF\xBF\xBE\xEF\xBF\xBF", fffd + fffd, true},
        {"a sequence cut short", "ab\xC3", "ab" + fffd, true},
        {"a stray continuation byte", "\x80x", fffd + "x", true},
        {"an overlong form", "\xC0\xAF", fffd + fffd, true},
        {"a surrogate", "\xED\xA0\x80", fffd + fffd + fffd, true},
    };
    for (const auto& c : cases) {
        // The flag starts at the opposite of the expected value, so the check fails if xmlEscaped
        // leaves it untouched instead of setting it.
        bool replaced = !c.replaced;
        const std::string escaped = xmlEscaped(c.text, &replaced);
        EXPECT_EQ(replaced, c.replaced) << c.name;
        const auto [attribute, text] = readBack(escaped);
        EXPECT_EQ(attribute, c.readAs) << c.name << ": " << escaped;
        EXPECT_EQ(text, c.readAs) << c.name << ": " << escaped;
    }
}

// eafMediaFor gives an absolute file URL, a URL relative to the folder the document is written to,
// and a MIME type from the extension in either case. Blanks, non-ASCII bytes and '#' are
// percent-encoded, a trailing slash on the folder makes no difference, and an empty folder gives
// no relative URL.
TEST(Eaf, TheRecordingIsAFileUrlAndAUrlRelativeToTheDocument) {
    const struct {
        const char* name;
        std::string recording, documentFolder;
        EafMedia media;
    } cases[] = {
        {"beside the document",
         "/data/kim rec.wav",
         "/data",
         {"file:///data/kim%20rec.wav", "./kim%20rec.wav", "audio/x-wav"}},
        {"in a folder above",
         "/data/kim.MP3",
         "/data/out/",
         {"file:///data/kim.MP3", "../kim.MP3", "audio/mpeg"}},
        {"in a folder below",
         "/data/audio/kim.wav",
         "/data",
         {"file:///data/audio/kim.wav", "./audio/kim.wav", "audio/x-wav"}},
        {"no document folder",
         "/data/ni\xC3\xB1o#1.wav",
         "",
         {"file:///data/ni%C3%B1o%231.wav", "", "audio/x-wav"}},
    };
    for (const auto& c : cases) {
        const EafMedia media = eafMediaFor(c.recording, c.documentFolder);
        // std::tie compares the three fields at once without needing an operator== on EafMedia.
        EXPECT_EQ(std::tie(media.url, media.relativeUrl, media.mimeType),
                  std::tie(c.media.url, c.media.relativeUrl, c.media.mimeType))
            << c.name;
    }
}

// Each tier's annotations as ELAN reads them: start, end and value.
using Annotations = std::vector<std::tuple<long long, long long, std::string>>;
// Rebuilds each tier's annotations by resolving TIME_SLOT_REF1 and TIME_SLOT_REF2 through the
// TIME_SLOT values read so far, so slots must come before the annotations that use them. An
// annotation is added to the last TIER seen. media, when given, is filled from MEDIA_DESCRIPTOR
// and stays empty if there is none.
std::map<std::string, Annotations> tiersOf(const std::string& xml,
                                           std::map<std::string, std::string>* media = nullptr) {
    QXmlStreamReader in(QByteArray::fromStdString(xml));
    std::map<std::string, long long> slots;
    std::map<std::string, Annotations> tiers;
    std::string tier;
    while (!in.atEnd()) {
        if (in.readNext() != QXmlStreamReader::StartElement) continue;
        const auto a = in.attributes();
        const auto value = [&](const char* name) {
            return a.value(QLatin1String(name)).toString().toStdString();
        };
        if (in.name() == QStringLiteral("TIME_SLOT"))
            slots[value("TIME_SLOT_ID")] = std::stoll(value("TIME_VALUE"));
        // Touching tiers[tier] keeps a tier with no annotations in the map, so its presence can be
        // tested.
        if (in.name() == QStringLiteral("TIER")) tier = value("TIER_ID"), tiers[tier];
        if (in.name() == QStringLiteral("MEDIA_DESCRIPTOR") && media)
            *media = {{"url", value("MEDIA_URL")},
                      {"relative", value("RELATIVE_MEDIA_URL")},
                      {"mime", value("MIME_TYPE")}};
        if (in.name() == QStringLiteral("ALIGNABLE_ANNOTATION")) {
            // slots.at throws on a reference to an undeclared slot.
            const long long start = slots.at(value("TIME_SLOT_REF1"));
            const long long end = slots.at(value("TIME_SLOT_REF2"));
            // The annotation's text is in its first child element, so the reader moves to that
            // element before reading text.
            in.readNextStartElement();
            tiers[tier].emplace_back(start, end, in.readElementText().toStdString());
        }
    }
    EXPECT_FALSE(in.hasError()) << in.errorString().toStdString();
    return tiers;
}

// Word 2 has no segment and word 5 is marked deleted, so only three words are annotated. Each
// left-out word, and the single remark, gets a note in word order.
TEST(Eaf, TheSegmentedWordsAreAnnotationsOnTheirTiersAndTheDocumentKeepsTheSchema) {
    const InterchangeExport eaf = exported(fiveWords(), InterchangeFormat::Eaf);
    ASSERT_EQ(eaf.refusal, "");
    // An empty problem list means the document keeps the schema's rules; the bytes are printed on
    // failure.
    EXPECT_EQ(testing::eafStructureProblems(eaf.bytes), std::vector<std::string>{}) << eaf.bytes;

    std::map<std::string, std::string> media;
    const auto tiers = tiersOf(eaf.bytes, &media);
    const std::map<std::string, Annotations> expected = {
        {"Gloss", {{501, 917, "café"}, {2900, 3300, "fish"}, {3300, 3654, "a&b<c>'d\""}}},
        {"Target", {{501, 917, "kæfe"}, {2900, 3300, "fiʃ"}, {3300, 3654, "ok"}}},
        {"Transcription", {{501, 917, "kæfe"}, {2900, 3300, "fis"}, {3300, 3654, "øk"}}},
        // Only the word that has a code.
        {"Code", {{501, 917, "Imitated"}}}};
    // Comparing whole maps also checks that no other tiers were written.
    EXPECT_EQ(tiers, expected);
    // ELAN finds the recording beside the sample when the document goes there too.
    EXPECT_EQ(media, (std::map<std::string, std::string>{{"url", "file:///data/kim%20rec.wav"},
                                                         {"relative", "./kim%20rec.wav"},
                                                         {"mime", "audio/x-wav"}}));
    // The request's dateTime is written verbatim as the DATE attribute.
    EXPECT_NE(eaf.bytes.find("DATE=\"2026-12-14T20:13:53+01:00\""), std::string::npos);
    EXPECT_EQ(eaf.notes, (std::vector<std::string>{
                             "word 2 (dog) has no segment; it is left out",
                             "word 5 (gone×) is deleted or its segment overlaps an earlier "
                             "word's; it is left out",
                             "an ELAN document has no place for Remarks: 1 remark is not in it"}));
}

// The only code belongs to a word without a segment, so no Code tier is made. The gloss's control
// byte becomes U+FFFD and is named in a note, and an empty recording path gives no
// MEDIA_DESCRIPTOR.
TEST(Eaf, ACodeTierOnlyWithACodeNoMediaWithoutARecordingAndUnfitTextNamed) {
    SampleDocument sample = sampleOf({{"ca\x07t", "kQt", "kQt", "", "", Segment{0, 300}},
                                      {"dog", "dog", "dog", "Imitated", "", std::nullopt}});
    const InterchangeExport eaf = exported(sample, InterchangeFormat::Eaf);
    EXPECT_EQ(testing::eafStructureProblems(eaf.bytes), std::vector<std::string>{}) << eaf.bytes;
    std::map<std::string, std::string> media;
    const auto tiers = tiersOf(eaf.bytes, &media);
    EXPECT_EQ(tiers.count("Code"), 0u) << "the only code is on a word without a segment";
    EXPECT_EQ(tiers.at("Gloss"), (Annotations{{0, 300, "ca\xEF\xBF\xBDt"}}));
    EXPECT_TRUE(media.empty());
    EXPECT_NE(std::find(eaf.notes.begin(), eaf.notes.end(),
                        "word 1's Gloss holds a character XML cannot hold; it is written as "
                        "\xEF\xBF\xBD"),
              eaf.notes.end());

    // Without a segment there is nothing to align.
    sample.entries[0].segment.reset();
    // With the only segment removed, the export writes no bytes and explains why in the refusal.
    const InterchangeExport none = exported(sample, InterchangeFormat::Eaf);
    EXPECT_EQ(none.bytes, "");
    EXPECT_EQ(none.refusal,
              "no word has a segment of the recording, so there is nothing to put in an ELAN "
              "document");
}

// Each case changes one substring of a good export and expects the checker to report a problem
// containing the given words.
TEST(Eaf, TheStructureCheckFindsWhatTheSchemaForbids) {
    const std::string good = exported(fiveWords(), InterchangeFormat::Eaf).bytes;
    const auto broken = [&](const std::string& from, const std::string& to) {
        std::string xml = good;
        const std::size_t at = xml.find(from);
        // If the substring is missing, the unchanged XML is still checked, but this expectation
        // fails, so a change in the export's format is reported instead of passing silently.
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) xml.replace(at, from.size(), to);
        return xml;
    };
    const struct {
        const char* name;
        std::string xml;
        std::string problem;
    } cases[] = {
        {"not well-formed", broken("</ANNOTATION_VALUE>", ""), "not well-formed XML"},
        {"another root", broken("<ANNOTATION_DOCUMENT ", "<DOCUMENT "), "the root is DOCUMENT"},
        {"no DATE", broken("DATE=\"2026-12-14T20:13:53+01:00\" ", ""), "without DATE"},
        {"a DATE that is no dateTime", broken("2026-12-14T20:13:53", "14.12.2026"),
         "is not an xsd:dateTime"},
        {"a time slot twice", broken("TIME_SLOT_ID=\"ts2\"", "TIME_SLOT_ID=\"ts1\""),
         "the id ts1 stands twice"},
        {"an annotation id twice", broken("ANNOTATION_ID=\"a2\"", "ANNOTATION_ID=\"a1\""),
         "the id a1 stands twice"},
        {"a slot that does not exist", broken("TIME_SLOT_REF2=\"ts", "TIME_SLOT_REF2=\"x"),
         "refers to a slot that does not exist"},
        {"slots out of order", broken("TIME_VALUE=\"501\"", "TIME_VALUE=\"99999\""),
         "comes before the one listed above it"},
        {"an undeclared linguistic type",
         broken("LINGUISTIC_TYPE_ID=\"default-lt\"", "LINGUISTIC_TYPE_ID=\"other\""),
         "undeclared linguistic type default-lt"},
        {"no TIME_ORDER", broken("<TIME_ORDER>", "<TIME_ORDERS>"), "TIME_ORDER is missing"},
        {"tiers before the header",
         broken("<HEADER ", "<TIER TIER_ID=\"x\" LINGUISTIC_TYPE_REF=\"default-lt\"/><HEADER "),
         "HEADER stands out of order"},
    };
    for (const auto& c : cases) {
        const auto problems = testing::eafStructureProblems(c.xml);
        // Problems are matched by substring, so a checker message may say more than the words
        // listed.
        const bool found = std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
            return p.find(c.problem) != std::string::npos;
        });
        EXPECT_TRUE(found) << c.name << ": " << ::testing::PrintToString(problems);
    }
}

// Digits inside a word are allowed ("b0b 10"), but a 0 that starts the gloss or follows a blank is
// reserved. Control characters, including 0x15, which brackets CHAT times, and some typographic
// quotation marks also count. In these cases the result is the first reserved character found, as
// UTF-8.
TEST(Chat, GlossesThatHoldCharactersChatReservesAreFound) {
    const struct {
        std::string gloss;
        std::optional<std::string> reserved;
    } cases[] = {
        {"dog", std::nullopt},
        {"ice cream", std::nullopt},
        {"don't", std::nullopt},
        {"uh-oh", std::nullopt},
        {"caf\xC3\xA9", std::nullopt},
        {"b0b 10", std::nullopt},
        {"0ball", "0"},
        {"the 0", "0"},
        {"cat?", "?"},
        {"stop!", "!"},
        {"end.", "."},
        {"a,b", ","},
        {"[x]", "["},
        {"<it>", "<"},
        {"(be)cause", "("},
        {"dog@c", "@"},
        {"&uh", "&"},
        {"ice+cream", "+"},
        {"ice_cream", "_"},
        {"no:", ":"},
        {"#", "#"},
        {"100%", "%"},
        {"say \"hi\"", "\""},
        {"and/or", "/"},
        {"tab\there", "\t"},
        {"two\nlines", "\n"},
        {"bullet\x15", "\x15"},
        {"\xE2\x80\x9Chi\xE2\x80\x9D", "\xE2\x80\x9C"},
        {"x\xE2\x80\xA1", "\xE2\x80\xA1"},
        {"\xE2\x80\x9Ex", "\xE2\x80\x9E"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(chatReservedIn(c.gloss), c.reserved) << c.gloss;
}

// The media name is the file name without folder and extension; non-ASCII letters are kept, but a
// blank, a comma or a control byte leaves no usable name.
TEST(Chat, TheRecordingsNameMustFitTheMediaLine) {
    EXPECT_EQ(chatMediaName("/data/kim-screen.wav"), "kim-screen");
    EXPECT_EQ(chatMediaName("/data/ni\xC3\xB1o.MP3"), "ni\xC3\xB1o");
    EXPECT_EQ(chatMediaName("/data/kim rec.wav"), std::nullopt);
    EXPECT_EQ(chatMediaName("/data/kim,1.wav"), std::nullopt);
    EXPECT_EQ(chatMediaName("/data/kim\x15.wav"), std::nullopt);
}

// Each word with a gloss becomes one *CHI line, with %mod from the target, %pho from the
// transcription, and %cod and %com only when they are set. An empty transcription drops %pho, and
// the deleted word 3 is left out without a note. The remark's tab becomes a blank and its trailing
// blank is dropped. Word 5 (3000..3500) overlaps word 4 (2900..3300), so its line gets no time
// bullet and a note.
TEST(Chat, OneUtteranceOfTheChildPerWordWithItsTimeAndDependentTiers) {
    SampleDocument sample =
        sampleOf({{"caf\xE9", "kQfe", "kQfe", "Imitated", "said\ttwice ", Segment{501, 917}},
                  {"ice cream", "aIs krim", "aIs kim", "", "", std::nullopt},
                  {"gone\xD7", "gon", "gon", "", "", Segment{1000, 1100}},
                  {"fish", "fiS", "", "", "", Segment{2900, 3300}},
                  {"late", "let", "let", "", "", Segment{3000, 3500}}},
                 "/data/kim-screen.wav");
    const InterchangeExport chat = exported(sample, InterchangeFormat::Chat);
    ASSERT_EQ(chat.refusal, "");
    EXPECT_EQ(chat.bytes, "@UTF8\n"
                          "@Begin\n"
                          "@Languages:\teng\n"
                          "@Participants:\tCHI Target_Child\n"
                          "@ID:\teng|kim_screen|CHI|||||Target_Child|||\n"
                          "@Media:\tkim-screen, audio\n"
                          "*CHI:\tcafé . \x15"
                          "501_917\x15\n"
                          "%mod:\tkæfe\n"
                          "%pho:\tkæfe\n"
                          "%cod:\tImitated\n"
                          "%com:\tsaid twice\n"
                          "*CHI:\tice cream .\n"
                          "%mod:\taɪs krim\n"
                          "%pho:\taɪs kim\n"
                          "*CHI:\tfish . \x15"
                          "2900_3300\x15\n"
                          "%mod:\tfiʃ\n"
                          "*CHI:\tlate .\n"
                          "%mod:\tlet\n"
                          "%pho:\tlet\n"
                          "@End\n");
    EXPECT_EQ(chat.notes, (std::vector<std::string>{
                              "word 5 (late): its segment overlaps an earlier word's; its line "
                              "has no time"}));

    // Spanish, and a recording CHAT cannot name: no @Media, so no times.
    sample.recordingPath = "/data/kim rec.wav";
    // Only the language code changes with spanish; the note naming the recording comes first in
    // notes.
    const InterchangeExport spanish = exported(sample, InterchangeFormat::Chat, true);
    EXPECT_NE(spanish.bytes.find("@Languages:\tspa\n@Participants:\tCHI Target_Child\n"
                                 "@ID:\tspa|"),
              std::string::npos)
        << spanish.bytes;
    EXPECT_EQ(spanish.bytes.find("@Media"), std::string::npos);
    EXPECT_EQ(spanish.bytes.find('\x15'), std::string::npos);
    EXPECT_NE(spanish.notes.front().find("kim rec.wav"), std::string::npos);
}

// A single gloss with a reserved character stops the whole export: there are no bytes, there is a
// refusal, and each offending word gets a note in order. A control character is shown as '?' in
// the note and described rather than printed. The gloss-less fourth word gets no note in this
// case.
TEST(Chat, GlossesWithReservedCharactersAreNamedAndNothingIsWritten) {
    const SampleDocument sample = sampleOf({{"cat?", "kQt", "kQt", "", "", std::nullopt},
                                            {"dog", "dog", "dog", "", "", std::nullopt},
                                            {"two\nlines", "tu", "tu", "", "", std::nullopt},
                                            {"", "", "", "", "a remark alone", std::nullopt}});
    const InterchangeExport chat = exported(sample, InterchangeFormat::Chat);
    EXPECT_EQ(chat.bytes, "");
    EXPECT_NE(chat.refusal, "");
    EXPECT_EQ(chat.notes,
              (std::vector<std::string>{"word 1 (cat?) holds '?'",
                                        "word 3 (two?lines) holds a control character"}));

    const InterchangeExport empty =
        exported(sampleOf({{"", "", "", "", "x", std::nullopt}}), InterchangeFormat::Chat);
    EXPECT_EQ(empty.bytes, "");
    EXPECT_EQ(empty.notes, (std::vector<std::string>{"word 1 has no Gloss; it is left out"}));
    EXPECT_NE(empty.refusal.find("nothing to put in a CHAT transcript"), std::string::npos);
}

// The Code tier is added as the fourth tier only when a segmented word has a code. Its intervals
// cover 0 up to the given end time of 4000, with empty gaps such as 917..2900 and the tail
// 3654..4000.
TEST(TextGrid, CodesGetAFourthTierWhenASegmentedWordHasOne) {
    const SampleDocument sample = fiveWords();
    const TextGrid grid = textGridFromSample(sample, 4000, nullptr);
    ASSERT_EQ(grid.tiers.size(), 4u);
    EXPECT_EQ(grid.tiers[3].name, "Code");
    EXPECT_EQ(grid.tiers[3].intervals, (std::vector<TextGridInterval>{{0, 501, ""},
                                                                      {501, 917, "Imitated"},
                                                                      {917, 2900, ""},
                                                                      {2900, 3300, ""},
                                                                      {3300, 3654, ""},
                                                                      {3654, 4000, ""}}));
    // A code on a word without a segment makes no tier.
    SampleDocument uncoded = sample;
    uncoded.entries[0].code.clear();
    // Moving the code onto the unsegmented second word leaves no segmented word with a code, so
    // only three tiers remain.
    uncoded.entries[1].code = "Imitated";
    EXPECT_EQ(textGridFromSample(uncoded, 4000, nullptr).tiers.size(), 3u);
}

} // namespace
} // namespace quenlith
