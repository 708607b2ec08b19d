/*
 * Draws the phonetic symbols key and runs its two windows, a small one and a large one.
 * SymbolsChart paints symbolsKeyChart() as rows of coloured cells scaled to its own size.
 * SymbolsKeyWindow lays out a chart, a magnify button and a note from one of two fixed layouts,
 * and reports the button and the close box as signals. SymbolsKeyWindows forwards toggling,
 * magnifying and closing to the handlers on q_.symbolsKey. Its sync() then creates, shows or hides
 * each window to match smallVisible and largeVisible. A window is made only when first needed, and
 * magnify deletes the one it leaves.
 */
#include "gui/symbols_key_window.h"

#include "app/quenlith.h"
#include "app/symbols_key/symbols_key.h"
#include "gui/accessible_names.h"
#include "gui/glyph_icons.h"
#include "gui/qt_platform.h"
#include "gui/theme_colours.h"
#include "gui/window_placement.h"
#include "phonetic/ipa_map.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <algorithm>

namespace quenlith {

namespace {

const QColor kPurple(0x80, 0x00, 0x80);
const QColor kViolet(0xEE, 0x82, 0xEE);
const QColor kGreen(0x7C, 0xD6, 0x7C);
const QColor kLightBlue(0xAD, 0xD8, 0xE6);
const QColor kYellow(0xFF, 0xF5, 0x80);
const QColor kGrid(0x40, 0x40, 0x40);

QString ipa(const std::string& codes) {
    const std::u16string text = ipaFromCodes(codes);
    // The length is passed explicitly, so the whole UTF-16 text is copied.
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

QFont sizedFont(const char* name, double pixels, bool bold = false) {
    QFont font = fontFor(name, 10);
    // The pixel size replaces the point size, with a floor of 6. For example, a row 8 pixels high
    // gives 0.6 × 8 = 4.8, cut to 4, raised to 6.
    font.setPixelSize(std::max(6, static_cast<int>(pixels)));
    font.setBold(bold);
    return font;
}

void cell(QPainter& p, const QRectF& box, const QColor& fill, const QColor& ink, const QFont& font,
          const QString& text, Qt::Alignment align = Qt::AlignCenter) {
    p.fillRect(box, fill);
    p.setPen(kGrid);
    p.drawRect(box);
    p.setPen(ink);
    p.setFont(font);
    // The text is inset 3 pixels on the left and 2 on the right, clear of the grid lines; vertical
    // centring is always added.
    p.drawText(box.adjusted(3, 0, -2, 0), static_cast<int>(align | Qt::AlignVCenter), text);
}

// Places of the two windows' controls, in pixels (15 twips each).
struct Layout {
    QSize window;
    QRect chart, magnify, label;
    double labelPoints;
    QPalette::ColorRole labelBack;
    const char* magnifyTip;
};
// Fields in order: window size, chart, magnify button and note rectangles, note font points, note
// background role, button tip. For example, 292 pixels is 4380 twips.
const Layout kSmall{
    {292, 473}, {0, 0, 229, 468},          {245, 16, 33, 25},     {232, 48, 62, 417},
    9,          QPalette::HighlightedText, "increase size of key"};
const Layout kLarge{{403, 681}, {0, 0, 294, 667},   {344, 16, 33, 25},   {304, 56, 96, 617},
                    11.25,      QPalette::Midlight, "reduce size of key"};

} // namespace

SymbolsChart::SymbolsChart(QWidget* parent) : QWidget(parent) {}

void SymbolsChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    // One pixel is kept back in each direction so the last grid lines fall inside. For the small
    // chart, 229 wide gives 228, and the edges below come to 0, 27.36, 66.12, 93.48, 132.24 and
    // 228.
    const double width = this->width() - 1;
    const double rowHeight = (height() - 1) / static_cast<double>(kSymbolsKeyRows);
    const QFont keyFont = sizedFont("Arial", rowHeight * 0.6, true);
    const QFont symbolFont = sizedFont("SILDoulosIPA", rowHeight * 0.8);
    const QFont nameFont = sizedFont("Arial Narrow", rowHeight * 0.58);
    // Column edges: key, segment, key, diacritic, name.
    const double edge[] = {0, 0.12 * width, 0.29 * width, 0.41 * width, 0.58 * width, width};

    const auto& chart = symbolsKeyChart();
    for (std::size_t i = 0; i < chart.size(); ++i) {
        const SymbolsKeyRow& row = chart[i];
        const double top = static_cast<double>(i) * rowHeight;
        auto box = [&](double left, double right) {
            return QRectF(left, top, right - left, rowHeight);
        };
        cell(p, box(edge[0], edge[1]), kPurple, Qt::white, keyFont,
             fromBytes(keyLabel(row.segment.key)));
        cell(p, box(edge[1], edge[2]), kGreen, Qt::black, symbolFont, ipa(row.segment.codes));
        if (row.extra.empty()) {
            // A space key is labelled in the smaller name font instead of the bold key font.
            QFont labelFont = row.diacritic.key == ' ' ? nameFont : keyFont;
            cell(p, box(edge[2], edge[3]), kPurple, Qt::white, labelFont,
                 fromBytes(keyLabel(row.diacritic.key)));
            cell(p, box(edge[3], edge[4]), kGreen, Qt::black, symbolFont,
                 ipa(diacriticSample(row.diacritic.codes)));
            cell(p, box(edge[4], edge[5]), kYellow, Qt::black, nameFont,
                 QString::fromStdString(row.name), Qt::AlignLeft);
            continue;
        }
        // Two more pairs share the width of the diacritic columns.
        const double pairWidth = (edge[5] - edge[2]) / static_cast<double>(row.extra.size());
        for (std::size_t k = 0; k < row.extra.size(); ++k) {
            const double left = edge[2] + pairWidth * static_cast<double>(k);
            const double middle = left + (edge[1] - edge[0]) * 1.1;
            cell(p, box(left, middle), kViolet, Qt::black, keyFont,
                 fromBytes(keyLabel(row.extra[k].key)));
            cell(p, box(middle, left + pairWidth), kLightBlue, Qt::black, symbolFont,
                 ipa(row.extra[k].codes));
        }
    }
}

SymbolsKeyWindow::SymbolsKeyWindow(bool large, QWidget* parent)
    : QWidget(parent,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      large_(large) {
    const Layout& layout = large ? kLarge : kSmall;
    setObjectName(large ? QStringLiteral("PhonSymLarge") : QStringLiteral("PhonSym"));
    setWindowTitle(QStringLiteral("Phonetic Symbols Key"));
    // The user goes on typing in the main window while the key is up.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(layout.window);

    auto* chart = new SymbolsChart(this);
    chart->setObjectName(QStringLiteral("Picture1"));
    chart->setGeometry(layout.chart);

    auto* magnify = new QPushButton(this);
    magnify->setObjectName(QStringLiteral("magnify"));
    magnify->setGeometry(layout.magnify);
    magnify->setIcon(glyphIcon(Glyph::Magnifier, magnify));
    magnify->setToolTip(QString::fromUtf8(layout.magnifyTip));
    magnify->setFocusPolicy(Qt::NoFocus);
    connect(magnify, &QPushButton::clicked, this, &SymbolsKeyWindow::magnifyClicked);

    auto* label = new QLabel(QString::fromUtf8(kSymbolsKeyNote), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setGeometry(layout.label);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    label->setFrameShape(QFrame::Box);
    label->setMargin(2);
    label->setFont(fontFor("Arial Narrow", layout.labelPoints));
    label->setAutoFillBackground(true);
    // Called after the label exists, since colourNote finds it by the name Label1.
    colourNote();
}

void SymbolsKeyWindow::colourNote() {
    auto* label = findChild<QLabel*>(QStringLiteral("Label1"));
    // With no child of that name, nothing is recoloured.
    if (!label) return;
    const QColor back = palette().color((large_ ? kLarge : kSmall).labelBack);
    QPalette colours = label->palette();
    colours.setColor(QPalette::Window, back);
    // The text colour is worked out by readableOn from the palette's Shadow colour against the
    // chosen background.
    colours.setColor(QPalette::WindowText, readableOn(palette().color(QPalette::Shadow), back));
    label->setPalette(colours);
    // Also runs when the palette changes, not only at construction.
    makeAccessible(this);
}

void SymbolsKeyWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The note's colours follow a new palette.
    if (event->type() == QEvent::PaletteChange) colourNote();
}

void SymbolsKeyWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    // The close goes ahead; the signal lets the owner record that this size was closed.
    Q_EMIT closedByUser();
}

SymbolsKeyWindows::SymbolsKeyWindows(Quenlith& q, QWidget* mainWindow)
    : QObject(mainWindow), q_(q), main_(mainWindow) {}

SymbolsKeyWindows::~SymbolsKeyWindows() {
    // The windows are the main window's children; they go with the key, whose handlers their
    // buttons and close boxes call.
    delete small_.data();
    delete large_.data();
}

void SymbolsKeyWindows::toggle() {
    // The handler changes the key's state, and sync() then makes the windows match it.
    symbolsKeyCommand(q_.symbolsKey);
    sync();
}

SymbolsKeyWindow* SymbolsKeyWindows::create(SymbolsKeySize size) {
    auto* window = new SymbolsKeyWindow(size == SymbolsKeySize::Large, main_);
    // The size is captured, so each window's handlers report which of the two it is.
    connect(window, &SymbolsKeyWindow::magnifyClicked, this, [this, size] { magnify(size); });
    connect(window, &SymbolsKeyWindow::closedByUser, this,
            [this, size] { symbolsKeyWindowClosed(q_.symbolsKey, size); });
    // Placed beside the main window once, at creation; later shows keep where the window is.
    placeBesideMainWindow(window, main_);
    return window;
}

void SymbolsKeyWindows::magnify(SymbolsKeySize from) {
    magnifySymbolsKey(q_.symbolsKey, from);
    // The window left behind is closed for good; the other size takes its place.
    QPointer<SymbolsKeyWindow>& old = from == SymbolsKeySize::Large ? large_ : small_;
    if (old) {
        old->hide();
        // Deleted later, because this runs from a click on that window's own button.
        old->deleteLater();
        // Cleared at once, not when the deletion happens, so the sync() below does not reuse the
        // dying window and creates a fresh one if that size is wanted.
        old = nullptr;
    }
    sync();
}

void SymbolsKeyWindows::sync() {
    auto apply = [this](QPointer<SymbolsKeyWindow>& window, SymbolsKeySize size, bool visible) {
        // A size that is wanted but has no window gets one before it is shown.
        if (visible && !window) window = create(size);
        if (!window) return;
        if (visible && !window->isVisible()) window->show();
        if (!visible && window->isVisible()) window->hide();
    };
    apply(small_, SymbolsKeySize::Small, q_.symbolsKey.smallVisible);
    apply(large_, SymbolsKeySize::Large, q_.symbolsKey.largeVisible);
}

} // namespace quenlith
