#pragma once

#include "app/symbols_key/symbols_key.h"

#include <QPointer>
#include <QWidget>

namespace quenlith {

struct Quenlith;

// The chart of the symbols key, drawn from its tables at whatever size the widget has.
class SymbolsChart final : public QWidget {
  public:
    explicit SymbolsChart(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// One symbols key window: PhonSym (small) or PhonSymLarge (large).
class SymbolsKeyWindow final : public QWidget {
    Q_OBJECT
  public:
    SymbolsKeyWindow(bool large, QWidget* parent);
    bool isLarge() const { return large_; }

  Q_SIGNALS:
    void magnifyClicked();
    void closedByUser();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void colourNote();

    bool large_;
};

// The two symbols key windows beside the main window, whose child this is, as the windows
// are. The main window calls toggle() for its "Symbols Key" command; the windows' own buttons
// and close boxes are handled here.
class SymbolsKeyWindows final : public QObject {
    Q_OBJECT
  public:
    SymbolsKeyWindows(Quenlith& q, QWidget* mainWindow);
    ~SymbolsKeyWindows() override;

    void toggle();
    // Shows and hides the windows as the program's state says.
    void sync();

    SymbolsKeyWindow* smallWindow() const { return small_; }
    SymbolsKeyWindow* largeWindow() const { return large_; }

  private:
    SymbolsKeyWindow* create(SymbolsKeySize size);
    void magnify(SymbolsKeySize from);

    Quenlith& q_;
    QPointer<QWidget> main_;
    QPointer<SymbolsKeyWindow> small_, large_;
};

} // namespace quenlith
