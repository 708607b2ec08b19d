#pragma once

#include "app/platform.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <string>

namespace quenlith {

// The printer as the window holds it from the start: the real one (QtPrinter, in
// libquenlith-print.so) is loaded when a print is first asked for. When the library cannot be
// loaded, the print dialog is passed over and the print fails with lastError naming the
// library's file, so that the user is told rather than left waiting at the printer.
class LazyPrinter final : public Printer {
  public:
    // `library` is the print library's file; by default the one in the program's library
    // folder.
    explicit LazyPrinter(std::string library = {});
    ~LazyPrinter() override;

    void setParent(QWidget* parent) { parent_ = parent; }
    // Prints to this PDF file, without the dialog.
    void setOutputPdf(const std::string& path) { pdf_ = path; }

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
    std::string lastError() const override;

  private:
    bool load();

    std::string library_;
    std::unique_ptr<Printer> printer_;
    QPointer<QWidget> parent_;
    std::string pdf_;
    std::string error_;
};

} // namespace quenlith
