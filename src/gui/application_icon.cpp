#include "gui/application_icon.h"

#include <QApplication>
#include <QColorSpace>
#include <QImage>
#include <QPixmap>
#include <QResource>
#include <QSysInfo>
#include <QtEndian>

// A static library's resources are registered by name, outside any namespace.
static void registerGuiResources() { Q_INIT_RESOURCE(quenlith); }

namespace quenlith {

QIcon applicationIcon() {
    registerGuiResources();
    // The icon's pixels as they are (tools/icon_pixels.cpp writes them from the PNG): reading
    // the PNG at start would have Qt look through every image plugin first.
    constexpr int kSide = 256;
    QByteArray pixels = QResource(QStringLiteral(":/quenlith-256.rgba64")).uncompressedData();
    if (pixels.size() != kSide * kSide * 8) return {};
    // Stored little-endian, 16 bits a channel (the PNG's own depth, so nothing is lost).
    if constexpr (QSysInfo::ByteOrder == QSysInfo::BigEndian) {
        auto* channels = reinterpret_cast<quint16*>(pixels.data());
        for (qsizetype i = 0; i < pixels.size() / 2; ++i)
            channels[i] = qFromLittleEndian(channels[i]);
    }
    QImage image(reinterpret_cast<const uchar*>(pixels.constData()), kSide, kSide, kSide * 8,
                 QImage::Format_RGBA64);
    image.setColorSpace(QColorSpace::fromIccProfile(
        QResource(QStringLiteral(":/quenlith-256.icc")).uncompressedData()));
    // The image only borrows the bytes, which go with this function: the pixmap takes a copy.
    return QIcon(QPixmap::fromImage(image.copy()));
}

void installApplicationIcon() { QApplication::setWindowIcon(applicationIcon()); }

} // namespace quenlith
