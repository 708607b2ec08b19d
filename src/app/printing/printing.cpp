#include "app/printing/printing.h"

#include "app/quenlith.h"
#include "core/cp1252.h"
#include "core/file_util.h"
#include "core/text_io.h"
#include "kt/printout.h"

#include <algorithm>
#include <tuple>

namespace quenlith {

namespace {

const PrintFont kFooterFont{"Arial", 10, false};

// Collects a line's text until the line ends, so that texts of different fonts share one
// baseline, then places the line below the last one, on a new page when this one is full.
class PageWriter {
  public:
    // `heading` starts every page; `footer` (when not empty) ends every page, beside
    // "page N of M", where M is `pages` (0 while the pages are only being counted).
    PageWriter(Printer& printer, const std::vector<PrintOp>& heading, std::string footer, int pages)
        : printer_(printer), heading_(heading), footer_(std::move(footer)), pages_(pages) {
        if (!footer_.empty()) {
            const PrintFontMetrics m = printer_.metrics(kFooterFont);
            footerHeight_ = m.ascent + m.descent;
        }
    }

    // Ends the last page: its footer; the number of pages so far.
    int finish() {
        if (!pending_.empty()) endLine();
        drawFooter();
        return page_ + 1;
    }

    bool ok() const { return ok_; }

    void setFont(const PrintFont& font) {
        const bool underline = font_.underline;
        font_ = font;
        font_.underline = underline;
        useFont();
    }
    void setUnderline(bool on) {
        font_.underline = on;
        useFont();
    }
    void tab(int column) {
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
                const std::size_t blank = rest.rfind(' ', take);
                if (blank != std::string::npos && blank > 0) take = blank;
            }
            const std::string piece = rest.substr(0, take);
            rest.erase(0, take);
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
        if (top_ == 0 && !inHeading_) runHeading();
        const double height = ascent_ + descent_;
        const double bottom = printer_.pageHeight() - footerHeight_ * 1.5;
        if (top_ > headingHeight_ && top_ + height > bottom && !inHeading_) {
            drawFooter();
            if (!printer_.newPage()) {
                ok_ = false;
                return;
            }
            ++page_;
            top_ = 0;
            runHeading();
            if (!ok_) return;
        }
        const double baseline = top_ + ascent_;
        for (const Piece& piece : pending_)
            if (!piece.text.empty()) printer_.drawText(piece.x, baseline, piece.font, piece.text);
        pending_.clear();
        top_ += height;
        x_ = 0;
        ascent_ = descent_ = 0;
        useFont();
    }

  private:
    struct Piece {
        double x;
        PrintFont font;
        std::string text;
    };

    // The heading's lines at the top of a page, while the line being collected waits.
    void runHeading() {
        if (heading_.empty()) return;
        std::vector<Piece> waiting;
        waiting.swap(pending_);
        const PrintFont font = font_;
        const double x = x_, ascent = ascent_, descent = descent_;
        x_ = ascent_ = descent_ = 0;
        inHeading_ = true;
        for (const PrintOp& op : heading_)
            apply(op);
        inHeading_ = false;
        headingHeight_ = top_;
        font_ = font;
        useFont();
        pending_.swap(waiting);
        x_ = x;
        ascent_ = std::max(ascent_, ascent);
        descent_ = std::max(descent_, descent);
    }

    void drawFooter() {
        if (footer_.empty() || !ok_) return;
        const PrintFontMetrics m = printer_.metrics(kFooterFont);
        const double baseline = printer_.pageHeight() - m.descent;
        printer_.drawText(0, baseline, kFooterFont, footer_);
        std::string number = "page " + std::to_string(page_ + 1);
        if (pages_ > 0) number += " of " + std::to_string(pages_);
        printer_.drawText(printer_.pageWidth() - printer_.textWidth(kFooterFont, number), baseline,
                          kFooterFont, number);
    }

    void useFont() {
        metrics_ = printer_.metrics(font_);
        ascent_ = std::max(ascent_, metrics_.ascent);
        descent_ = std::max(descent_, metrics_.descent);
    }

    // How many leading bytes of `text` fit in `room`.
    std::size_t fittingPrefix(std::string_view text, double room) {
        if (printer_.textWidth(font_, std::string(text)) <= room) return text.size();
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
    const std::vector<PrintOp>& heading_;
    std::string footer_;
    int pages_ = 0;
    int page_ = 0;
    double footerHeight_ = 0, headingHeight_ = 0;
    bool inHeading_ = false;
    PrintFont font_;
    PrintFontMetrics metrics_;
    double x_ = 0, top_ = 0, ascent_ = 0, descent_ = 0;
    std::vector<Piece> pending_;
    bool ok_ = true;

  public:
    void apply(const PrintOp& op) {
        switch (op.kind) {
        case PrintOp::Kind::Font:
            setFont(op.font);
            break;
        case PrintOp::Kind::Underline:
            setUnderline(op.on);
            break;
        case PrintOp::Kind::Tab:
            tab(op.column);
            break;
        case PrintOp::Kind::Text:
            text(op.text);
            break;
        case PrintOp::Kind::EndLine:
            endLine();
            break;
        }
    }
};

// Measures like the printer it stands for and draws nothing: the first pass, which counts
// the pages for the footers.
class CountingPrinter final : public Printer {
  public:
    explicit CountingPrinter(Printer& real) : real_(real) {}
    bool choosePrinter(const std::string&) override { return true; }
    bool begin() override { return true; }
    PrintFontMetrics metrics(const PrintFont& font) override { return real_.metrics(font); }
    double textWidth(const PrintFont& font, const std::string& text) override {
        return real_.textWidth(font, text);
    }
    double pageWidth() override { return real_.pageWidth(); }
    double pageHeight() override { return real_.pageHeight(); }
    bool newPage() override { return true; }
    void drawText(double, double, const PrintFont&, const std::string&) override {}
    bool end() override { return true; }
    void abort() override {}
    std::string lastError() const override { return {}; }

  private:
    Printer& real_;
};

} // namespace

bool printOps(Printer& printer, const std::vector<PrintOp>& ops,
              const std::vector<PrintOp>& heading, const std::string& footer) {
    int pages = 0;
    if (!footer.empty()) {
        CountingPrinter counter(printer);
        PageWriter count(counter, heading, footer, 0);
        for (const PrintOp& op : ops)
            count.apply(op);
        pages = count.finish();
    }
    PageWriter page(printer, heading, footer, pages);
    for (const PrintOp& op : ops) {
        page.apply(op);
        if (!page.ok()) return false;
    }
    page.finish();
    return page.ok();
}

void printFile(Quenlith& q) {
    Printer* printer = q.platform.printer;
    const std::string name =
        q.sample.samplePath.empty()
            ? std::string("Untitled")
            : Cp1252Text::showing(Path(fileNamePart(q.sample.samplePath)).displayUtf16()).bytes();
    if (!printer->choosePrinter(name)) return;
    // A printout that silently never arrives leaves the user waiting at the printer.
    auto report = [&] {
        const std::string error = printer->lastError();
        Message text(error.empty() ? "The sample could not be printed."
                                   : "The sample could not be printed.\r%1");
        showMessage(q, text.argUtf8(error), MessageButtons::Ok, MessageIcon::Warning);
    };
    if (!printer->begin()) {
        report();
        return;
    }
    if (!printOps(*printer, printLayout(q.sample), printHeading(), name)) {
        printer->abort();
        report();
        return;
    }
    if (!printer->end()) report();
}

} // namespace quenlith
