#include "app/audio/audio_review.h"
#include "app/audio/sound_file_decoder.h"
#include "app/headless_platform.h"
#include "app/quenlith.h"
#include "app/startup/last_resort.h"
#include "app/startup/program_arguments.h"
#include "gui/application_icon.h"
#include "gui/data_entry_window.h"
#include "gui/deferred_style_icons.h"
#include "gui/lazy_audio_device.h"
#include "gui/lazy_printer.h"
#include "gui/qt_platform.h"
#include "gui/startup_splash.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QStringList>

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// QApplication keeps a reference to argc: it is main's own.
int runProgram(int& argc, char** argv, std::optional<QApplication>& application) {
    // --help and --version are answered without a display.
    if (const auto answer = quenlith::answerWithoutWindow(std::vector<std::string>(argv + 1, argv + argc))) {
        std::fputs(answer->text.c_str(), stdout);
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? answer->exitStatus : 2;
    }
    const auto started = quenlith::StartupSplash::Clock::now();
    application.emplace(argc, argv);
    QApplication::setStyle(new quenlith::DeferredIconStyle(QApplication::style()->name()));
    QApplication::setApplicationName(QStringLiteral("quenlith"));
    // The desktop matches the window to its menu entry and icon by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("quenlith"));
    quenlith::installApplicationIcon();

    quenlith::QtHelpViewer help;
    quenlith::QtMessageBoxes messages(help);
    quenlith::QtFileDialogs fileDialogs;
    quenlith::QtWaiter waiter;
    quenlith::QtOsFacts os;
    quenlith::QtFonts fonts;
    quenlith::LazyAudioDevice audio;
    quenlith::LazyPrinter printer;

    // The main window hosts the other windows once it is made; nothing asks for them before.
    quenlith::Quenlith q({.messages = &messages,
                          .fileDialogs = &fileDialogs,
                          .help = &help,
                          .waiter = &waiter,
                          .os = &os,
                          .fonts = &fonts,
                          .audio = &audio,
                          .windows = quenlith::headlessPlatform().windows,
                          .printer = &printer});
    quenlith::SoundFileDecoder decoder;
    q.audio.decoder = &decoder;
    // A start already slow here (a slow disk, a loaded machine) is covered while the window
    // is made.
    quenlith::StartupSplash splash(started);
    splash.checkpoint();
    quenlith::DataEntryWindow window(q, waiter);
    q.platform.windows = &window;
    messages.setParent(&window);
    help.setMainWindow(&window);
    messages.setWaiter(&waiter);
    fileDialogs.setParent(&window);
    printer.setParent(&window);
    audio.onStatusUpdate = [&] { window.runHandler([&] { quenlith::audioStatusUpdate(q); }); };

    // The text after the program's name names a sample to open. Its bytes are taken as they
    // are (QApplication has removed its own options from argv): a name that is not UTF-8
    // would not survive a trip through QString. A first `--` only says that what follows is
    // the name, even when it starts with -.
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i == 1 && std::string_view(argv[i]) == "--") continue;
        commandLine += (commandLine.empty() ? "" : " ") + std::string(argv[i]);
    }

    bool shown = false;
    auto showMain = [&] {
        if (shown) return;
        shown = true;
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            window.move(screen->availableGeometry().center() - window.rect().center());
        window.show();
        window.load(commandLine);
    };
    splash.onActivated = [&] {
        showMain();
        splash.close();
    };
    showMain();
    // When the configuration could not be read, the settings dialog is what the user needs.
    if (q.config.needsSetup && !q.programEnded) window.showSettingsDialog();
    splash.close();
    if (q.programEnded) return 1;
    return QApplication::exec();
}

} // namespace

int main(int argc, char** argv) {
    // Outlives the program's windows, so that an error that ends them can still be shown.
    std::optional<QApplication> application;
    return quenlith::runWithLastResort(
        "quenlith", [&] { return runProgram(argc, argv, application); }, std::cerr,
        [&](const std::string& message) {
            if (!application) return;
            // The journal is left in place: the next start offers the unsaved work back.
            QMessageBox::critical(
                nullptr, QStringLiteral("Quenlith"),
                QString::fromStdString(message) +
                    QStringLiteral("\n\nWork not yet saved is offered back at the next start."));
        });
}
