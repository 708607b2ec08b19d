/*
 * Starts the desktop program. It builds the Qt facilities, a Quenlith over them and its main
 * window, shows a splash, and then shows the window and loads the sample named on the command line
 * before running Qt's event loop.
 */
#include "app/quenlith.h"
#include "app/splash_window.h"
#include "platform/qt/qt_platform.h"
#include "ui/data_entry_window.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quenlith"));
    QApplication::setApplicationDisplayName(QStringLiteral("Quenlith"));

    quenlith::QtHelpViewer help;
    quenlith::QtMessageBoxes messages(help);
    quenlith::QtFileDialogs fileDialogs;
    quenlith::QtWaiter waiter;
    quenlith::QtOsFacts os;
    quenlith::QtFonts fonts;
    quenlith::SilentAudioDevice audio;

    quenlith::Platform platform;
    platform.messages = &messages;
    platform.fileDialogs = &fileDialogs;
    platform.help = &help;
    platform.waiter = &waiter;
    platform.os = &os;
    platform.fonts = &fonts;
    platform.audio = &audio;

    quenlith::Quenlith q(platform);
    quenlith::DataEntryWindow window(q);
    // Set only after the window exists, since the window is built from q.
    q.platform.windows = &window;
    messages.setParent(&window);
    fileDialogs.setParent(&window);

    // The text after the program's name names a sample to open.
    const QStringList arguments = QApplication::arguments().mid(1);
    // The arguments are rejoined with single spaces, so a path that the shell split at its spaces
    // comes back whole.
    const std::string commandLine = quenlith::toPath(arguments.join(QLatin1Char(' ')));

    quenlith::SplashWindow splash;
    bool shown = false;
    // The shown flag makes this run once, whether the splash is activated first or the short wait
    // ends first.
    auto showMain = [&] {
        if (shown) return;
        shown = true;
        window.show();
        window.load(commandLine);
    };
    QObject::connect(&splash, &quenlith::SplashWindow::activated, &splash, [&] {
        showMain();
        splash.close();
    });
    splash.show();
    waiter.waitProcessingEvents(0.1);
    showMain();
    splash.close();
    // Returns 1 without entering the event loop when loading has ended the program.
    if (q.programEnded) return 1;
    return QApplication::exec();
}
