#pragma once

#include <QFocusFrame>

namespace quenlith {

// A ring drawn around whichever control has the keyboard, in every window of the program:
// kWidth pixels wide just outside the control, in a colour that stands out at least 3 to 1
// from what lies under it. Screen readers do not list it (it is a focus frame).
class FocusRing final : public QFocusFrame {
    Q_OBJECT
  public:
    static constexpr int kWidth = 2;

    // Makes the one ring of the application and lets it follow the focus; later calls do
    // nothing.
    static void install();
    static FocusRing* instance();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    FocusRing();
    void follow(QWidget* focused);
};

} // namespace quenlith
