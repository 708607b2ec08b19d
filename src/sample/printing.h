#pragma once

#include "platform/platform.h"

#include <string>
#include <vector>

namespace quenlith {

struct Quenlith;
struct SampleDocument;

// One step of a printout: the font and underline in use, a tab to a column (counted in the
// average character width of the font in use, column 1 at the left edge), text, a line end.
struct PrintOp {
    enum class Kind { Font, Underline, Tab, Text, EndLine };
    Kind kind = Kind::EndLine;
    PrintFont font;   // Font
    bool on = false;  // Underline
    int column = 0;   // Tab
    std::string text; // Text
    bool operator==(const PrintOp&) const = default;
};

// The heading each page starts with: the underlined column titles, each over its column,
// and an empty line.
std::vector<PrintOp> printHeading();
// The body of the printout: one line per entry (number, gloss, target, transcription, code)
// and a second one for a remark.
std::vector<PrintOp> printLayout(const SampleDocument& sample);

// Carries out a printout on a printer that has begun its document: lines whose text runs
// past a column or the right edge continue on the next line, a full page goes on to the
// next. Every page starts with `heading` and, when `footer` is given, ends with it at the
// left and "page N of M" at the right. False when the printer failed (it is not ended then).
bool printOps(Printer& printer, const std::vector<PrintOp>& ops,
              const std::vector<PrintOp>& heading = {}, const std::string& footer = {});

// PrintFile: prints the sample as last stored on the printer the user chooses.
void printFile(Quenlith& q);

} // namespace quenlith
