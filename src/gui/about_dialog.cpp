/*
 * Builds the About window, a non-modal dialog whose geometry is given in twips and converted to
 * pixels. It holds a painted gradient banner, the application icon and a notice built from project
 * information. showAbout keeps at most one dialog at a time. The dialog deletes itself on close
 * and the QPointer then turns null, so the next call builds a new dialog.
 */
#include "gui/about_dialog.h"

#include "core/project_info.h"
#include "gui/application_icon.h"
#include "gui/qt_platform.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <string>

namespace quenlith {

namespace {

// Places in pixels (15 twips each).
QRect place(int left, int top, int width, int height) {
    // Integer division truncates; for example, 4047 by 615 twips gives 269 by 41 pixels.
    return {left / 15, top / 15, width / 15, height / 15};
}

QPixmap bannerPicture(QSize size) {
    QPixmap picture(size);
    QPainter p(&picture);
    QLinearGradient fill(0, 0, size.width(), 0);
    // The gradient runs left to right across the full width.
    fill.setColorAt(0, QColor(0x3A, 0x1F, 0x6E));
    fill.setColorAt(1, QColor(0x2E, 0x8B, 0x57));
    p.fillRect(picture.rect(), fill);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::white);
    QFont title = fontFor("Arial", 10);
    // The title's height follows the banner's: a 41-pixel banner gives 22-pixel text.
    title.setPixelSize(size.height() * 11 / 20);
    title.setBold(true);
    p.setFont(title);
    p.drawText(picture.rect().adjusted(10, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("Quenlith"));
    return picture;
}

QLabel* pictureLabel(QWidget* parent, const char* name, QRect where, const QPixmap& picture) {
    // Parented to the dialog, the label is deleted with it.
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromUtf8(name));
    label->setGeometry(where);
    label->setPixmap(picture);
    return label;
}

} // namespace

std::string aboutNoticeText() {
    const std::string lines[] = {
        std::string(project::kName) + " " + project::kVersion + ", for entering speech samples.",
        std::string("Copyright (C) ") + project::kCopyright + ".",
        std::string("Free software under the ") + project::kLicenseName + ".",
        "It comes with no warranty.",
        "",
        "Questions and suggestions are welcome:",
        std::string("     ") + project::kHomepage,
        std::string("     ") + project::kContact,
    };
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "\r") + line;
    return text;
}

AboutDialog::AboutDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("AboutQuenlith"));
    setWindowTitle(QStringLiteral("About Quenlith"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    // The twips convert to 266 by 291 pixels.
    setFixedSize(3990 / 15, 4365 / 15);

    const QRect banner = place(0, 0, 4047, 615);
    pictureLabel(this, "Picture3", banner, bannerPicture(banner.size()));
    // The program's own icon, as the desktop shows it.
    const QRect logo = place(120, 600, 1335, 1095);
    // The pixmap is square, with its side taken from the smaller dimension; a 89 by 73 box gives
    // 73.
    const int side = std::min(logo.width(), logo.height());
    pictureLabel(this, "Picture1", logo, applicationIcon().pixmap(side, side))
        ->setAlignment(Qt::AlignCenter);

    QFont small = fontFor("MS Sans Serif", 8);
    // Both text labels draw their text in the palette's highlight colour.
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
    // The licence's name is longer than the box is wide.
    notice->setWordWrap(true);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setGeometry(place(2875, 3600, 900, 345));
    ok->setDefault(true);
    // accept closes the dialog, and WA_DeleteOnClose then deletes it.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    // The dialog is centred on the available area of its screen.
    if (QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

AboutDialog* AboutDialog::showAbout(QWidget* parent) {
    // The static pointer outlives each dialog and becomes null once that dialog is deleted.
    static QPointer<AboutDialog> open;
    if (!open) open = new AboutDialog(parent);
    // A dialog that is already open is shown, raised and activated instead of being built again.
    open->show();
    open->raise();
    open->activateWindow();
    return open;
}

} // namespace quenlith
