/*
 * Defers making the real printer until choosePrinter or begin first needs it. The print library is
 * opened from the given path, or else through printLibrary, which opens the program's own library
 * once for every printer. Only those two calls load. Every page and drawing call does nothing or
 * answers zero, empty metrics or false while no printer was made, so a failed begin leaves the
 * rest of the print harmless.
 */
#include "gui/lazy_printer.h"

#include "gui/print_library.h"

namespace quenlith {

LazyPrinter::LazyPrinter(std::string library) : library_(std::move(library)) {}

LazyPrinter::~LazyPrinter() = default;

bool LazyPrinter::load() {
    if (printer_) return true;
    const PrintLibrary* library =
        library_.empty() ? printLibrary(&error_) : openPrintLibrary(library_, &error_);
    if (!library) return false;
    // parent_ and pdf_ are read only here, so setParent and setOutputPdf count only before the
    // first load; a parent already destroyed reaches the library as null through QPointer.
    printer_.reset(library->createPrinter(parent_, pdf_));
    return true;
}

bool LazyPrinter::choosePrinter(const std::string& documentName) {
    // Without the library there is no dialog to show: the print goes on to begin(), which
    // fails with the reason.
    return !load() || printer_->choosePrinter(documentName);
}

bool LazyPrinter::begin() {
    return load() && printer_->begin();
}

PrintFontMetrics LazyPrinter::metrics(const PrintFont& font) {
    return printer_ ? printer_->metrics(font) : PrintFontMetrics{};
}

double LazyPrinter::textWidth(const PrintFont& font, const std::string& text) {
    return printer_ ? printer_->textWidth(font, text) : 0;
}

double LazyPrinter::pageWidth() {
    return printer_ ? printer_->pageWidth() : 0;
}

double LazyPrinter::pageHeight() {
    return printer_ ? printer_->pageHeight() : 0;
}

bool LazyPrinter::newPage() {
    return printer_ && printer_->newPage();
}

void LazyPrinter::drawText(double x, double baseline, const PrintFont& font,
                           const std::string& text) {
    if (printer_) printer_->drawText(x, baseline, font, text);
}

bool LazyPrinter::end() {
    return printer_ && printer_->end();
}

void LazyPrinter::abort() {
    if (printer_) printer_->abort();
}

std::string LazyPrinter::lastError() const {
    // Before a printer exists this is the load failure; afterwards it is the printer's own error.
    return printer_ ? printer_->lastError() : error_;
}

} // namespace quenlith
