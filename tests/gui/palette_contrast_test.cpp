/*
 * Checks that every window draws its text at no less than 4.5 to 1 and its button pictures at no
 * less than 3 to 1, measured on grabbed pixels rather than on palette roles. For each palette
 * case, the app palette is set, the demo sample is loaded, and the main window, the sample table,
 * the analysis window and a small and a large symbols key are opened. Survey repaints each window
 * with unsmoothed fonts, grabs it, and measures each label, filled edit, button and visible table
 * cell with drawnContrast, which takes the commonest colour as the background. PaletteKeeper
 * restores the app palette after each case.
 */
#include "app/entry/entry_display.h"
#include "app/quenlith.h"
#include "core/file_util.h"
#include "gui/analysis_window.h"
#include "gui/data_entry_window.h"
#include "gui/symbols_key_window.h"
#include "kt/sample_file.h"
#include "support/contrast.h"
#include "support/fake_platform.h"
#include "support/find_widget.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <sstream>

namespace quenlith {
namespace {

using testing::FakeWorld;
using testing::find;
using testing::contrast;

// The contrast of what is drawn in `image`: its commonest colour is the background, the colour
// that stands out most from it the ink.
double drawnContrast(const QImage& image) {
    // Alpha is forced opaque, so colours that differ only in alpha count as one.
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000u];
    // On a tie the colour first in map key order stays the background, since only a strictly
    // greater count replaces it.
    QRgb background = 0;
    int most = 0;
    for (const auto& [colour, count] : counts)
        if (count > most) {
            most = count;
            background = colour;
        }
    // An area of one colour, or an empty image, gives 1.0. Otherwise the result is the highest
    // contrast of any colour against the background.
    double best = 1.0;
    for (const auto& [colour, count] : counts)
        best = std::max(best, contrast(QColor(colour), QColor(background)));
    return best;
}

struct Scheme {
    const char* name;
    QColor window, text, base, button, highlight, highlightedText, shadow, midlight, disabled;
};

// A light desktop (the style's own), a dark one like qt6ct's and a black high-contrast one.
const Scheme kDark{"dark",
                   QColor(0x35, 0x35, 0x35),
                   QColor(0xf0, 0xf0, 0xf0),
                   QColor(0x2a, 0x2a, 0x2a),
                   QColor(0x35, 0x35, 0x35),
                   QColor(0x2a, 0x82, 0xda),
                   QColor(0xff, 0xff, 0xff),
                   QColor(0x14, 0x14, 0x14),
                   QColor(0x40, 0x40, 0x40),
                   QColor(0x7f, 0x7f, 0x7f)};
const Scheme kHighContrast{"high contrast",
                           Qt::black,
                           Qt::white,
                           Qt::black,
                           Qt::black,
                           QColor(0x1a, 0xeb, 0xff),
                           Qt::black,
                           Qt::black,
                           Qt::black,
                           QColor(0x9f, 0x9f, 0x9f)};

// Light takes the text colour, Dark the shadow, and Mid and PlaceholderText the disabled colour.
// In the Disabled group the three text roles all use the disabled colour.
QPalette paletteOf(const Scheme& s) {
    QPalette p;
    p.setColor(QPalette::Window, s.window);
    p.setColor(QPalette::WindowText, s.text);
    p.setColor(QPalette::Base, s.base);
    p.setColor(QPalette::AlternateBase, s.base);
    p.setColor(QPalette::Text, s.text);
    p.setColor(QPalette::Button, s.button);
    p.setColor(QPalette::ButtonText, s.text);
    p.setColor(QPalette::Highlight, s.highlight);
    p.setColor(QPalette::HighlightedText, s.highlightedText);
    p.setColor(QPalette::Shadow, s.shadow);
    p.setColor(QPalette::Midlight, s.midlight);
    p.setColor(QPalette::Light, s.text);
    p.setColor(QPalette::Dark, s.shadow);
    p.setColor(QPalette::Mid, s.disabled);
    p.setColor(QPalette::ToolTipBase, s.base);
    p.setColor(QPalette::ToolTipText, s.text);
    p.setColor(QPalette::PlaceholderText, s.disabled);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, s.disabled);
    return p;
}

// The palette is captured on construction and put back on destruction, so each case's palette ends
// with its loop pass.
struct PaletteKeeper {
    QPalette before = QApplication::palette();
    ~PaletteKeeper() { QApplication::setPalette(before); }
};

// Measures every text (and every picture on a button) that a window draws, as drawn.
struct Survey {
    // One line for each text or picture below its threshold; the two counters record how many
    // texts and pictures were measured.
    std::vector<std::string> faults;
    int texts = 0, pictures = 0;

    void text(QWidget* owner, const QImage& window, QRect area, const QString& what) {
        area = area.intersected(window.rect());
        // An area under 3 pixels on either side after clipping to the grab is neither counted nor
        // measured.
        if (area.width() < 3 || area.height() < 3) return;
        ++texts;
        const double c = drawnContrast(window.copy(area));
        // A fault names the window and the widget, the first 30 characters of the text, and the
        // measured ratio.
        if (c < 4.5) {
            std::ostringstream out;
            out << owner->window()->objectName().toStdString() << "/"
                << owner->objectName().toStdString() << " \"" << what.left(30).toStdString()
                << "\" " << c << ":1";
            faults.push_back(out.str());
        }
    }

    void windowTexts(QWidget* top) {
        // Drawn without smoothing, every pixel of a letter is its ink: thin letters smoothed
        // would never show their colour whole.
        for (QWidget* w : top->findChildren<QWidget*>()) {
            QFont font = w->font();
            font.setStyleStrategy(QFont::NoAntialias);
            w->setFont(font);
        }
        // Lets the font changes repaint before the grab.
        QApplication::processEvents();
        // The grab holds top and its children in top's coordinates, so inTop maps each widget's
        // own rectangle into it.
        const QImage shot = top->grab().toImage();
        // Windows that belong to `top` are listed among its children, but drawn apart.
        const auto inTop = [top](QWidget* w, QRect r) {
            return QRect(w->mapTo(top, r.topLeft()), r.size());
        };
        for (QLabel* label : top->findChildren<QLabel*>()) {
            // Disabled labels are left out, as are labels of other windows, hidden labels and
            // empty ones.
            if (label->window() != top || !label->isVisibleTo(top) || label->text().isEmpty() || !label->isEnabled())
                continue;
            // An inset of the frame width plus one keeps the frame lines out of the measured area.
            const int f = label->frameWidth() + 1;
            text(label, shot, inTop(label, label->contentsRect().adjusted(f, f, -f, -f)),
                 label->text());
        }
        for (QLineEdit* edit : top->findChildren<QLineEdit*>()) {
            if (edit->window() != top || !edit->isVisibleTo(top) || edit->text().isEmpty() || !edit->isEnabled()) continue;
            // A framed edit is inset by 3 so its border is not taken for ink; an unframed edit is
            // inset by 1.
            const int f = edit->hasFrame() ? 3 : 1;
            text(edit, shot, inTop(edit, edit->rect().adjusted(f, f, -f, -f)), edit->text());
        }
        for (QPushButton* button : top->findChildren<QPushButton*>()) {
            if (button->window() != top || !button->isVisibleTo(top) || !button->isEnabled()) continue;
            if (!button->text().isEmpty()) {
                // A 4-pixel inset keeps the button's bevel out of the area.
                text(button, shot, inTop(button, button->rect().adjusted(4, 4, -4, -4)),
                     button->text());
            } else if (!button->icon().isNull()) {
                // A picture needs 3 to 1 against the button's face.
                ++pictures;
                // The picture's area is the icon size, capped at the button's size and centred on
                // the button.
                QRect icon(QPoint(0, 0), button->iconSize().boundedTo(button->size()));
                icon.moveCenter(button->rect().center());
                const double c = drawnContrast(shot.copy(inTop(button, icon)));
                if (c < 3.0)
                    faults.push_back(button->objectName().toStdString() + " picture " +
                                     std::to_string(c) + ":1");
            }
        }
        for (QTableView* table : top->findChildren<QTableView*>()) {
            if (table->window() != top || !table->isVisibleTo(top)) continue;
            const QAbstractItemModel* model = table->model();
            // Every non-blank cell is measured where the table draws it, inset by 2 to keep grid
            // lines out.
            for (int r = 0; r < model->rowCount(); ++r)
                for (int c = 0; c < model->columnCount(); ++c) {
                    const QModelIndex item = model->index(r, c);
                    const QString shown = item.data().toString();
                    if (shown.trimmed().isEmpty()) continue;
                    const QRect cell = table->visualRect(item).adjusted(2, 2, -2, -2);
                    // Cells not wholly inside the viewport are at least partly scrolled out of
                    // view.
                    if (!table->viewport()->rect().contains(cell)) continue;
                    // visualRect is in viewport coordinates, so the mapping starts from the
                    // viewport.
                    text(table, shot, inTop(table->viewport(), cell), shown);
                }
        }
    }
};

const std::string kDemo = std::string(QUENLITH_SOURCE_DIR) + "/data/samples/kim-screen.qen";

// Every window's text and pictures read at least 4.5 to 1 (pictures 3 to 1), measured on the
// pixels drawn, in a light, a dark and a high-contrast palette; the palette is set before the
// windows open, and the dark one also while they are open.
TEST(PaletteContrast, EveryWindowReadsInLightDarkAndHighContrastPalettes) {
    struct Case {
        const char* name;
        std::optional<Scheme> atStart, later;
    };
    // light uses the style's own standard palette. The last case sets the dark palette only after
    // every window is shown, checking that open windows follow a palette change.
    const Case cases[] = {{"light", std::nullopt, std::nullopt},
                          {"dark", kDark, std::nullopt},
                          {"high contrast", kHighContrast, std::nullopt},
                          {"turned dark while open", std::nullopt, kDark}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PaletteKeeper keeper;
        QApplication::setPalette(c.atStart ? paletteOf(*c.atStart)
                                           : QApplication::style()->standardPalette());
        FakeWorld world;
        std::string reason;
        const auto file = readSampleFile(readWholeFile(kDemo, &reason).value_or(std::string()));
        ASSERT_TRUE(file.ok());
        loadSampleInto(world.q->sample, file.value(), {});
        world.q->sample.samplePath = world.path("kim-screen.qen");
        DataEntryWindow window(*world.q);
        window.show();
        window.runHandler([&] { showEntry(*world.q, 0); });
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

        // Ctrl+T opens the sample table, and the top-level window holding it is what gets
        // measured.
        QTest::keyClick(&window, Qt::Key_T, Qt::ControlModifier);
        QWidget* table = window.findChild<QTableView*>(QStringLiteral("SampleTable"))->window();
        // Alt+T opens the Actions menu as a popup; Y then picks an item, after which the analysis
        // window must exist among the main window's children.
        QTest::keyClick(&window, Qt::Key_T, Qt::AltModifier);
        ASSERT_NE(QApplication::activePopupWidget(), nullptr);
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Y);
        auto* analysis = window.findChild<AnalysisWindow*>(QStringLiteral("AnalysisWindow"));
        ASSERT_NE(analysis, nullptr);
        SymbolsKeyWindow smallKey(false, &window), largeKey(true, &window);
        smallKey.show();
        largeKey.show();
        // Only the last case has a later scheme; it is set while every window is open.
        if (c.later) QApplication::setPalette(paletteOf(*c.later));

        Survey survey;
        for (QWidget* top : {static_cast<QWidget*>(&window), table,
                             static_cast<QWidget*>(analysis), static_cast<QWidget*>(&smallKey),
                             static_cast<QWidget*>(&largeKey)})
            survey.windowTexts(top);
        std::string all;
        for (const std::string& f : survey.faults)
            all += f + "\n";
        EXPECT_TRUE(survey.faults.empty()) << all;
        // The survey saw the form's labels and fields, the tables' cells and the pictures.
        EXPECT_GT(survey.texts, 60);
        EXPECT_GE(survey.pictures, 10);
    }
}

} // namespace
} // namespace quenlith
