#pragma once

#include "app/audio/strip_keys.h"
#include "app/audio/strip_view.h"
#include "gui/command_runner.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QScrollBar;

namespace quenlith {

struct Envelope;
struct Quenlith;

// The waveform of the open recording under the form: the words' segments shaded with their
// glosses, the shown word's highlighted, the selection and the play position. A click or a
// drag goes to the logic through `run`; the wheel zooms around the pointer. The waveform is
// drawn from columns computed once per envelope, size and zoom, never while painting.
class WaveformStrip final : public QWidget {
    Q_OBJECT
  public:
    WaveformStrip(Quenlith& q, RunCommand run, QWidget* parent = nullptr);

    // Brings the strip in line with the state: a new envelope, the play position, segments.
    void sync();
    const StripView& view() const { return view_; }
    QScrollBar* scrollBar() const { return scroll_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QRect waveArea() const;
    void viewChanged();
    // The strip in words for a screen reader, as its description.
    void describe();
    // The segment edge under `x`, the shown word's first: {word, is its end}, or word -1.
    std::pair<int, bool> edgeAt(int x) const;

    Quenlith& q_;
    RunCommand run_;
    QScrollBar* scroll_ = nullptr;
    StripView view_;
    std::shared_ptr<const Envelope> shownEnvelope_;
    std::vector<std::pair<float, float>> columns_;
    bool columnsStale_ = true;
    bool dragging_ = false;
    int pressX_ = -1, dragX_ = -1;
    // The segment edge being dragged, when the press was on one.
    int edgeWord_ = -1;
    bool edgeIsEnd_ = false;
    long long lastPosition_ = -1;
    StripCaret caret_;
};

} // namespace quenlith
