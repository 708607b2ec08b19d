/*
 * Derives colours from a palette so that they keep a set contrast with what they are drawn on.
 * luminance and contrastRatio measure, and mixed blends two colours channel by channel. readableOn
 * walks a wanted colour toward black or white in twenty steps until the ratio is met, and the
 * other helpers feed it palette roles. chartFill and barUnderText instead search mixes of the
 * highlight with the base or window colour themselves. keepSelectionReadable attaches one filter
 * object to an item view, which recolours its selection highlight at once and again after each
 * palette change.
 */
#include "gui/theme_colours.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace quenlith {

double luminance(const QColor& colour) {
    // Linearises a gamma-encoded channel in 0..1. Small values are scaled linearly and the rest
    // follow the power curve; for example 0.5 gives (0.555 / 1.055)^2.4, about 0.214.
    const auto linear = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    // The 0.05 offset keeps the ratio finite for black. Black against white gives (1 + 0.05) / (0
    // + 0.05) = 21, equal colours give 1, and the order of the arguments does not matter.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor mixed(const QColor& a, const QColor& b, double t) {
    // Interpolates each channel linearly. Alpha is not carried, so fromRgbF returns an opaque
    // colour.
    const auto channel = [t](float x, float y) { return static_cast<float>(x + (y - x) * t); };
    return QColor::fromRgbF(channel(a.redF(), b.redF()), channel(a.greenF(), b.greenF()),
                            channel(a.blueF(), b.blueF()));
}

QColor readableOn(const QColor& wanted, const QColor& background, double ratio) {
    // Toward whichever end of the scale gives the more contrast.
    const QColor far = contrastRatio(Qt::black, background) >= contrastRatio(Qt::white, background)
                           ? QColor(Qt::black)
                           : QColor(Qt::white);
    // Makes twenty-one tries at 5% steps. Step 0 returns `wanted` unchanged when it already reads,
    // and step 20 is `far` itself. When even `far` falls short of `ratio`, `far` is returned
    // anyway.
    for (int step = 0; step <= 20; ++step) {
        const QColor candidate = mixed(wanted, far, step / 20.0);
        if (contrastRatio(candidate, background) >= ratio) return candidate;
    }
    return far;
}

QColor quietText(const QPalette& palette, QPalette::ColorRole background) {
    const QColor back = palette.color(background);
    const QPalette::ColorRole textRole =
        background == QPalette::Base ? QPalette::Text
        : background == QPalette::Button ? QPalette::ButtonText
                                         : QPalette::WindowText;
    // The text colour is moved 35% of the way toward its own background so the caption reads
    // quieter, and then pushed back out if that mix falls below 4.5 to 1.
    return readableOn(mixed(palette.color(textRole), back, 0.35), back);
}

QColor iconInk(const QPalette& palette, const QColor& hue, QPalette::ColorGroup group) {
    const QColor back = palette.color(group, QPalette::Button);
    // A disabled picture is meant to read as less than the others, but still be seen.
    if (group == QPalette::Disabled)
        return readableOn(palette.color(group, QPalette::ButtonText), back, 2.0);
    // Active and inactive pictures are held to 4.5 to 1 against the button colour of the same
    // group.
    return readableOn(hue, back, kTextContrast);
}

QColor focusRingColour(const QPalette& palette, const QColor& behind) {
    // Well clear of the background (7 to 1), so that it stays 3 to 1 also where it crosses
    // the border of a neighbouring control, which lies between the background and the text.
    return readableOn(palette.color(QPalette::Active, QPalette::Highlight), behind, 7.0);
}

QColor chartFill(const QPalette& palette, double strength) {
    const QColor base = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::Text);
    const QColor accent = palette.color(QPalette::Highlight);
    // Strength outside 0..1 is clamped, so 0 or less gives the base colour exactly.
    const double t = std::clamp(strength, 0.0, 1.0);
    // The strongest fill that still carries the text; the shades are spread below it.
    double strongest = 1.0;
    // The strongest mix steps down from the pure highlight by 0.05 until the text reads on it at
    // 4.5 to 1. Repeated floating-point subtraction can end just below zero, which is why the max
    // below is needed. For example, if 0.8 is the first mix that reads, strength 0.5 gives a 0.4
    // mix.
    while (strongest > 0.0 && contrastRatio(mixed(base, accent, strongest), text) < kTextContrast)
        strongest -= 0.05;
    return mixed(base, accent, std::max(0.0, strongest) * t);
}

QColor barUnderText(const QPalette& palette) {
    const QColor text = palette.color(QPalette::WindowText);
    const QColor window = palette.color(QPalette::Window);
    const QColor accent = palette.color(QPalette::Highlight);
    // This works like readableOn, but it moves toward the window colour rather than black or
    // white: step 0 is the pure highlight and step 20 is the window itself. The window colour is
    // also the fallback when no mix reaches the ratio.
    for (int step = 0; step <= 20; ++step) {
        const QColor bar = mixed(accent, window, step / 20.0);
        if (contrastRatio(bar, text) >= kTextContrast) return bar;
    }
    return window;
}

namespace {

void colourSelection(QAbstractItemView* view) {
    // From the palette the view inherits, not its own, which holds the last adjustment.
    const QPalette inherited =
        view->parentWidget() ? view->parentWidget()->palette() : QApplication::palette(view);
    QPalette colours = view->palette();
    // Only the Active and Inactive groups are adjusted, and the Disabled group keeps whatever the
    // view's palette already held.
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        const QColor text = inherited.color(group, QPalette::HighlightedText);
        colours.setColor(group, QPalette::HighlightedText, text);
        colours.setColor(group, QPalette::Highlight,
                         readableOn(inherited.color(group, QPalette::Highlight), text));
    }
    // setPalette sends the view a PaletteChange, which the filter below answers by calling this
    // function again. The comparison makes that second call set nothing, which ends the loop.
    if (colours != view->palette()) view->setPalette(colours);
}

class SelectionColours final : public QObject {
  public:
    explicit SelectionColours(QAbstractItemView* view) : QObject(view), view_(view) {
        setObjectName(QStringLiteral("selectionColours"));
        view->installEventFilter(this);
        colourSelection(view);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Once the whole window has its new palette.
        if (event->type() == QEvent::PaletteChange)
            QMetaObject::invokeMethod(
                this, [this] { if (view_) colourSelection(view_); }, Qt::QueuedConnection);
        // Returning false lets the view still receive the event and run its own handling.
        return false;
    }

  private:
    // The queued lambda checks this pointer before it recolours.
    QPointer<QAbstractItemView> view_;
};

} // namespace

void keepSelectionReadable(QAbstractItemView* view) {
    // The object name marks a view that already has a filter, so a second call adds none. The
    // filter is the view's child and is destroyed with it.
    if (view && !view->findChild<QObject*>(QStringLiteral("selectionColours"),
                                           Qt::FindDirectChildrenOnly))
        new SelectionColours(view);
}

} // namespace quenlith
