#include "app/printing/printing.h"
#include "gui/lazy_printer.h"
#include "support/fake_platform.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace quenlith {
namespace {

void putWord(testing::FakeWorld& world) {
    WordEntry& entry = world.q->sample.entries[0];
    entry.gloss = "fish";
    entry.target = "fIS";
    entry.transcription = "fIs";
    world.q->sample.lastIndex = 0;
}

// The printer comes from the print library, loaded for the first print: the sample prints
// through it as through the printer itself.
TEST(LazyPrinter, PrintsThroughTheLibraryLoadedForTheFirstPrint) {
    testing::FakeWorld world;
    putWord(world);
    LazyPrinter printer;
    const std::string pdf = world.path("fish.pdf");
    printer.setOutputPdf(pdf);
    world.q->platform.printer = &printer;
    printFile(*world.q);
    ASSERT_TRUE(world.messages.shown.empty()) << world.messages.shown[0].text;
    std::ifstream in(pdf, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(bytes.rfind("%PDF", 0), 0u);
    EXPECT_NE(bytes.find("%%EOF"), std::string::npos);
}

// Without the library, the print is not passed over in silence: the user is told, and the
// message names the missing file.
TEST(LazyPrinter, AMissingLibraryIsNamedWhenAPrintIsAskedFor) {
    testing::FakeWorld world;
    putWord(world);
    const std::string library = "/nowhere/quenlith/libquenlith-print.so";
    LazyPrinter printer(library);
    world.q->platform.printer = &printer;
    printFile(*world.q);
    ASSERT_EQ(world.messages.shown.size(), 1u);
    const std::string& text = world.messages.shown[0].text;
    EXPECT_NE(text.find("The sample could not be printed."), std::string::npos) << text;
    EXPECT_NE(text.find("The print library " + library + " cannot be loaded"), std::string::npos)
        << text;
}

} // namespace
} // namespace quenlith
