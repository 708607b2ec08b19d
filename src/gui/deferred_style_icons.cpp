/*
 * Hands out the two toolbar extension icons as QIcons whose engine asks the base style for the
 * real icon only when a size, a pixmap or a painting is first wanted; every other standard icon
 * comes straight from QProxyStyle. The engine holds the style through a QPointer, so if the style
 * is gone before the first use, the icon is an empty one.
 */
#include "gui/deferred_style_icons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QPointer>

namespace quenlith {

namespace {

// The base style's icon, asked for only when a pixmap of it is first wanted.
class DeferredIconEngine final : public QIconEngine {
  public:
    DeferredIconEngine(QStyle* style, QStyle::StandardPixmap icon) : style_(style), icon_(icon) {}

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return real().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return real().pixmap(size, mode, state);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        real().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    // A clone starts unread, so a copy asks the style for the icon on its own first use.
    QIconEngine* clone() const override { return new DeferredIconEngine(style_, icon_); }
    QString key() const override { return QStringLiteral("quenlith-deferred"); }

  private:
    // Asks the style at most once; while the style is gone read_ stays false and the empty real_
    // is returned.
    const QIcon& real() {
        if (!read_ && style_) {
            read_ = true;
            real_ = style_->standardIcon(icon_);
        }
        return real_;
    }

    QPointer<QStyle> style_;
    QStyle::StandardPixmap icon_;
    bool read_ = false;
    QIcon real_;
};

} // namespace

QIcon DeferredIconStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                      const QWidget* widget) const {
    if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton)
        return QIcon(new DeferredIconEngine(baseStyle(), icon));
    return QProxyStyle::standardIcon(icon, option, widget);
}

} // namespace quenlith
