#pragma once

#include <QWidget>

class QTableWidget;

namespace quenlith {

// The symbols key as a list a screen reader can walk: the key typed, the symbol it enters and
// the symbol's name, one row each.
class SymbolsListWindow final : public QWidget {
    Q_OBJECT
  public:
    explicit SymbolsListWindow(QWidget* mainWindow);

    // Shows the window beside the main window with the keyboard in the list.
    void showBeside();
    QTableWidget* table() const { return table_; }

  private:
    QWidget* mainWindow_;
    QTableWidget* table_ = nullptr;
};

} // namespace quenlith
