#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QWidget>

namespace quenlith::testing {

// Widget tests find controls by their names, which are the names the program gives them.
template <class W> W* find(QWidget& parent, const char* name) {
    return parent.findChild<W*>(QString::fromUtf8(name));
}

// The message box on screen, if any. The program's boxes are not Qt-modal windows, so they
// are looked for among the windows on show rather than as the active modal widget.
inline QMessageBox* shownMessageBox() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible()) return box;
    return nullptr;
}

} // namespace quenlith::testing
