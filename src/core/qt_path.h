#pragma once

#include "core/text_types.h"

#include <QString>

namespace quenlith {

// The Qt edge of a Path: the one way between the system's path bytes and QString.
QString qtPathString(const Path& path);
// A path Qt names. A file name that is not UTF-8 reaches Qt with U+FFFD for the bytes it could
// not decode, and encoding that again names no file: each such step of the path is taken from
// its folder, as the one entry that Qt shows under the same name.
Path pathFromQt(const QString& path);

} // namespace quenlith
