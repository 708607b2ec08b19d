// Writes the window icon's pixels as the program embeds them (resources/quenlith-256.rgba):
// the 256-pixel desktop icon as Qt reads it, 8-bit RGBA, rows top to bottom. The window sets
// its icon from these, with no image decoder or plugin to load at start; the About box test
// checks that they still match the PNG. Run again whenever the icon changes:
//   g++ -std=c++17 -fPIC tools/icon_pixels.cpp $(pkg-config --cflags --libs Qt6Gui) -o icon_pixels
//   ./icon_pixels data/desktop/quenlith-256.png resources/quenlith-256.rgba
#include <QFile>
#include <QImage>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: icon_pixels ICON.png OUT.rgba\n", stderr);
        return 2;
    }
    const QImage icon(QString::fromLocal8Bit(argv[1]));
    if (icon.isNull() || icon.width() != 256 || icon.height() != 256) {
        std::fprintf(stderr, "icon_pixels: %s is not a 256-pixel image\n", argv[1]);
        return 1;
    }
    const QImage pixels = icon.convertToFormat(QImage::Format_RGBA8888);
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "icon_pixels: %s cannot be written\n", argv[2]);
        return 1;
    }
    for (int y = 0; y < pixels.height(); ++y)
        out.write(reinterpret_cast<const char*>(pixels.constScanLine(y)), pixels.width() * 4);
    return out.flush() ? 0 : 1;
}
