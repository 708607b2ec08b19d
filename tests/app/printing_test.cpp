/*
 * Prints sample documents through printFile to a FakePrinter, which records every drawn string
 * with its page, baseline, x position and font, and compares that record with the expected layout.
 * The helpers split the record by font into body items and footers; a body item's baseline becomes
 * a line index. The tests cover a numbered line per entry plus a line for a remark, text that
 * overruns its column, and wrapping of long remarks. They also cover the heading and footer on
 * every page, and the reports and printer calls when the dialog is cancelled or a stage of
 * printing fails.
 */
#include "app/printing/printing.h"

#include "core/text_io.h"
#include "support/fake_platform.h"

#include <gtest/gtest.h>
#include <ostream>

namespace quenlith {
namespace {

using testing::FakePrinter;
using testing::FakeWorld;

// The fake printer's character widths and line height (see FakePrinter).
constexpr double kArial = 7, kIpa = 5.5, kLine = 17.5;

// A drawn string reduced to its page, line index and x, so layouts compare without exact
// baselines.
struct Item {
    int page, line;
    double x;
    std::string text;
    bool operator==(const Item&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Item& item) {
    return out << "{page " << item.page << " line " << item.line << " x " << item.x << " \""
               << item.text << "\"}";
}

// Footers are told apart from body text by this font alone; body text drawn in it would be counted
// as a footer.
const PrintFont kFooter{"Arial", 10, false};

// What the pages hold above their footers.
std::vector<Item> printed(const FakePrinter& printer) {
    std::vector<Item> items;
    // The cast truncates, so any baseline within a line's height maps to that line's index.
    for (const auto& d : printer.drawn)
        if (d.font != kFooter)
            items.push_back({d.page, static_cast<int>(d.baseline / kLine), d.x, d.text});
    return items;
}

struct Footer {
    int page;
    double x, baseline;
    std::string text;
    bool operator==(const Footer&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Footer& f) {
    return out << "{page " << f.page << " x " << f.x << " at " << f.baseline << " \"" << f.text
               << "\"}";
}

std::vector<Footer> footers(const FakePrinter& printer) {
    std::vector<Footer> out;
    for (const auto& d : printer.drawn)
        if (d.font == kFooter) out.push_back({d.page, d.x, d.baseline, d.text});
    return out;
}

// Overwrites the entry at index and raises lastIndex so that printing reaches it. The entries
// vector must already be long enough, since operator[] does not check.
void setEntry(SampleDocument& sample, int index, const std::string& gloss,
              const std::string& target, const std::string& transcription, const std::string& code,
              const std::string& remark) {
    WordEntry& entry = sample.entries[static_cast<std::size_t>(index)];
    entry = {gloss, target, transcription, code, remark, {}};
    sample.lastIndex = std::max(sample.lastIndex, index);
}

const std::vector<Item> kHeading = {
    {0, 0, 6 * kArial, "Gloss"},
    {0, 0, 24 * kArial, "Target"},
    // Over their columns: the values of both are tabbed in the phonetic font.
    {0, 0, 54 * kIpa, "Transcription"},
    {0, 0, 75 * kIpa, "Code"},
};

// The heading is drawn first on each page, so the expected items put it before the entries.
std::vector<Item> withHeading(std::vector<Item> rest) {
    std::vector<Item> all = kHeading;
    all.insert(all.end(), rest.begin(), rest.end());
    return all;
}

TEST(Printing, OneLinePerEntryAndOneMoreForARemark) {
    FakeWorld world;
    SampleDocument& sample = world.q->sample;
    setEntry(sample, 0, "cat", "k\x51t", "t\x51t", "Problem", "said twice");
    setEntry(sample, 1, "dog", "d\x8Dg", "d\x8Dg", "", "");
    setEntry(sample, 2, "\xE1rbol", "a\x52\x42ol", "a\x42ol", "I", "");
    printFile(*world.q);

    // Each entry's number sits at x 0 on its first line, and a remark takes the line below at the
    // gloss column. Empty codes and remarks draw nothing, so the second entry has only four items.
    EXPECT_EQ(printed(world.printer), withHeading({
                                          {0, 2, 0, " 1 "},
                                          {0, 2, 6 * kArial, "cat"},
                                          {0, 2, 24 * kArial, "k\x51t"},
                                          {0, 2, 54 * kIpa, "t\x51t"},
                                          {0, 2, 75 * kIpa, "Problem"},
                                          {0, 3, 6 * kArial, "said twice"},
                                          {0, 4, 0, " 2 "},
                                          {0, 4, 6 * kArial, "dog"},
                                          {0, 4, 24 * kArial, "d\x8Dg"},
                                          {0, 4, 54 * kIpa, "d\x8Dg"},
                                          {0, 5, 0, " 3 "},
                                          {0, 5, 6 * kArial, "\xE1rbol"},
                                          {0, 5, 24 * kArial, "a\x52\x42ol"},
                                          {0, 5, 54 * kIpa, "a\x42ol"},
                                          {0, 5, 75 * kIpa, "I"},
                                      }));
    EXPECT_EQ(world.printer.ends, 1);
    EXPECT_TRUE(world.messages.shown.empty());

    // The heading alone is underlined; the phonetic columns are in the phonetic font.
    const PrintFont heading{"Arial", 14, true}, plain{"Arial", 14, false},
        phonetic{"SILDoulosIPA", 11, false};
    // These are the first ten draws in order: the four heading titles, then the first entry's
    // number, gloss, target, transcription, code and remark. Target and transcription are the two
    // in the phonetic font.
    const std::vector<PrintFont> fonts = {heading, heading,  heading,  heading, plain,
                                          plain,   phonetic, phonetic, plain,   plain};
    for (std::size_t i = 0; i < fonts.size(); ++i)
        EXPECT_EQ(world.printer.drawn[i].font, fonts[i]) << world.printer.drawn[i].text;
}

TEST(Printing, TextPastItsColumnPushesTheRestOfTheEntryToTheNextLine) {
    FakeWorld world;
    setEntry(world.q->sample, 0, "hippopotamus's ride", "hIp", "hIp", "P", "");
    printFile(*world.q);

    EXPECT_EQ(printed(world.printer), withHeading({
                                          {0, 2, 0, " 1 "},
                                          {0, 2, 6 * kArial, "hippopotamus's ride"},
                                          {0, 3, 24 * kArial, "hIp"},
                                          {0, 3, 54 * kIpa, "hIp"},
                                          {0, 3, 75 * kIpa, "P"},
                                      }));
}

TEST(Printing, SingleEmptyEntryPrintsOnlyItsNumber) {
    FakeWorld world;
    // An untouched sample still prints one entry, and without a sample path the document is named
    // Untitled.
    printFile(*world.q);
    EXPECT_EQ(printed(world.printer), withHeading({{0, 2, 0, " 1 "}}));
    EXPECT_EQ(world.printer.ends, 1);
    EXPECT_EQ(world.printer.documentName, "Untitled");
}

TEST(Printing, RemarkLongerThanThePageGoesOnBelowFromItsColumn) {
    FakeWorld world;
    world.printer.width = 42 + 10 * kArial; // ten characters after column 7
    setEntry(world.q->sample, 0, "a", "", "", "", "one two three fourteenchars x");
    printFile(*world.q);

    const std::vector<Item> items = printed(world.printer);
    // The remark's lines are the last four items drawn.
    const std::vector<Item> remark(items.end() - 4, items.end());
    // Wrapping traced with ten characters of room: "one two" fits, but adding "three" would make
    // 13. "fourteenchars" has no space within ten characters, so it breaks hard after the tenth.
    EXPECT_EQ(remark, (std::vector<Item>{
                          {0, 3, 6 * kArial, "one two"},
                          {0, 4, 6 * kArial, "three"},
                          {0, 5, 6 * kArial, "fourteench"},
                          {0, 6, 6 * kArial, "ars x"},
                      }));
}

TEST(Printing, EveryPageHasTheHeadingAndAFooterWithNameAndPageCount) {
    FakeWorld world;
    // Ten lines a page, less the footer's room: the heading's two lines and six entries.
    world.printer.height = 10 * kLine;
    world.q->sample.samplePath = "/home/ana/jos\xC3\xA9 kim.qen";
    for (int i = 0; i < 20; ++i)
        setEntry(world.q->sample, i, "w" + std::to_string(i), "", "", "", "");
    printFile(*world.q);

    const std::vector<Item> items = printed(world.printer);
    // Page indices count from 0: twenty entries at six a page fill pages 0 to 2 and leave two for
    // page 3.
    ASSERT_EQ(world.printer.page, 3) << "four pages";
    std::vector<Item> expected;
    for (int page = 0, entry = 0; page <= 3; ++page) {
        for (Item title : kHeading) {
            title.page = page;
            expected.push_back(title);
        }
        for (int line = 2; line < 8 && entry < 20; ++line, ++entry) {
            expected.push_back({page, line, 0, printForm(entry + 1)});
            expected.push_back({page, line, 6 * kArial, "w" + std::to_string(entry)});
        }
    }
    EXPECT_EQ(items, expected);

    // At the foot of each page: the file's name (in the printer's Windows-1252) at the left,
    // the page number at the right edge.
    std::vector<Footer> expectedFooters;
    for (int page = 0; page <= 3; ++page) {
        const std::string number = "page " + std::to_string(page + 1) + " of 4";
        expectedFooters.push_back({page, 0, 10 * kLine - 2.5, "jos\xE9 kim.qen"});
        // The page number ends at x 600, at five units a character: "page 1 of 4" has 11
        // characters, so it starts at 545. Both footers sit 2.5 above the page's bottom edge.
        expectedFooters.push_back(
            {page, 600 - 5.0 * static_cast<double>(number.size()), 10 * kLine - 2.5, number});
    }
    EXPECT_EQ(footers(world.printer), expectedFooters);
    EXPECT_EQ(world.printer.documentName, "jos\xE9 kim.qen") << "the print dialog's name";
}

// A cancelled dialog reports nothing and calls neither end nor abort, and a failed begin is
// reported without either call. A refused new page is reported and aborts once, and a failed end
// is reported after its one end call. Sixty entries make printing ask for new pages.
TEST(Printing, FailuresAreReportedAndCancelPrintsNothing) {
    struct Case {
        const char* what;
        bool chooses, begins, newPages, ends;
        bool reported;
        int endsCalled, abortsCalled;
    };
    const Case cases[] = {
        {"cancelled", false, true, true, true, false, 0, 0},
        {"cannot begin", true, false, true, true, true, 0, 0},
        {"no new page", true, true, false, true, true, 0, 1},
        {"cannot end", true, true, true, false, true, 1, 0},
    };
    for (const Case& c : cases) {
        FakeWorld world;
        for (int i = 0; i < 60; ++i)
            setEntry(world.q->sample, i, "w", "", "", "", "");
        world.printer.chooses = c.chooses;
        world.printer.beginSucceeds = c.begins;
        world.printer.newPageSucceeds = c.newPages;
        world.printer.endSucceeds = c.ends;
        // Each report must carry the printer's own error text.
        world.printer.error = "The printer is out of paper.";
        printFile(*world.q);
        EXPECT_EQ(world.printer.dialogs, 1) << c.what;
        ASSERT_EQ(world.messages.shown.size(), c.reported ? 1u : 0u) << c.what;
        if (c.reported) {
            EXPECT_NE(world.messages.shown[0].text.find("out of paper"), std::string::npos)
                << c.what;
        }
        EXPECT_EQ(world.printer.ends, c.endsCalled) << c.what;
        EXPECT_EQ(world.printer.aborts, c.abortsCalled) << c.what;
    }
}

} // namespace
} // namespace quenlith
