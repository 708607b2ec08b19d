#include "app/audio/audio_review.h"
#include "app/audio/sound_file_decoder.h"
#include "app/quenlith.h"
#include "gui/data_entry_window.h"
#include "gui/qt_audio_device.h"
#include "gui/qt_platform.h"
#include "gui/qt_printer.h"
#include "gui/splash_window.h"

#include <QApplication>
#include <QIcon>
#include <QScreen>
#include <QStringList>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quenlith"));
    // The desktop matches the window to its menu entry and icon by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("quenlith"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/quenlith.png")));

    quenlith::QtHelpViewer help;
    quenlith::QtMessageBoxes messages(help);
    quenlith::QtFileDialogs fileDialogs;
    quenlith::QtWaiter waiter;
    quenlith::QtOsFacts os;
    quenlith::QtFonts fonts;
    quenlith::QtAudioDevice audio;
    quenlith::QtPrinter printer;

    quenlith::Platform platform;
    platform.messages = &messages;
    platform.fileDialogs = &fileDialogs;
    platform.help = &help;
    platform.waiter = &waiter;
    platform.os = &os;
    platform.fonts = &fonts;
    platform.audio = &audio;
    platform.printer = &printer;

    quenlith::Quenlith q(platform);
    quenlith::SoundFileDecoder decoder;
    q.audio.decoder = &decoder;
    quenlith::DataEntryWindow window(q);
    q.platform.windows = &window;
    messages.setParent(&window);
    messages.setWaiter(&waiter);
    fileDialogs.setParent(&window);
    printer.setParent(&window);
    audio.onStatusUpdate = [&] { window.runHandler([&] { quenlith::audioStatusUpdate(q); }); };

    // The text after the program's name names a sample to open.
    const QStringList arguments = QApplication::arguments().mid(1);
    const std::string commandLine = quenlith::toPath(arguments.join(QLatin1Char(' ')));

    quenlith::SplashWindow splash;
    bool shown = false;
    auto showMain = [&] {
        if (shown) return;
        shown = true;
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            window.move(screen->availableGeometry().center() - window.rect().center());
        window.show();
        window.load(commandLine);
    };
    QObject::connect(&splash, &quenlith::SplashWindow::activated, &splash, [&] {
        showMain();
        splash.close();
    });
    // The splash stays only while the window is being made: it is painted once, then the
    // window follows at once.
    splash.show();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    showMain();
    // When the configuration could not be read, the settings dialog is what the user needs.
    if (q.config.setup == 1 && !q.programEnded) window.showSettingsDialog();
    splash.close();
    if (q.programEnded) return 1;
    return QApplication::exec();
}
