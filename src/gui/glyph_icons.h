#pragma once

#include <QIcon>

class QWidget;

namespace quenlith {

// The pictures of the graphical buttons.
enum class Glyph {
    Up,
    Down,
    Top,
    Bottom,
    Add,
    Insert,
    Delete,
    Play,
    Stop,
    Previous,
    Review,
    Advance,
    CopyUp,
    CopyDown,
    Magnifier
};

// A picture drawn at whatever size it is shown, in inks taken from the palette of `owner`
// (its button) when it is drawn, so it stays sharp at every zoom and readable on every palette.
QIcon glyphIcon(Glyph glyph, QWidget* owner);

} // namespace quenlith
