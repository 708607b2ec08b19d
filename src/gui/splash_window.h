#pragma once

#include <QWidget>

namespace quenlith {

// The window that covers start-up. A click or a key on it brings the main window at once.
class SplashWindow final : public QWidget {
    Q_OBJECT
  public:
    explicit SplashWindow(QWidget* parent = nullptr);

  Q_SIGNALS:
    void activated();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace quenlith
