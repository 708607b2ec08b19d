/*
 * Turns a sample into a list of print steps (font changes, underline switches, tabs to columns,
 * text and line ends) to be carried out in order. printHeading gives the titles' line and
 * printLayout the entry lines. Both use the same four tab columns and the same two fonts, so each
 * title stands over its values.
 */
#include "kt/printout.h"

#include "core/text_io.h"
#include "kt/sample_document.h"

#include <tuple>

namespace quenlith {

namespace {

const PrintFont kArial{"Arial", 14, false};
const PrintFont kPhonetic{"SILDoulosIPA", 11, false};

// Each helper sets only the field its kind reads and leaves the rest at the PrintOp defaults, so
// two ops of one kind compare equal exactly when that value matches.
PrintOp fontOp(const PrintFont& font) {
    PrintOp op;
    op.kind = PrintOp::Kind::Font;
    op.font = font;
    return op;
}
PrintOp underlineOp(bool on) {
    PrintOp op;
    op.kind = PrintOp::Kind::Underline;
    op.on = on;
    return op;
}
PrintOp tabOp(int column) {
    PrintOp op;
    op.kind = PrintOp::Kind::Tab;
    op.column = column;
    return op;
}
PrintOp textOp(std::string text) {
    PrintOp op;
    op.kind = PrintOp::Kind::Text;
    op.text = std::move(text);
    return op;
}
// A default PrintOp is already of kind EndLine.
PrintOp endLineOp() {
    return PrintOp{};
}

} // namespace

std::vector<PrintOp> printHeading() {
    std::vector<PrintOp> ops;
    ops.push_back(fontOp(kArial));
    ops.push_back(underlineOp(true));
    // Each title over its column: the tab is counted in the font its values are tabbed in
    // (the phonetic font for Transcription and Code), the title printed in Arial. The Code
    // column stands far enough right for the Transcription title to fit before it.
    for (const auto& [column, font, title] :
         {std::tuple{7, kArial, "Gloss"}, std::tuple{25, kArial, "Target"},
          std::tuple{55, kPhonetic, "Transcription"}, std::tuple{76, kPhonetic, "Code"}}) {
        ops.push_back(fontOp(font));
        ops.push_back(tabOp(column));
        ops.push_back(fontOp(kArial));
        ops.push_back(textOp(title));
    }
    // The first line end closes the titles' line while underline is still on. Turning it off
    // before the second keeps the empty line under the titles plain.
    ops.push_back(endLineOp());
    ops.push_back(underlineOp(false));
    ops.push_back(endLineOp());
    return ops;
}

std::vector<PrintOp> printLayout(const SampleDocument& sample) {
    std::vector<PrintOp> ops;
    // Stops at kMaxEntries even if lastIndex runs past it, so the entries array is never read
    // beyond its end.
    for (int i = 0; i <= sample.lastIndex && i < kMaxEntries; ++i) {
        const WordEntry& entry = sample.entries[static_cast<std::size_t>(i)];
        ops.push_back(fontOp(kArial));
        ops.push_back(textOp(printForm(i + 1)));
        ops.push_back(tabOp(7));
        ops.push_back(textOp(entry.gloss));
        ops.push_back(tabOp(25));
        // Target and transcription print in the phonetic font. The tabs to 55 and 76 come after
        // this switch, so they are counted in that font, as printHeading counts them.
        ops.push_back(fontOp(kPhonetic));
        ops.push_back(textOp(entry.target));
        ops.push_back(tabOp(55));
        ops.push_back(textOp(entry.transcription));
        ops.push_back(tabOp(76));
        ops.push_back(fontOp(kArial));
        ops.push_back(textOp(entry.code));
        ops.push_back(endLineOp());
        // A remark gets a second line, starting under the gloss column and in Arial, the font the
        // code left in use.
        if (!entry.remark.empty()) {
            ops.push_back(tabOp(7));
            ops.push_back(textOp(entry.remark));
            ops.push_back(endLineOp());
        }
    }
    return ops;
}

} // namespace quenlith
