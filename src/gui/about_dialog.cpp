#include "gui/about_dialog.h"

#include "gui/qt_platform.h"
#include "phonetic/ipa_map.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <cmath>

namespace quenlith {

namespace {

// Places in pixels (15 twips each).
QRect place(int left, int top, int width, int height) {
    return {left / 15, top / 15, width / 15, height / 15};
}

QPixmap bannerPicture(QSize size) {
    QPixmap picture(size);
    QPainter p(&picture);
    QLinearGradient fill(0, 0, size.width(), 0);
    fill.setColorAt(0, QColor(0x3A, 0x1F, 0x6E));
    fill.setColorAt(1, QColor(0x2E, 0x8B, 0x57));
    p.fillRect(picture.rect(), fill);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::white);
    QFont title = fontFor("Arial", 10);
    title.setPixelSize(size.height() * 11 / 20);
    title.setBold(true);
    p.setFont(title);
    p.drawText(picture.rect().adjusted(10, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("Quenlith"));
    return picture;
}

// A speech bubble holding a phonetic transcription, over a small sound wave.
QPixmap speechPicture(QSize size) {
    QPixmap picture(size);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width(), h = size.height();
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(4, 4, w - 8, h * 0.55), 10, 10);
    QPainterPath tail;
    tail.moveTo(w * 0.25, h * 0.55);
    tail.lineTo(w * 0.18, h * 0.72);
    tail.lineTo(w * 0.40, h * 0.55);
    p.setPen(QPen(QColor(0x3A, 0x1F, 0x6E), 1.5));
    p.setBrush(QColor(0xFF, 0xF5, 0x80));
    p.drawPath(bubble.united(tail));
    QFont ipa = fontFor("SILDoulosIPA", 10);
    ipa.setPixelSize(static_cast<int>(h * 0.3));
    p.setFont(ipa);
    p.setPen(Qt::black);
    const std::u16string word = ipaFromCodes("\x53Ip"); // ship
    p.drawText(QRectF(4, 4, w - 8, h * 0.55), Qt::AlignCenter,
               QString::fromUtf16(word.data(), static_cast<qsizetype>(word.size())));
    p.setPen(QPen(QColor(0x2E, 0x8B, 0x57), 1.5));
    QPainterPath wave;
    wave.moveTo(w * 0.45, h * 0.86);
    for (int i = 0; i <= 24; ++i) {
        const double x = w * 0.45 + (w * 0.5) * i / 24.0;
        const double height = (i % 2 ? 1 : -1) * h * 0.10 * (1 - std::abs(i - 12) / 13.0);
        wave.lineTo(x, h * 0.86 + height);
    }
    p.setBrush(Qt::NoBrush);
    p.drawPath(wave);
    return picture;
}

QLabel* pictureLabel(QWidget* parent, const char* name, QRect where, const QPixmap& picture) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromUtf8(name));
    label->setGeometry(where);
    label->setPixmap(picture);
    return label;
}

} // namespace

std::string aboutNoticeText() {
    const char* lines[] = {
        "Quenlith 0.1, for entering speech samples.",
        "Free software; it comes with no warranty.",
        "KT on the web: kt-phonology.example.org",
        "",
        "Questions and suggestions are welcome:",
        "     Quenlith project team",
        "     Child Speech Sound Laboratory",
        "     12 Alder Lane, Brookfield",
        "     Telephone +1 555 0142",
        "     quenlith@example.org",
        "     https://quenlith.example.org",
    };
    std::string text;
    for (const char* line : lines)
        text += (text.empty() ? "" : "\r") + std::string(line);
    return text;
}

AboutDialog::AboutDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("AboutQuenlith"));
    setWindowTitle(QStringLiteral("About Quenlith"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setFixedSize(3990 / 15, 4365 / 15);

    const QRect banner = place(0, 0, 4047, 615);
    pictureLabel(this, "Picture3", banner, bannerPicture(banner.size()));
    const QRect speech = place(120, 600, 1335, 1095);
    pictureLabel(this, "Picture1", speech, speechPicture(speech.size()))
        ->setFrameShape(QFrame::Box);

    QFont small = fontFor("MS Sans Serif", 8);
    QPalette highlight = palette();
    highlight.setColor(QPalette::WindowText, palette().color(QPalette::Highlight));

    auto* caption = new QLabel(QStringLiteral("Speech samples"), this);
    caption->setObjectName(QStringLiteral("Label3"));
    caption->setGeometry(place(120, 1680, 1335, 375));
    caption->setAlignment(Qt::AlignCenter);
    caption->setFont(small);
    caption->setPalette(highlight);

    auto* notice = new QLabel(fromBytes(aboutNoticeText()), this);
    notice->setObjectName(QStringLiteral("Label1"));
    notice->setGeometry(place(120, 2040, 3615, 2295));
    notice->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    notice->setFont(small);
    notice->setPalette(highlight);
    notice->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setGeometry(place(2875, 3600, 900, 345));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    if (QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

AboutDialog* AboutDialog::showAbout(QWidget* parent) {
    static QPointer<AboutDialog> open;
    if (!open) open = new AboutDialog(parent);
    open->show();
    open->raise();
    open->activateWindow();
    return open;
}

} // namespace quenlith
