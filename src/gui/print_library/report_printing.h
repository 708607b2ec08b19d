#pragma once

#include <QString>

#include <string>

class QWidget;

namespace quenlith {

// The print dialog titled `title` over `parent`, then `html` printed on Letter pages. A PDF
// printed to a file goes to a temporary first, which then replaces the user's file whole.
// False, with the file and the reason, when that file could not be written.
bool printHtmlDocument(QWidget* parent, const QString& title, const QString& html,
                       std::string* file, std::string* reason);

} // namespace quenlith
