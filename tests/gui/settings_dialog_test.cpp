/*
 * Tests the settings dialog built over a fake world: its layout, the values it shows, and how
 * typing, OK and Cancel reach the configuration. The dialog is given a callback that runs each
 * handler it is passed and reports success; the first test counts one such call from open().
 * Control places are written in twips and rounded to pixels before they are compared with the
 * widgets' geometry. Typing in the KT folder box changes the configuration at once, while the
 * review step waits for OK and is dropped on Cancel.
 */
#include "gui/settings_dialog.h"

#include "app/quenlith.h"
#include "support/fake_platform.h"
#include "support/find_widget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace quenlith {
namespace {

using testing::FakeWorld;
using testing::find;

// Every control is found by its name at its place (15 twips to the pixel), showing the settings.
TEST(SettingsDialogWindow, ControlsStandAtTheirPlacesAndShowTheSettings) {
    FakeWorld world;
    Quenlith& q = *world.q;
    q.config.ktFolder = "/home/u/kt/";
    q.config.reviewStepMs = 2500;
    int afterHandler = 0;
    // The callback runs the handler and then counts it; afterHandler becomes 1 after open(), so
    // opening ran exactly one handler through this callback.
    SettingsDialog dialog(q, [&](const std::function<void()>& handler) {
        handler();
        ++afterHandler;
        return true;
    });
    dialog.open();

    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Quenlith Settings"));
    EXPECT_FALSE(dialog.isModal());
    EXPECT_TRUE(dialog.isVisible());
    // 312 by 341 pixels is the dialog's fixed size.
    EXPECT_EQ(dialog.size(), QSize(312, 341));
    EXPECT_EQ(afterHandler, 1);

    struct Case {
        const char* name;
        int left, top, width, height;
    };
    const std::vector<Case> cases = {
        {"Label1", 240, 120, 3615, 255},
        {"KTDir", 240, 360, 3615, 375},
        {"browseKT", 3960, 360, 495, 375},
        {"Label2", 240, 960, 1935, 255},
        {"QuenlithDir", 240, 1200, 3615, 375},
        {"browseQuenlith", 3960, 1200, 495, 375},
        {"Label3", 240, 1800, 1575, 255},
        {"DicName", 240, 2040, 3615, 375},
        {"browsePD", 3960, 2040, 495, 375},
        {"Check1", 480, 2610, 255, 200},
        {"Label5", 825, 2625, 2295, 255},
        {"Label6", 240, 3000, 1935, 250},
        {"OrthographicFont", 240, 3240, 2000, 315},
        {"Label7", 2500, 3000, 1935, 250},
        {"PhoneticFont", 2500, 3240, 2000, 315},
        {"Label4", 240, 3960, 3735, 255},
        {"Time", 240, 4200, 615, 285},
        {"Label15", 940, 4250, 735, 255},
        {"OK", 1200, 4560, 1080, 495},
        {"Cancel", 2385, 4560, 1080, 495},
        {"GetHelp", 3600, 4560, 855, 495},
    };
    for (const auto& c : cases) {
        auto* widget = find<QWidget>(dialog, c.name);
        ASSERT_NE(widget, nullptr) << c.name;
        // Each twip value rounds to the nearest pixel: left 240 gives (240+7)/15 = 16, and width
        // 3615 gives 3622/15 = 241.
        const QRect expected((c.left + 7) / 15, (c.top + 7) / 15, (c.width + 7) / 15,
                             (c.height + 7) / 15);
        // A label may be wider than placed, where the stand-in font needs the room.
        if (qobject_cast<QLabel*>(widget) && widget->width() > expected.width()) {
            // Such a label is held only to its placed top-left corner and height.
            EXPECT_EQ(widget->geometry().topLeft(), expected.topLeft()) << c.name;
            EXPECT_EQ(widget->height(), expected.height()) << c.name;
            continue;
        }
        EXPECT_EQ(widget->geometry(), expected) << c.name;
    }
    // Every label shows its whole text inside the dialog.
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        // A label at least as wide as its size hint shows its whole text.
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
        EXPECT_LE(label->geometry().right(), dialog.width()) << label->text().toStdString();
    }
    // No control covers another, and each stands whole inside the dialog.
    std::vector<QWidget*> controls;
    // Only direct children that would be visible are checked, so nested parts of a control are not
    // compared with one another.
    for (QWidget* widget : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (widget->isVisibleTo(&dialog)) controls.push_back(widget);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        EXPECT_TRUE(dialog.rect().contains(controls[i]->geometry()))
            << controls[i]->objectName().toStdString();
        // A check box and its label are one control.
        const QRect text = qobject_cast<QLabel*>(controls[i])
                               ? QRect(controls[i]->pos(), controls[i]->sizeHint())
                               : controls[i]->geometry();
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const QRect other = qobject_cast<QLabel*>(controls[j])
                                    ? QRect(controls[j]->pos(), controls[j]->sizeHint())
                                    : controls[j]->geometry();
            EXPECT_FALSE(text.intersects(other))
                << controls[i]->objectName().toStdString() << " covers "
                << controls[j]->objectName().toStdString();
        }
    }

    EXPECT_EQ(find<QLineEdit>(dialog, "KTDir")->text(), QStringLiteral("/home/u/kt/"));
    // The review step of 2500 ms is shown in seconds.
    EXPECT_EQ(find<QLineEdit>(dialog, "Time")->text(), QStringLiteral("2.5"));
    EXPECT_TRUE(find<QCheckBox>(dialog, "Check1")->isChecked());
    auto* phonetic = find<QComboBox>(dialog, "PhoneticFont");
    EXPECT_EQ(phonetic->currentText(), QStringLiteral("SILDoulosIPA"));
    // The phonetic font list holds exactly three fonts.
    EXPECT_EQ(phonetic->count(), 3);
    EXPECT_TRUE(find<QPushButton>(dialog, "OK")->isDefault());
}

TEST(SettingsDialogWindow, TypingReachesTheSettingsAndOkCloses) {
    FakeWorld world;
    Quenlith& q = *world.q;
    q.config.ktFolder = world.path("kt/");
    q.config.dictionaryFile = q.config.ktFolder + "USAEngli.qnd";
    // With the dictionary marked as loaded from the configured file, OK applies the boxes.
    q.tables.dictionary.entryCount = 1; // loaded: OK only applies the boxes
    q.tables.dictionary.loadedFrom = q.config.dictionaryFile;
    SettingsDialog dialog(q, [](const std::function<void()>& handler) {
        handler();
        return true;
    });
    dialog.open();

    auto* ktDir = find<QLineEdit>(dialog, "KTDir");
    ktDir->setFocus();
    QTest::keyClicks(ktDir, QStringLiteral("x"));
    // The KT folder box writes to the configuration on every keystroke, before OK.
    EXPECT_EQ(q.config.ktFolder, world.path("kt/x")) << "the KT folder follows every keystroke";

    auto* time = find<QLineEdit>(dialog, "Time");
    time->clear();
    QTest::keyClicks(time, QStringLiteral("1.5"));
    QTest::mouseClick(find<QPushButton>(dialog, "OK"), Qt::LeftButton);
    // The review step is taken from its box only at OK: 1.5 seconds becomes 1500 ms.
    EXPECT_EQ(q.config.reviewStepMs, 1500);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.state().loaded);
}

// Cancel leaves without applying what waits for OK; a path longer than its box shows whole
// on hovering.
TEST(SettingsDialogWindow, CancelLeavesWithoutApplyingAndLongPathsShowWhole) {
    FakeWorld world;
    Quenlith& q = *world.q;
    q.config.reviewStepMs = 2500;
    // A path of over 130 characters is longer than its box, so its tooltip must hold the whole
    // path.
    q.config.dictionaryFile = "/home/a-clinician/" + std::string(120, 'k') + "/USAEngli.qnd";
    SettingsDialog dialog(q, [](const std::function<void()>& handler) {
        handler();
        return true;
    });
    dialog.open();

    EXPECT_EQ(find<QLineEdit>(dialog, "DicName")->toolTip().toStdString(), q.config.dictionaryFile);
    // A value that fits its box gets no tooltip.
    EXPECT_TRUE(find<QLineEdit>(dialog, "Time")->toolTip().isEmpty()) << "a short value needs none";

    auto* time = find<QLineEdit>(dialog, "Time");
    time->clear();
    QTest::keyClicks(time, QStringLiteral("1.5"));
    QTest::mouseClick(find<QPushButton>(dialog, "Cancel"), Qt::LeftButton);
    // Cancel drops the typed 1.5, so the review step stays at 2500 ms.
    EXPECT_EQ(q.config.reviewStepMs, 2500);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.state().loaded);
}

} // namespace
} // namespace quenlith
