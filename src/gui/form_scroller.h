#pragma once

#include <QScrollArea>
#include <functional>

namespace quenlith {

// The main window's body (the form and the strip under it) in a scroll area: the window can be
// made any size, and the form scrolls where the window is smaller than it. Keys are left to the
// window, and the control that takes the keyboard is scrolled into view.
class FormScroller final : public QScrollArea {
    Q_OBJECT
  public:
    // `onResizedByUser` is told the room the form has whenever the user (or the window
    // manager), not fitWindow, changed the window's size.
    FormScroller(QWidget* body, std::function<void(QSize)> onResizedByUser, QWidget* parent);

    // Sizes `window` to show the whole body, as far as its screen has room.
    void fitWindow(QWidget* window);
    // The room for the body inside the frame, without scroll bars.
    QSize room() const;

    QSize sizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    std::function<void(QSize)> onResizedByUser_;
    // The window's size as last fitted or followed: a resize to it is nothing new.
    QSize knownWindowSize_;
    bool fitting_ = false;
};

} // namespace quenlith
