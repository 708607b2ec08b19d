#pragma once

#include <QIcon>

namespace quenlith {

// The program's icon, the one installed for the desktop (data/desktop/quenlith-256.png),
// from the gui library's resources.
QIcon applicationIcon();

// Makes applicationIcon() every window's icon: the title bar, the task bar, the About box.
void installApplicationIcon();

} // namespace quenlith
