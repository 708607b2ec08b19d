/*
 * Draws the program's button pictures as shapes at paint time rather than as bitmaps. glyphIcon
 * wraps a GlyphEngine in a QIcon; Qt asks the engine to paint, or to make a pixmap at the size it
 * needs, and the engine scales a 32 by 32 design grid into the largest centred square. Inks come
 * from the owner's palette at each draw, so a palette change recolours the icons without
 * rebuilding them. A disabled icon is drawn with the Disabled colour group.
 */
#include "gui/glyph_icons.h"

#include "gui/theme_colours.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QWidget>

namespace quenlith {

namespace {

// The hues of the pictures: blue arrows, green adding, red deleting.
const QColor kArrowHue(40, 70, 140);
const QColor kAddHue(20, 120, 40);
const QColor kDeleteHue(170, 30, 30);

// Draws the glyph on a 32 by 32 grid.
void drawGlyph(QPainter& p, Glyph glyph, const QPalette& palette, QPalette::ColorGroup group) {
    // All three inks are worked out on every draw from the palette and colour group, never cached.
    const QColor ink = iconInk(palette, kArrowHue, group);
    const QColor add = iconInk(palette, kAddHue, group);
    const QColor del = iconInk(palette, kDeleteHue, group);
    // The default pen and brush give filled arrow shapes. Cases that need other strokes set their
    // own.
    p.setPen(QPen(ink, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(ink);
    auto triangle = [&](QPointF a, QPointF b, QPointF c) { p.drawPolygon(QPolygonF{a, b, c}); };
    switch (glyph) {
    case Glyph::Up:
        triangle({16, 4}, {4, 26}, {28, 26});
        break;
    case Glyph::Down:
        triangle({16, 28}, {4, 6}, {28, 6});
        break;
    case Glyph::Top:
        p.drawLine(QPointF(5, 5), QPointF(27, 5));
        triangle({16, 8}, {5, 27}, {27, 27});
        break;
    case Glyph::Bottom:
        p.drawLine(QPointF(5, 27), QPointF(27, 27));
        triangle({16, 24}, {5, 5}, {27, 5});
        break;
    case Glyph::Add:
        p.setPen(QPen(add, 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(16, 5), QPointF(16, 27));
        p.drawLine(QPointF(5, 16), QPointF(27, 16));
        break;
    case Glyph::Insert:
        p.setPen(QPen(add, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(6, 16), QPointF(26, 16));
        p.drawLine(QPointF(16, 6), QPointF(16, 26));
        p.setPen(QPen(ink, 2));
        // The brush is cleared so the frame around the plus sign is an outline only.
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(2, 2, 28, 28));
        break;
    case Glyph::Delete:
        p.setPen(QPen(del, 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(7, 7), QPointF(25, 25));
        p.drawLine(QPointF(25, 7), QPointF(7, 25));
        break;
    case Glyph::Play:
        triangle({8, 4}, {8, 28}, {28, 16});
        break;
    case Glyph::Stop:
        p.drawRect(QRectF(7, 7, 18, 18));
        break;
    case Glyph::Previous:
        p.drawLine(QPointF(6, 5), QPointF(6, 27));
        triangle({8, 16}, {26, 5}, {26, 27});
        break;
    case Glyph::Review:
        triangle({2, 16}, {16, 5}, {16, 27});
        triangle({16, 16}, {30, 5}, {30, 27});
        break;
    case Glyph::Advance:
        triangle({30, 16}, {16, 5}, {16, 27});
        triangle({16, 16}, {2, 5}, {2, 27});
        break;
    case Glyph::CopyUp:
        p.drawLine(QPointF(16, 28), QPointF(16, 10));
        triangle({16, 3}, {8, 13}, {24, 13});
        break;
    case Glyph::CopyDown:
        p.drawLine(QPointF(16, 4), QPointF(16, 22));
        triangle({16, 29}, {8, 19}, {24, 19});
        break;
    case Glyph::Magnifier:
        p.setPen(QPen(ink, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(20, 20), QPointF(29, 29));
        p.setPen(QPen(ink, 2.5));
        // The lens is filled with the Base colour and drawn after the handle, so it covers the
        // handle's inner end.
        p.setBrush(palette.color(group, QPalette::Base));
        p.drawEllipse(QPointF(13, 13), 10, 10);
        break;
    }
}

class GlyphEngine final : public QIconEngine {
  public:
    GlyphEngine(Glyph glyph, QWidget* owner) : glyph_(glyph), owner_(owner) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        const QPalette palette = owner_ ? owner_->palette() : QApplication::palette();
        // Example: a 48x32 rect gives a side of 32, is shifted 8 to the right to centre it, and is
        // scaled by 1.
        const int side = std::min(rect.width(), rect.height());
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.x() + (rect.width() - side) / 2.0,
                           rect.y() + (rect.height() - side) / 2.0);
        painter->scale(side / 32.0, side / 32.0);
        drawGlyph(*painter, glyph_, palette,
                  mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap picture(size);
        // A new QPixmap's contents are undefined, so it is cleared to transparent before drawing.
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        paint(&p, QRect(QPoint(0, 0), size), mode, state);
        return picture;
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        // Drawn in device pixels and tagged with the ratio: 16x16 at scale 2 renders 32x32 and
        // still shows at 16 logical pixels.
        QPixmap picture = pixmap(size * scale, mode, state);
        picture.setDevicePixelRatio(scale);
        return picture;
    }

    QIconEngine* clone() const override { return new GlyphEngine(glyph_, owner_); }
    QString key() const override { return QStringLiteral("quenlith-glyph"); }

  private:
    Glyph glyph_;
    // A QPointer, so an owner that has been deleted reads as null and the application palette is
    // used instead.
    QPointer<QWidget> owner_;
};

} // namespace

QIcon glyphIcon(Glyph glyph, QWidget* owner) {
    // The QIcon takes ownership of the engine; clone gives each copy its own engine with the same
    // glyph and owner.
    return QIcon(new GlyphEngine(glyph, owner));
}

} // namespace quenlith
