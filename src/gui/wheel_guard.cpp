#include "gui/wheel_guard.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QPointer>

namespace quenlith {

namespace {

class WheelGuard final : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Wheel) return false;
        return wheelIsKeptFrom(watched);
    }
};

// The combo box or spin box that `widget` is, or is part of (a combo box's line edit).
const QWidget* valueBoxOf(const QObject* watched) {
    for (const QObject* o = watched; o; o = o->parent()) {
        if (!o->isWidgetType()) return nullptr;
        if (qobject_cast<const QComboBox*>(o) || qobject_cast<const QAbstractSpinBox*>(o))
            return static_cast<const QWidget*>(o);
        // A box's open list, or a window of its own, is no part of the box.
        if (qobject_cast<const QAbstractItemView*>(o) || static_cast<const QWidget*>(o)->isWindow())
            return nullptr;
    }
    return nullptr;
}

} // namespace

bool wheelIsKeptFrom(const QObject* watched) {
    const QWidget* box = valueBoxOf(watched);
    if (!box) return false;
    if (const auto* combo = qobject_cast<const QComboBox*>(box)) return !combo->view()->isVisible();
    return !box->hasFocus();
}

void guardValuesFromTheWheel() {
    static QPointer<WheelGuard> installed;
    if (installed || !qApp) return;
    installed = new WheelGuard(qApp);
    qApp->installEventFilter(installed);
}

} // namespace quenlith
