#include "gui/application_icon.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QResource>

// A static library's resources are registered by name, outside any namespace.
static void registerGuiResources() { Q_INIT_RESOURCE(quenlith); }

namespace quenlith {

QIcon applicationIcon() {
    registerGuiResources();
    // The icon's pixels as they are (tools/icon_pixels.cpp writes them from the PNG): reading
    // the PNG at start would have Qt look through every image plugin first.
    constexpr int kSide = 256;
    const QByteArray pixels = QResource(QStringLiteral(":/quenlith-256.rgba")).uncompressedData();
    if (pixels.size() != kSide * kSide * 4) return {};
    const QImage image(reinterpret_cast<const uchar*>(pixels.constData()), kSide, kSide,
                       kSide * 4, QImage::Format_RGBA8888);
    // The image only borrows the bytes, which go with this function: the pixmap takes a copy.
    return QIcon(QPixmap::fromImage(image.copy()));
}

void installApplicationIcon() { QApplication::setWindowIcon(applicationIcon()); }

} // namespace quenlith
