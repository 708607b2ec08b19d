/*
 * Shows the print dialog over a Letter-sized QPrinter and, once accepted, renders the HTML either
 * straight to the chosen printer or, when the dialog chose an output file, to a temporary PDF
 * whose bytes are checked and then written over the chosen file in one step.
 */
#include "gui/print_library/report_printing.h"

#include "core/file_util.h"
#include "gui/qt_platform.h"

#include <QDir>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryFile>
#include <QTextDocument>

#include <optional>

namespace quenlith {

bool printHtmlDocument(QWidget* parent, const QString& title, const QString& html,
                       std::string* file, std::string* reason) {
    QPrinter printer;
    printer.setPageSize(QPageSize(QPageSize::Letter));
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(title);
    // A cancelled dialog counts as success, so the caller reports nothing.
    if (dialog.exec() != QDialog::Accepted) return true;
    QTextDocument document;
    document.setHtml(html);
    const QString pdf = printer.outputFileName();
    // An empty output file name means a real printer was chosen and nothing is written locally.
    if (pdf.isEmpty()) {
        document.print(&printer);
        return true;
    }
    // Printed to a file: into a temporary first, which then replaces the user's file whole,
    // as every file the program writes does.
    QTemporaryFile temporary(QDir::tempPath() + QStringLiteral("/quenlith-XXXXXX.pdf"));
    *reason = "no temporary file could be made";
    // Each step that fails overwrites reason with its own text, so the message names the step that
    // stopped the print.
    std::optional<std::string> bytes;
    if (temporary.open()) {
        // Closing lets QPrinter open the file by name itself; QTemporaryFile still removes it when
        // it goes out of scope.
        temporary.close();
        printer.setOutputFileName(temporary.fileName());
        document.print(&printer);
        bytes = readWholeFile(toPath(temporary.fileName()), reason);
        // A finished PDF ends with the %%EOF marker; without it the rendering stopped early, and
        // nothing is copied over the user's file.
        if (bytes && bytes->rfind("%%EOF") == std::string::npos) {
            bytes.reset();
            *reason = "the PDF was cut short (is the disk full?)";
        }
    }
    if (bytes && writeFileAtomically(toPath(pdf), *bytes, reason)) return true;
    *file = toPath(pdf);
    return false;
}

} // namespace quenlith
