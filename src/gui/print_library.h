#pragma once

#include <QString>

#include <string>

class QWidget;

namespace quenlith {

class Printer;

// What the print library (libquenlith-print.so, beside the program's other libraries) gives
// the window: Qt Print Support and the system's print back ends take longer to load than the
// window, so they are opened only when a print is first asked for.
struct PrintLibrary {
    // Raised whenever a function's meaning changes, so that a library left over from another
    // version is refused rather than called.
    static constexpr int kVersion = 1;
    int version = 0;
    // A printer whose dialogs open over `parent`; the caller owns it. With a `pdf` path it
    // prints to that file without asking.
    Printer* (*createPrinter)(QWidget* parent, const std::string& pdf) = nullptr;
    // The print dialog titled `title`, then `html` printed on Letter pages. False, with the
    // file and the reason, when it went to a PDF file that could not be written; true when
    // printed or when the user cancelled.
    bool (*printDocument)(QWidget* parent, const QString& title, const QString& html,
                          std::string* file, std::string* reason) = nullptr;
};

// The name of the function the library answers with its PrintLibrary.
inline constexpr const char* kPrintLibraryEntry = "quenlith_print_library";

// The print library in the program's library folder, opened on the first call; nothing, and
// the reason naming the library's file, when it cannot be opened.
const PrintLibrary* printLibrary(std::string* error);

// The print library at `path`, opened now.
const PrintLibrary* openPrintLibrary(const std::string& path, std::string* error);

} // namespace quenlith
