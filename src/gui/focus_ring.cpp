#include "gui/focus_ring.h"

#include "gui/theme_colours.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>

namespace quenlith {

namespace {

QPointer<FocusRing> theRing;

// The control the user sees as focused: a combo box or spin box rather than its edit line.
QWidget* ringedControl(QWidget* focused) {
    if (!focused || focused->isWindow()) return nullptr;
    QWidget* parent = focused->parentWidget();
    if (qobject_cast<QComboBox*>(parent) || qobject_cast<QAbstractSpinBox*>(parent))
        focused = parent;
    if (focused->isWindow() || qobject_cast<QMenu*>(focused) || qobject_cast<QMenuBar*>(focused))
        return nullptr;
    // Popups (a combo box's list) have their own selection marks.
    if (focused->window()->windowType() == Qt::Popup) return nullptr;
    return focused;
}

// The frame stands exactly the ring's width outside the control, whatever the style says.
class RingMargins final : public QProxyStyle {
  public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_FocusFrameHMargin || metric == PM_FocusFrameVMargin)
            return FocusRing::kWidth;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
    // Above the control's neighbours, which may lie within the ring's width of it.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_FocusFrame_AboveWidget) return 1;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

} // namespace

FocusRing::FocusRing() : QFocusFrame(nullptr) {
    setObjectName(QStringLiteral("focusRing"));
    auto* margins = new RingMargins;
    margins->setParent(this);
    setStyle(margins);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void FocusRing::install() {
    if (theRing) return;
    theRing = new FocusRing();
    // Owned by the application: the ring lives as long as it, whichever window it is in.
    QObject::connect(qApp, &QObject::destroyed, [] { delete theRing.data(); });
    QObject::connect(qApp, &QApplication::focusChanged, theRing.data(),
                     [](QWidget*, QWidget* now) { theRing->follow(now); });
    theRing->follow(QApplication::focusWidget());
}

FocusRing* FocusRing::instance() {
    return theRing.data();
}

void FocusRing::follow(QWidget* focused) {
    QWidget* control = ringedControl(focused);
    if (control == widget()) return;
    setWidget(control);
    if (!control) hide();
}

void FocusRing::paintEvent(QPaintEvent*) {
    const QWidget* control = widget();
    if (!control) return;
    // What lies under the ring is the background of the control's parent.
    const QWidget* under = control->parentWidget() ? control->parentWidget() : control;
    const QColor behind = under->palette().color(under->backgroundRole());
    const QColor ink = focusRingColour(control->palette(), behind);
    // The ring lies just outside the control, whatever margin the frame was given.
    const QRect around = QRect(control->mapTo(parentWidget(), QPoint(0, 0)), control->size())
                             .translated(-pos())
                             .adjusted(-kWidth, -kWidth, kWidth, kWidth);
    QPainter p(this);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    QRegion ring(around);
    ring -= QRegion(around.adjusted(kWidth, kWidth, -kWidth, -kWidth));
    p.setClipRegion(ring);
    p.fillRect(around, ink);
}

} // namespace quenlith
