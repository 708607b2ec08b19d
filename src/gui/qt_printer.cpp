#include "gui/qt_printer.h"

#include "core/file_util.h"

#include "gui/qt_platform.h"
#include "phonetic/ipa_map.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QDir>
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

void QtPrinter::setPaper(const QPageSize& paper) {
    printer().setPageSize(paper);
}

void QtPrinter::dropPdfTemporary() {
    if (!pdfTemporary_) return;
    printer().setOutputFileName(pdfTarget_);
    pdfTemporary_.reset(); // removes the file
    pdfTarget_.clear();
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
    // The paper is the dialog's (Letter unless the user chose another).
    printer().setFullPage(false);
    dropPdfTemporary();
    const QString file = printer().outputFileName();
    if (!file.isEmpty()) {
        // The PDF is made beside nothing of the user's: in a temporary file, which replaces
        // the user's file only once it is whole.
        pdfTemporary_ = std::make_unique<QTemporaryFile>(QDir::tempPath() +
                                                         QStringLiteral("/quenlith-XXXXXX.pdf"));
        if (!pdfTemporary_->open()) {
            error_ = "The file " + toPath(file) + " cannot be written: no temporary file " +
                     "could be made (" + toPath(pdfTemporary_->errorString()) + ").";
            pdfTemporary_.reset();
            return false;
        }
        pdfTemporary_->close();
        pdfTarget_ = file;
        printer().setOutputFileName(pdfTemporary_->fileName());
    }
    if (painter_.begin(&printer())) return true;
    dropPdfTemporary();
    if (!file.isEmpty())
        error_ = "The file " + toPath(file) + " cannot be written.";
    else
        error_ = "The printer " + printer().printerName().toStdString() + " is not ready.";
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
        dropPdfTemporary();
        error_ = "The printer did not take the document.";
        return false;
    }
    if (!pdfTemporary_) return true;
    const std::string target = toPath(pdfTarget_);
    std::string reason;
    auto bytes = readWholeFile(toPath(pdfTemporary_->fileName()), &reason);
    // The PDF writer does not report a full disk; a PDF that does not end as every PDF ends
    // was cut short.
    if (bytes && bytes->rfind("%%EOF") == std::string::npos) {
        bytes.reset();
        reason = "the PDF was cut short (is the disk full?)";
    }
    dropPdfTemporary();
    if (!bytes || !writeFileAtomically(target, *bytes, &reason)) {
        error_ = "The file " + target + " could not be written: " + reason + ".";
        return false;
    }
    return true;
}

void QtPrinter::abort() {
    printer().abort();
    if (painter_.isActive()) painter_.end();
    dropPdfTemporary();
}

} // namespace quenlith
