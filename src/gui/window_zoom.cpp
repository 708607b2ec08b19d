#include "gui/window_zoom.h"

#include "gui/window_placement.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QTableView>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace quenlith {

namespace {

// Where a widget's size at 100% is kept, the first time it is scaled.
constexpr const char* kBasePoints = "quenlithZoomBasePoints";
constexpr const char* kBasePixels = "quenlithZoomBasePixels";
constexpr const char* kBaseIcon = "quenlithZoomBaseIcon";
constexpr const char* kBaseGeometry = "quenlithZoomBaseGeometry";
constexpr const char* kBaseFixed = "quenlithZoomBaseFixed";
constexpr const char* kBaseRows = "quenlithZoomBaseRows";
constexpr const char* kBaseColumns = "quenlithZoomBaseColumns";
constexpr const char* kBaseSize = "quenlithZoomBaseSize";
constexpr const char* kApplied = "quenlithZoom";
constexpr const char* kScale = "quenlithZoomScale";
constexpr const char* kElsewhere = "quenlithZoomedElsewhere";

int scaled(int length, double scale) {
    return static_cast<int>(std::lround(length * scale));
}

QSize scaled(QSize size, double scale) {
    return {scaled(size.width(), scale), scaled(size.height(), scale)};
}

void zoomFont(QWidget* w, double scale, bool root) {
    if (!w->property(kBasePoints).isValid() && !w->property(kBasePixels).isValid()) {
        // Only fonts set on the widget itself (or the root's) are scaled: the others follow
        // their parent's.
        if (!root && !w->isWindow() && !w->testAttribute(Qt::WA_SetFont)) return;
        if (w->font().pointSizeF() > 0)
            w->setProperty(kBasePoints, w->font().pointSizeF());
        else
            w->setProperty(kBasePixels, w->font().pixelSize());
    }
    QFont font = w->font();
    if (const QVariant points = w->property(kBasePoints); points.isValid())
        font.setPointSizeF(points.toDouble() * scale);
    else
        font.setPixelSize(std::max(1, scaled(w->property(kBasePixels).toInt(), scale)));
    if (font != w->font()) w->setFont(font);
}

// Whether the window places its controls by hand (no layout), so that the zoom moves them.
bool placedByHand(const QWidget* window) {
    return window->isWindow() && !window->layout() && !qobject_cast<const QMenu*>(window);
}

void zoomOne(QWidget* w, double scale, bool root) {
    zoomFont(w, scale, root);
    if (auto* button = qobject_cast<QAbstractButton*>(w); button && !button->icon().isNull()) {
        if (!w->property(kBaseIcon).isValid()) w->setProperty(kBaseIcon, button->iconSize());
        button->setIconSize(scaled(w->property(kBaseIcon).toSize(), scale));
    }
    if (auto* table = qobject_cast<QTableView*>(w)) {
        QHeaderView* rows = table->verticalHeader();
        if (!w->property(kBaseRows).isValid())
            w->setProperty(kBaseRows, rows->defaultSectionSize());
        rows->setDefaultSectionSize(scaled(w->property(kBaseRows).toInt(), scale));
        // Columns the window sized itself keep their proportions.
        QHeaderView* columns = table->horizontalHeader();
        if (!w->property(kBaseColumns).isValid()) {
            QVariantList widths;
            for (int c = 0; c < columns->count(); ++c)
                widths.push_back(columns->sectionSize(c));
            w->setProperty(kBaseColumns, widths);
        }
        const QVariantList widths = w->property(kBaseColumns).toList();
        if (widths.size() == columns->count() &&
            columns->sectionResizeMode(0) == QHeaderView::Interactive)
            for (int c = 0; c < columns->count(); ++c)
                columns->resizeSection(c, scaled(widths[c].toInt(), scale));
    }
    QWidget* parent = w->parentWidget();
    if (!w->isWindow() && parent && placedByHand(parent)) {
        // Controls placed by hand move and grow with the zoom; laid out ones are the layout's.
        if (!w->property(kBaseGeometry).isValid()) w->setProperty(kBaseGeometry, w->geometry());
        const QRect base = w->property(kBaseGeometry).toRect();
        w->setGeometry(scaled(base.x(), scale), scaled(base.y(), scale),
                       scaled(base.width(), scale), scaled(base.height(), scale));
    } else if (!w->isWindow() && qobject_cast<QStatusBar*>(parent) &&
               w->minimumHeight() == w->maximumHeight() && w->minimumHeight() > 0) {
        // A line of the status bar is as tall as its text.
        if (!w->property(kBaseFixed).isValid()) w->setProperty(kBaseFixed, w->minimumHeight());
        w->setFixedHeight(scaled(w->property(kBaseFixed).toInt(), scale));
    }
}

void zoomTree(QWidget* w, double scale, bool root) {
    if (w->property(kElsewhere).toBool()) return;
    if (root) w->setProperty(kScale, scale);
    zoomOne(w, scale, root);
    for (QWidget* child : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Menus are windows of their own, but belong to their menu bar; other windows zoom
        // as they are shown.
        if (child->isWindow() && !qobject_cast<QMenu*>(child)) continue;
        zoomTree(child, scale, false);
    }
}

int theZoom = 100;

// Windows are scaled as they are shown, so that they open at the zoom of the program.
class ZoomOnShow final : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->isWindow() && !w->property(kElsewhere).toBool() && !qobject_cast<QMenu*>(w) &&
                w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip &&
                zoomOf(w) != theZoom)
                zoomWindow(w, theZoom);
        }
        return false;
    }
};

QPointer<ZoomOnShow> theWatcher;

} // namespace

void setZoomedElsewhere(QWidget* widget) {
    widget->setProperty(kElsewhere, true);
}

void zoomWidgets(QWidget* root, int percent) {
    if (root) zoomTree(root, percent / 100.0, true);
}

int zoomOf(const QWidget* window) {
    const QVariant applied = window->property(kApplied);
    return applied.isValid() ? applied.toInt() : 100;
}

void zoomWindow(QWidget* window, int percent) {
    if (!window) return;
    window->setProperty(kApplied, percent);
    if (!window->property(kBaseSize).isValid()) window->setProperty(kBaseSize, window->size());
    const QSize base = window->property(kBaseSize).toSize();
    const QRect room = screenRoomFor(window);
    // The frame of the window, or a fair guess before the window manager has framed it.
    QSize frame = window->frameGeometry().size() - window->size();
    if (frame.isNull()) frame = QSize(8, 32);
    const QSize inside = room.size() - frame;
    double scale = percent / 100.0;
    const bool fixed = window->minimumSize() == window->maximumSize();
    if (placedByHand(window)) {
        // Nothing scrolls in a window placed by hand: it grows only as far as its screen lets.
        scale = std::min({scale, inside.width() / static_cast<double>(base.width()),
                          inside.height() / static_cast<double>(base.height())});
        scale = std::max(scale, 1.0);
    }
    zoomTree(window, scale, true);
    // A laid out window whose least size would leave the screen grows less.
    if (QLayout* layout = window->layout()) {
        for (;;) {
            // Every nested layout measured again, with the controls' new sizes.
            layout->activate();
            const QSize least = window->minimumSizeHint();
            if (scale <= 1.0 || (least.width() <= inside.width() && least.height() <= inside.height()))
                break;
            scale = std::max(1.0, scale - 0.1);
            zoomTree(window, scale, true);
        }
    }
    const QSize wanted = scaled(base, scale).boundedTo(inside);
    if (fixed)
        window->setFixedSize(wanted.expandedTo(QSize(1, 1)));
    else
        window->resize(wanted.expandedTo(window->minimumSizeHint()).boundedTo(
            inside.expandedTo(window->minimumSize())));
    keepWholeOnScreen(window);
}

void setApplicationZoom(int percent, QWidget* mainWindow) {
    theZoom = percent;
    if (!theWatcher) {
        theWatcher = new ZoomOnShow(qApp);
        qApp->installEventFilter(theWatcher);
    }
    if (mainWindow) {
        if (auto* window = qobject_cast<QMainWindow*>(mainWindow)) {
            zoomWidgets(window->menuBar(), percent);
            zoomWidgets(window->statusBar(), percent);
            // The status bar measures its line again only when asked.
            QEvent request(QEvent::LayoutRequest);
            QCoreApplication::sendEvent(window->statusBar(), &request);
        }
    }
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!w->property(kElsewhere).toBool() && w->isVisible() && !qobject_cast<QMenu*>(w) &&
            w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip && zoomOf(w) != percent)
            zoomWindow(w, percent);
}

double zoomScaleOf(const QWidget* window) {
    const QVariant scale = window->property(kScale);
    return scale.isValid() ? scale.toDouble() : 1.0;
}

int applicationZoom() {
    return theZoom;
}

} // namespace quenlith
