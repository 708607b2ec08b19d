#include "gui/qt_printer.h"

#include "gui/qt_platform.h"
#include "phonetic/ipa_map.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPrintDialog>

namespace quenlith {

namespace {

bool isPhoneticFont(const std::string& name) {
    return name == "SILDoulosIPA" || name == "SILManuscriptIPA" || name == "SILSophiaIPA";
}

QString shownText(const PrintFont& font, const std::string& text) {
    if (!isPhoneticFont(font.name)) return fromBytes(text);
    const std::u16string ipa = ipaFromCodes(text);
    return QString::fromUtf16(ipa.data(), static_cast<qsizetype>(ipa.size()));
}

} // namespace

QtPrinter::QtPrinter() = default;
QtPrinter::~QtPrinter() = default;

// Made on first use: a printer asks the print system for its printers, which can take long
// and is not needed to start the program.
QPrinter& QtPrinter::printer() {
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setPageSize(QPageSize(QPageSize::Letter));
    }
    return *printer_;
}

void QtPrinter::setOutputPdf(const std::string& path) {
    printer().setOutputFormat(QPrinter::PdfFormat);
    printer().setOutputFileName(fromPath(path));
    presetOutput_ = true;
}

bool QtPrinter::choosePrinter(const std::string& documentName) {
    // The print queue shows this name, and the dialog offers it (without its extension) as
    // the PDF's name when printing to a file.
    printer().setDocName(fromBytes(documentName));
    if (presetOutput_) return true;
    QPrintDialog dialog(&printer(), parent_);
    dialog.setWindowTitle(QStringLiteral("Print"));
    return dialog.exec() == QDialog::Accepted;
}

bool QtPrinter::begin() {
    error_.clear();
    printer().setPageSize(QPageSize(QPageSize::Letter));
    printer().setFullPage(false);
    if (painter_.begin(&printer())) return true;
    const QString file = printer().outputFileName();
    if (!file.isEmpty())
        error_ = "The file " + toPath(file) + " cannot be written.";
    else
        error_ = "The printer " + toBytes(printer().printerName()) + " is not ready.";
    return false;
}

QFont QtPrinter::fontOf(const PrintFont& font) const {
    QFont shown = fontFor(font.name, font.points);
    shown.setUnderline(font.underline);
    return shown;
}

PrintFontMetrics QtPrinter::metrics(const PrintFont& font) {
    const QFontMetricsF metrics(fontOf(font), &printer());
    return {metrics.averageCharWidth(), metrics.ascent(), metrics.descent()};
}

double QtPrinter::textWidth(const PrintFont& font, const std::string& text) {
    return QFontMetricsF(fontOf(font), &printer()).horizontalAdvance(shownText(font, text));
}

double QtPrinter::pageWidth() {
    return printer().width();
}

double QtPrinter::pageHeight() {
    return printer().height();
}

bool QtPrinter::newPage() {
    if (printer().newPage()) return true;
    error_ = "The printer refused a new page.";
    return false;
}

void QtPrinter::drawText(double x, double baseline, const PrintFont& font,
                         const std::string& text) {
    painter_.setFont(fontOf(font));
    painter_.drawText(QPointF(x, baseline), shownText(font, text));
}

bool QtPrinter::end() {
    if (!painter_.end()) {
        error_ = "The printer did not take the document.";
        return false;
    }
    const QString file = printer().outputFileName();
    if (!file.isEmpty() && QFileInfo(file).size() == 0) {
        error_ = "The file " + toPath(file) + " could not be written.";
        return false;
    }
    return true;
}

void QtPrinter::abort() {
    printer().abort();
    if (painter_.isActive()) painter_.end();
}

} // namespace quenlith
