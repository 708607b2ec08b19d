/*
 * Turns the sample into a flat list of print steps and carries them out on a Printer. printLayout
 * builds the steps: underlined column titles, then one line per entry with an optional remark
 * line. printOps hands each step to PageWriter, which tracks font and pen position, buffers each
 * line's pieces so that mixed fonts share one baseline, and draws them when the line ends.
 * printFile chooses the printer, begins, runs the steps, then ends or aborts, and reports any
 * failure.
 */
#include "sample/printing.h"

#include "app/quenlith.h"
#include "core/text_io.h"
#include "sample/sample_document.h"

#include <algorithm>

namespace quenlith {

namespace {

const PrintFont kArial{"Arial", 14, false};
const PrintFont kPhonetic{"SILDoulosIPA", 11, false};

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
PrintOp endLineOp() {
    // A default PrintOp has kind EndLine, so nothing else needs setting.
    return PrintOp{};
}

// Collects a line's text until the line ends, so that texts of different fonts share one
// baseline, then places the line below the last one, on a new page when this one is full.
class PageWriter {
public:
    explicit PageWriter(Printer& printer) : printer_(printer) {}

    bool ok() const { return ok_; }

    void setFont(const PrintFont& font) {
        // Underline is kept across font changes, because the layout switches fonts while the
        // heading is underlined.
        const bool underline = font_.underline;
        font_ = font;
        font_.underline = underline;
        // useFont only ever grows ascent_ and descent_, so the line's height fits the tallest font
        // used on it.
        useFont();
    }
    void setUnderline(bool on) {
        font_.underline = on;
        useFont();
    }
    void tab(int column) {
        // Column 1 maps to x 0; with an average width of 6, column 7 maps to 36. When the pen is
        // already past the target because text overran, the tab moves to that column on the next
        // line instead.
        const double target = std::max(column - 1, 0) * metrics_.averageCharWidth;
        if (x_ > target + 1e-9) endLine();
        x_ = target;
    }
    // Text that runs past the right edge goes on below, from the column where it started,
    // broken at its last blank that fits.
    void text(std::string_view text) {
        const double start = x_;
        std::string rest(text);
        while (!rest.empty()) {
            std::size_t take = fittingPrefix(rest, printer_.pageWidth() - x_);
            if (take == 0) {
                take = rest.size(); // no room at all: the page cuts it, as it must
            } else if (take < rest.size()) {
                // rfind searches at positions up to take, so a blank just after the fitting bytes
                // also counts. Requiring blank > 0 keeps the piece from being empty, which would
                // make the loop run forever.
                const std::size_t blank = rest.rfind(' ', take);
                if (blank != std::string::npos && blank > 0) take = blank;
            }
            const std::string piece = rest.substr(0, take);
            rest.erase(0, take);
            // Blanks at the break are dropped so that the continuation starts flush at the start
            // column.
            const std::size_t next = rest.find_first_not_of(' ');
            rest.erase(0, next == std::string::npos ? rest.size() : next);
            pending_.push_back({x_, font_, piece});
            x_ += printer_.textWidth(font_, piece);
            if (!rest.empty()) {
                endLine();
                x_ = start;
            }
        }
    }
    void endLine() {
        if (!ok_) return;
        const double height = ascent_ + descent_;
        // Requiring top_ > 0 means the first line on a page is always placed, even when it is
        // taller than the page, so this cannot keep starting new pages.
        if (top_ > 0 && top_ + height > printer_.pageHeight()) {
            if (!printer_.newPage()) {
                // Once a page cannot be started, endLine draws nothing more and printOps stops at
                // the next check.
                ok_ = false;
                return;
            }
            top_ = 0;
        }
        const double baseline = top_ + ascent_;
        for (const Piece& piece : pending_)
            if (!piece.text.empty()) printer_.drawText(piece.x, baseline, piece.font, piece.text);
        pending_.clear();
        top_ += height;
        x_ = 0;
        // Resetting the metrics and then calling useFont seeds the next line with the current
        // font's height, so a line with no text still takes up space.
        ascent_ = descent_ = 0;
        useFont();
    }

private:
    struct Piece {
        double x;
        PrintFont font;
        std::string text;
    };

    void useFont() {
        metrics_ = printer_.metrics(font_);
        ascent_ = std::max(ascent_, metrics_.ascent);
        descent_ = std::max(descent_, metrics_.descent);
    }

    // How many leading bytes of `text` fit in `room`.
    std::size_t fittingPrefix(std::string_view text, double room) {
        if (printer_.textWidth(font_, std::string(text)) <= room) return text.size();
        // This is a binary search for the longest prefix whose width fits, assuming width grows
        // with length. For 10 bytes where 6 fit: mid 5 fits, 8 fails, 6 fits, 7 fails, giving 6.
        // Rounding mid up ensures low = mid always makes progress.
        std::size_t low = 0, high = text.size();
        while (low < high) {
            const std::size_t mid = (low + high + 1) / 2;
            if (printer_.textWidth(font_, std::string(text.substr(0, mid))) <= room)
                low = mid;
            else
                high = mid - 1;
        }
        return low;
    }

    Printer& printer_;
    PrintFont font_;
    PrintFontMetrics metrics_;
    // x_ is the pen's distance from the left edge and top_ is the top of the line being collected.
    double x_ = 0, top_ = 0, ascent_ = 0, descent_ = 0;
    std::vector<Piece> pending_;
    bool ok_ = true;
};

} // namespace

std::vector<PrintOp> printLayout(const SampleDocument& sample) {
    std::vector<PrintOp> ops;
    ops.push_back(fontOp(kArial));
    ops.push_back(underlineOp(true));
    for (const auto& [column, title] : {std::pair{7, "Gloss"}, std::pair{25, "Target"},
                                        std::pair{44, "Transcription"}, std::pair{66, "Code"}}) {
        ops.push_back(tabOp(column));
        ops.push_back(textOp(title));
    }
    ops.push_back(endLineOp());
    ops.push_back(underlineOp(false));
    // The second line end, after underlining is turned off, leaves an empty line below the titles.
    ops.push_back(endLineOp());

    // The loop is bounded by kMaxEntries as well as lastIndex, so a lastIndex beyond the array is
    // never read.
    for (int i = 0; i <= sample.lastIndex && i < kMaxEntries; ++i) {
        const WordEntry& entry = sample.entries[static_cast<std::size_t>(i)];
        ops.push_back(fontOp(kArial));
        ops.push_back(textOp(printForm(i + 1)));
        ops.push_back(tabOp(7));
        ops.push_back(textOp(entry.gloss));
        ops.push_back(tabOp(25));
        ops.push_back(fontOp(kPhonetic));
        ops.push_back(textOp(entry.target));
        ops.push_back(tabOp(55));
        ops.push_back(textOp(entry.transcription));
        ops.push_back(tabOp(70));
        ops.push_back(fontOp(kArial));
        ops.push_back(textOp(entry.code));
        ops.push_back(endLineOp());
        // A remark goes on its own line at the gloss column.
        if (!entry.remark.empty()) {
            ops.push_back(tabOp(7));
            ops.push_back(textOp(entry.remark));
            ops.push_back(endLineOp());
        }
    }
    return ops;
}

bool printOps(Printer& printer, const std::vector<PrintOp>& ops) {
    PageWriter page(printer);
    for (const PrintOp& op : ops) {
        switch (op.kind) {
        case PrintOp::Kind::Font:
            page.setFont(op.font);
            break;
        case PrintOp::Kind::Underline:
            page.setUnderline(op.on);
            break;
        case PrintOp::Kind::Tab:
            page.tab(op.column);
            break;
        case PrintOp::Kind::Text:
            page.text(op.text);
            break;
        case PrintOp::Kind::EndLine:
            page.endLine();
            break;
        }
        // The run stops at the first step that fails.
        if (!page.ok()) return false;
    }
    return page.ok();
}

void printFile(Quenlith& q) {
    Printer* printer = q.platform.printer;
    // When there is no printer or the user cancels the choice, the function returns without any
    // message.
    if (!printer || !printer->choosePrinter()) return;
    // A printout that silently never arrives leaves the user waiting at the printer.
    auto report = [&] {
        std::string text = "The sample could not be printed.";
        if (!printer->lastError().empty()) text += "\r" + printer->lastError();
        showMessage(q, text, MessageButtons::Ok, MessageIcon::Warning);
    };
    if (!printer->begin()) {
        report();
        return;
    }
    if (!printOps(*printer, printLayout(q.sample))) {
        // The document is aborted, not ended, after a failed step.
        printer->abort();
        report();
        return;
    }
    if (!printer->end()) report();
}

} // namespace quenlith
