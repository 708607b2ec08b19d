#pragma once

#include <QProxyStyle>

namespace quenlith {

// The application's style with the menu bar's overflow arrows left unread until they are
// drawn. Every QMenuBar asks its style for them when it is made, and the style reads them
// through QImageReader, which loads every image plugin to find their format: a cost the
// window would pay at start for a button seen only when the menu bar does not fit.
class DeferredIconStyle final : public QProxyStyle {
  public:
    // Over the style named `baseKey` (the one the application would have).
    explicit DeferredIconStyle(const QString& baseKey) : QProxyStyle(baseKey) {}
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

} // namespace quenlith
