/*
 * Keeps the view's window onto the recording within limits: each change of width, zoom or scroll
 * ends in clamp. Clamp holds msPerPixel between min(1, length/width) and max(1, length/width), and
 * firstMs between 0 and the length less the visible span.
 */
#include "app/audio/strip_view.h"

#include <algorithm>
#include <cmath>

namespace quenlith {

void StripView::fit(long long length, int pixels) {
    lengthMs = std::max(length, 0LL);
    width = std::max(pixels, 1);
    firstMs = 0;
    msPerPixel = std::max(1.0, static_cast<double>(lengthMs) / width);
}

void StripView::resize(int pixels) {
    const bool whole = firstMs <= 0 && visibleMs() >= static_cast<double>(lengthMs);
    width = std::max(pixels, 1);
    if (whole) msPerPixel = static_cast<double>(lengthMs) / width;
    clamp();
}

void StripView::zoom(double x, double factor) {
    if (!(factor > 0)) return;
    const double at = msAt(x);
    msPerPixel /= factor;
    clamp();
    // Scrolls so that the time that was under x is under x again at the new scale.
    scrollTo(at - x * msPerPixel);
}

void StripView::scrollTo(double ms) {
    firstMs = ms;
    clamp();
}

void StripView::keepInView(double ms) {
    if (ms >= firstMs && ms < firstMs + visibleMs()) return;
    scrollTo(ms - visibleMs() * 0.1);
}

void StripView::clamp() {
    const double whole = std::max(1.0, static_cast<double>(lengthMs) / width);
    msPerPixel = std::clamp(msPerPixel, std::min(1.0, whole), whole);
    firstMs = std::clamp(firstMs, 0.0, std::max(0.0, static_cast<double>(lengthMs) - visibleMs()));
}

} // namespace quenlith
