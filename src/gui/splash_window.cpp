/*
 * Draws the start-up splash: a fixed, frameless window centred on the primary screen and painted
 * in paintEvent with a gradient, a wave line, the program name, a subtitle and an IPA sample. Any
 * mouse press or key press on it emits activated().
 */
#include "gui/splash_window.h"

#include "gui/accessible_names.h"
#include "gui/qt_platform.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <cmath>

namespace quenlith {

SplashWindow::SplashWindow(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("SplashQuenlith"));
    // 6600 / 15 = 440 and 2235 / 15 = 149.
    setFixedSize(440, 149); // 6600 x 2235 twips
    setCursor(Qt::WaitCursor);
    setFont(fontFor("MS Sans Serif", 9.75));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    makeAccessible(this);
}

void SplashWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, width(), height());
    sky.setColorAt(0, QColor(28, 52, 108));
    sky.setColorAt(1, QColor(70, 120, 170));
    p.fillRect(rect(), sky);
    p.setPen(QPen(QColor(255, 255, 255, 60), 1.5));
    // A stylised speech waveform along the bottom.
    QPainterPath wave;
    wave.moveTo(0, 120);
    for (int x = 0; x <= width(); x += 4) {
        // The envelope runs from 2 to 18, so the wave stays between y 102 and 138, inside the
        // 149-pixel height.
        const double envelope = 10 + 8 * std::sin(x / 37.0);
        wave.lineTo(x, 120 + envelope * std::sin(x / 5.0));
    }
    p.drawPath(wave);
    p.setPen(Qt::white);
    QFont title = fontFor("Arial", 30);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRect(24, 14, width() - 48, 52), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Quenlith"));
    p.setFont(fontFor("Arial", 11));
    p.drawText(QRect(26, 64, width() - 52, 22), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Phonological sample entry for KT"));
    p.setFont(fontFor("SILDoulosIPA", 18));
    // Same rectangle as the title but aligned right, so the sample sits on the title's line at the
    // other end.
    p.drawText(QRect(24, 14, width() - 48, 52), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("k\u00e6t \u2192 t\u00e6t"));
    p.setPen(QColor(20, 30, 60));
    // Shrunk by one pixel so the right and bottom edges of the border fall inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void SplashWindow::mousePressEvent(QMouseEvent*) {
    Q_EMIT activated();
}
void SplashWindow::keyPressEvent(QKeyEvent*) {
    Q_EMIT activated();
}

} // namespace quenlith
