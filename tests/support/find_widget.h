#pragma once

#include <QString>
#include <QWidget>

namespace quenlith::testing {

// Widget tests find controls by their names, which are the names the program gives them.
template <class W> W* find(QWidget& parent, const char* name) {
    return parent.findChild<W*>(QString::fromUtf8(name));
}

} // namespace quenlith::testing
