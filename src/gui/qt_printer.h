#pragma once

#include "app/platform.h"

#include <QPainter>
#include <QPointer>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryFile>
#include <QWidget>
#include <memory>

namespace quenlith {

// The system printer through the print dialog, or a PDF file (the dialog offers one too).
// Places are in the printer's device pixels; "Arial" prints in the installed metric-compatible
// sans font and the phonetic fonts in the Unicode IPA font.
class QtPrinter final : public Printer {
  public:
    QtPrinter();
    ~QtPrinter() override;
    void setParent(QWidget* parent) { parent_ = parent; }
    // Prints to this PDF file from now on, without showing the dialog.
    void setOutputPdf(const std::string& path);
    // The paper, as the user picks it in the print dialog (Letter until then).
    void setPaper(const QPageSize& paper);

    bool choosePrinter(const std::string& documentName) override;
    bool begin() override;
    PrintFontMetrics metrics(const PrintFont& font) override;
    double textWidth(const PrintFont& font, const std::string& text) override;
    double pageWidth() override;
    double pageHeight() override;
    bool newPage() override;
    void drawText(double x, double baseline, const PrintFont& font,
                  const std::string& text) override;
    bool end() override;
    void abort() override;
    std::string lastError() const override { return error_; }

  private:
    QFont fontOf(const PrintFont& font) const;
    void dropPdfTemporary();

    QPrinter& printer();

    std::unique_ptr<QPrinter> printer_;
    // While a PDF is printed: the temporary file it goes to, and the user's file, which the
    // finished PDF then replaces in one step (a failed job leaves the old one as it was).
    std::unique_ptr<QTemporaryFile> pdfTemporary_;
    QString pdfTarget_;
    QPainter painter_;
    QPointer<QWidget> parent_;
    bool presetOutput_ = false;
    std::string error_;
};

} // namespace quenlith
