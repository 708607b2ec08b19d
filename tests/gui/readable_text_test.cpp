/*
 * Checks that text in the Qt interface stays readable: the phonetic fields' ink against its
 * background in light and dark palettes, that those fields draw each letter as its own glyph, that
 * a message with a very long value fits the screen with nothing lost, and how breakableText puts
 * zero-width spaces into long runs. PaletteKeeper puts the application palette back after each
 * case, so a dark palette set by one case does not reach later ones.
 */
#include "app/quenlith.h"
#include "gui/data_entry_window.h"
#include "gui/qt_platform.h"
#include "support/contrast.h"
#include "support/entry_test_sample.h"
#include "support/fake_platform.h"
#include "support/find_widget.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTextLayout>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace quenlith {
namespace {

using testing::contrast;
using testing::FakeWorld;
using testing::find;

// Light text on near-black grounds, set either before the window is built or while it is open.
QPalette darkPalette() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(45, 45, 48));
    dark.setColor(QPalette::WindowText, QColor(220, 220, 220));
    dark.setColor(QPalette::Base, QColor(30, 30, 32));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::Button, QColor(55, 55, 58));
    dark.setColor(QPalette::ButtonText, QColor(220, 220, 220));
    return dark;
}

// Puts the application's palette back whatever the test did.
struct PaletteKeeper {
    // The palette is copied when the keeper is built, so it must be created before the case
    // changes the palette.
    QPalette before = QApplication::palette();
    ~PaletteKeeper() { QApplication::setPalette(before); }
};

TEST(ReadableText, PhoneticFieldsKeepTheirHueAndAtLeastFourAndAHalfToOne) {
    struct Case {
        const char* name;
        bool darkFromStart, darkLater;
    };
    const Case cases[] = {
        {"light palette", false, false},
        {"dark palette at start", true, false},
        {"palette turns dark while open", false, true},
    };
    for (const Case& c : cases) {
        const PaletteKeeper keeper;
        if (c.darkFromStart) QApplication::setPalette(darkPalette());
        FakeWorld world;
        DataEntryWindow window(*world.q);
        window.show();
        // Turning dark after show() checks the fields' colours after a palette change while the
        // window is open, not only as first built.
        if (c.darkLater) QApplication::setPalette(darkPalette());
        // Lets the palette change events reach the widgets before their palettes are read.
        QApplication::processEvents();
        struct Field {
            const char* name;
            bool blue; // else red
        };
        for (const Field field : {Field{"Target", true}, Field{"Transcription", false}}) {
            const QLineEdit* edit = find<QComboBox>(window, field.name)->lineEdit();
            const QColor ink = edit->palette().color(QPalette::Text);
            const QColor base = edit->palette().color(QPalette::Base);
            EXPECT_GE(contrast(ink, base), 4.5) << c.name << ", " << field.name << ": "
                                                << ink.name().toStdString() << " on "
                                                << base.name().toStdString();
            // The field's own channel must be the largest of the three and beat the opposite
            // channel by more than 40: blue 200 with red 150 passes, with red 170 it fails.
            const int own = field.blue ? ink.blue() : ink.red();
            EXPECT_EQ(own, std::max({ink.red(), ink.green(), ink.blue()}))
                << c.name << ", " << field.name << ": " << ink.name().toStdString();
            EXPECT_GT(own, (field.blue ? ink.red() : ink.blue()) + 40)
                << c.name << ", " << field.name << " keeps its hue";
        }
    }
}

// The glyphs Qt lays out for `text` in `font`: a ligature makes two letters one glyph.
int glyphCount(const QFont& font, const QString& text) {
    // One line laid out with no width set holds the whole text, so glyphRuns() covers every glyph.
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    int glyphs = 0;
    // Glyphs are summed over every run, since one text may be laid out in several runs.
    for (const QGlyphRun& run : layout.glyphRuns())
        glyphs += static_cast<int>(run.glyphIndexes().size());
    return glyphs;
}

TEST(ReadableText, PhoneticFieldsDrawEveryLetterWithoutLigatures) {
    FakeWorld world;
    testing::loadSample(*world.q, {testing::word("fish", "fIS", "fis")});
    DataEntryWindow window(*world.q);
    window.mirror();
    for (const char* name : {"Target", "Transcription"}) {
        const QLineEdit* edit = find<QComboBox>(window, name)->lineEdit();
        // Each text must give one glyph per UTF-16 unit; every letter here is a single unit, so
        // "ffi" must give 3 glyphs, not one ligature.
        for (const QString& text : {QStringLiteral("fi"), QStringLiteral("fɪʃ"),
                                    QStringLiteral("ffi"), QStringLiteral("fl")})
            EXPECT_EQ(glyphCount(edit->font(), text), text.size())
                << name << ": " << text.toStdString() << " in "
                << edit->font().family().toStdString();
    }
}

// A 320-character gloss in "Can't find ..." wraps inside the box, and nothing of it is lost.
TEST(ReadableText, AMessageWithALongValueStaysOnTheScreen) {
    FakeWorld world;
    DataEntryWindow window(*world.q);
    window.show();
    QtHelpViewer help;
    QtMessageBoxes boxes(help);
    boxes.setParent(&window);
    const std::string gloss(320, 'w');
    const QRect screen = window.screen()->availableGeometry();
    QRect boxFrame;
    QString shown;
    // show() below waits in the box's own event loop, so this zero-delay timer runs inside it: it
    // records the box's frame and label text, then clicks Ok to end it.
    QTimer::singleShot(0, &window, [&] {
        QMessageBox* box = testing::shownMessageBox();
        ASSERT_NE(box, nullptr);
        boxFrame = box->frameGeometry();
        shown = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text();
        box->button(QMessageBox::Ok)->click();
    });
    MessageRequest request;
    request.text = "Can't find \"" + gloss + "\" in the dictionary";
    boxes.show(request);
    EXPECT_LE(boxFrame.width(), screen.width()) << "a box " << boxFrame.width() << " wide";
    // The zero-width spaces added so the line can wrap are removed, so the comparison shows no
    // visible character was lost.
    shown.remove(QChar(0x200B));
    EXPECT_EQ(shown.toStdString(), request.text);
}

TEST(ReadableText, BreakableTextBreaksOnlyLongRuns) {
    struct Case {
        QString text;
        int breaks;
    };
    // Runs longer than 40 characters get breaks: 41 gives one and 120 gives two, while a space
    // ends a run, so two runs of 40 get none.
    const Case cases[] = {
        {QStringLiteral("Can't find \"sun\" in the dictionary"), 0},
        {QString(40, QLatin1Char('a')), 0},
        {QString(41, QLatin1Char('a')), 1},
        {QString(120, QLatin1Char('a')), 2},
        {QString(40, QLatin1Char('a')) + QLatin1Char(' ') + QString(40, QLatin1Char('b')), 0},
    };
    for (const Case& c : cases) {
        const QString out = breakableText(c.text);
        EXPECT_EQ(out.count(QChar(0x200B)), c.breaks) << c.text.size();
        // Removing the breaks must give back the input unchanged.
        EXPECT_EQ(QString(out).remove(QChar(0x200B)), c.text);
    }
}

} // namespace
} // namespace quenlith
