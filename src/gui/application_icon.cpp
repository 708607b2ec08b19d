#include "gui/application_icon.h"

#include <QApplication>

// A static library's resources are registered by name, outside any namespace.
static void registerGuiResources() { Q_INIT_RESOURCE(quenlith); }

namespace quenlith {

QIcon applicationIcon() {
    registerGuiResources();
    return QIcon(QStringLiteral(":/quenlith.png"));
}

void installApplicationIcon() { QApplication::setWindowIcon(applicationIcon()); }

} // namespace quenlith
