#pragma once

#include "app/entry/entry_display.h"
#include "app/quenlith.h"
#include "core/file_util.h"
#include "gui/data_entry_window.h"
#include "kt/sample_file.h"
#include "support/fake_platform.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace quenlith::testing {

// The main window with the demo sample open on its first word, active.
struct DemoWindow {
    DemoWindow() {
        std::string reason;
        const std::string demo = std::string(QUENLITH_SOURCE_DIR) + "/data/samples/kim-screen.qen";
        const auto file = readSampleFile(readWholeFile(demo, &reason).value_or(std::string()));
        EXPECT_TRUE(file.ok()) << reason;
        if (file.ok()) loadSampleInto(world.q->sample, file.value(), {});
        world.q->sample.samplePath = world.path("kim-screen.qen");
        world.q->sample.sampleTitle = "kim-screen";
    }

    // Opens the window once the sample is as the test wants it.
    void show() {
        window = std::make_unique<DataEntryWindow>(*world.q);
        window->show();
        window->runHandler([&] { showEntry(*world.q, 0); });
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    FakeWorld world;
    std::unique_ptr<DataEntryWindow> window;
};

} // namespace quenlith::testing
