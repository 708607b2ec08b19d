#pragma once

namespace quenlith {

// Which part of the recording the waveform strip shows and where: the time at the strip's
// left edge and the milliseconds per pixel. It never shows less than the strip's width in
// milliseconds (one per pixel) nor more than the whole recording, and never past its ends.
struct StripView {
    long long lengthMs = 0;
    int width = 1;
    double firstMs = 0;
    double msPerPixel = 1;

    // The whole recording across the strip.
    void fit(long long length, int pixels);
    // A new width keeps the first millisecond and the zoom, within the limits.
    void resize(int pixels);
    double msAt(double x) const { return firstMs + x * msPerPixel; }
    double xAt(double ms) const { return (ms - firstMs) / msPerPixel; }
    double visibleMs() const { return width * msPerPixel; }
    // Zooms by `factor` (above 1: in) keeping the time under `x` where it is.
    void zoom(double x, double factor);
    void scrollTo(double ms);
    // Scrolls by whole pages so that `ms` is on show.
    void keepInView(double ms);

  private:
    void clamp();
};

} // namespace quenlith
