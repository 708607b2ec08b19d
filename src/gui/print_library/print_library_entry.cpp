// The printers, with Qt Print Support: a library the window loads when a print is first asked
// for (see gui/print_library.h).
#include "gui/print_library.h"
#include "gui/print_library/report_printing.h"
#include "gui/qt_printer.h"

namespace {

quenlith::Printer* createPrinter(QWidget* parent, const std::string& pdf) {
    auto* printer = new quenlith::QtPrinter;
    printer->setParent(parent);
    if (!pdf.empty()) printer->setOutputPdf(pdf);
    return printer;
}

} // namespace

extern "C" __attribute__((visibility("default"))) const quenlith::PrintLibrary*
quenlith_print_library() {
    static const quenlith::PrintLibrary library = [] {
        quenlith::PrintLibrary made;
        made.version = quenlith::PrintLibrary::kVersion;
        made.createPrinter = &createPrinter;
        made.printDocument = &quenlith::printHtmlDocument;
        return made;
    }();
    return &library;
}
