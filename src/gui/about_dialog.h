#pragma once

#include <QDialog>
#include <string>

namespace quenlith {

// The About box's notice: eleven lines joined by CR.
std::string aboutNoticeText();

// AboutQuenlith: the program's notice with a picture. Modeless; OK, Enter or Esc closes it.
class AboutDialog final : public QDialog {
    Q_OBJECT
  public:
    explicit AboutDialog(QWidget* parent = nullptr);

    // Shows the About box; while it is open, a second request brings the same box forward.
    static AboutDialog* showAbout(QWidget* parent);
};

} // namespace quenlith
