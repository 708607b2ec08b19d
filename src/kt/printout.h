#pragma once

#include <string>
#include <vector>

namespace quenlith {

struct SampleDocument;

// A font of the printout, named as the settings file names fonts ("Arial", "SILDoulosIPA").
struct PrintFont {
    std::string name;
    double points = 0;
    bool underline = false;
    bool operator==(const PrintFont&) const = default;
};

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

} // namespace quenlith
