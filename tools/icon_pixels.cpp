// Writes the window icon's pixels as the program embeds them (resources/quenlith-256.rgba64,
// and its colour profile in resources/quenlith-256.icc):
// the 256-pixel desktop icon as Qt reads it, 16-bit RGBA, little-endian, rows top to bottom. The window sets
// its icon from these, with no image decoder or plugin to load at start; the About box test
// checks that they still match the PNG. Run again whenever the icon changes:
//   g++ -std=c++17 -fPIC tools/icon_pixels.cpp $(pkg-config --cflags --libs Qt6Gui) -o icon_pixels
//   ./icon_pixels data/desktop/quenlith-256.png resources/quenlith-256.rgba64
#include <QColorSpace>
#include <QFile>
#include <QImage>
#include <QtEndian>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: icon_pixels ICON.png OUT.rgba64\n", stderr);
        return 2;
    }
    const QImage icon(QString::fromLocal8Bit(argv[1]));
    if (icon.isNull() || icon.width() != 256 || icon.height() != 256) {
        std::fprintf(stderr, "icon_pixels: %s is not a 256-pixel image\n", argv[1]);
        return 1;
    }
    const QImage pixels = icon.convertToFormat(QImage::Format_RGBA64);
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "icon_pixels: %s cannot be written\n", argv[2]);
        return 1;
    }
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* row = reinterpret_cast<const quint16*>(pixels.constScanLine(y));
        for (int i = 0; i < pixels.width() * 4; ++i) {
            const quint16 channel = qToLittleEndian(row[i]);
            out.write(reinterpret_cast<const char*>(&channel), 2);
        }
    }
    if (!out.flush()) return 1;
    // Its colour space beside it, as an ICC profile: the PNG's pixels mean nothing without it.
    QFile profile(QString::fromLocal8Bit(argv[2]).replace(QStringLiteral(".rgba64"), QStringLiteral(".icc")));
    if (!profile.open(QIODevice::WriteOnly) || profile.write(icon.colorSpace().iccProfile()) < 0) {
        std::fprintf(stderr, "icon_pixels: the colour profile beside %s cannot be written\n", argv[2]);
        return 1;
    }
    return 0;
}
