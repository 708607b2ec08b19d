#pragma once

#include <QColor>
#include <QPalette>

class QAbstractItemView;

// Every colour the windows choose for themselves comes from here: taken from the palette, or
// checked against the palette's background and made readable where it falls short, so that
// light, dark and high-contrast desktops all read.
namespace quenlith {

// The relative luminance and contrast ratio of the web's accessibility guidelines.
double luminance(const QColor& colour);
double contrastRatio(const QColor& a, const QColor& b);

// Least contrast for text, and for pictures and the focus ring.
inline constexpr double kTextContrast = 4.5;
inline constexpr double kGraphicContrast = 3.0;

// `a` moved toward `b` by `t` (0 is `a`, 1 is `b`).
QColor mixed(const QColor& a, const QColor& b, double t);

// `wanted`, or the nearest mix of it with white or black (whichever the background is not)
// that stands out from `background` at least `ratio` to 1.
QColor readableOn(const QColor& wanted, const QColor& background, double ratio = kTextContrast);

// Quieter text (captions such as "Word List"): halfway between the palette's text and
// background, made readable where that is not.
QColor quietText(const QPalette& palette, QPalette::ColorRole background = QPalette::Window);

// The ink of the pictures on buttons, of a hue of their own, on the palette's button colour.
QColor iconInk(const QPalette& palette, const QColor& hue,
               QPalette::ColorGroup group = QPalette::Active);

// The focus ring: the palette's highlight, darkened or lightened well clear of `behind`.
QColor focusRingColour(const QPalette& palette, const QColor& behind);

// A chart cell filled in proportion to `strength` (0 to 1): the palette's base for none,
// toward its highlight for more, never so far that the text on it stops reading.
QColor chartFill(const QPalette& palette, double strength);

// A bar under text of the window's colour: the highlight, lightened or darkened until that
// text still reads on it.
QColor barUnderText(const QPalette& palette);

// Keeps the selected rows of `view` readable at 4.5 to 1 on any palette: the palette's
// highlight, darkened or lightened under its highlighted text, now and after a palette change.
void keepSelectionReadable(QAbstractItemView* view);

} // namespace quenlith
