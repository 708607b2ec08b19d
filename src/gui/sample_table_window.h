#pragma once

#include "app/entry/sample_table.h"

#include <QWidget>
#include <functional>
#include <optional>
#include <string>

class QCheckBox;
class QLineEdit;
class QTableView;

namespace quenlith {

struct Quenlith;
class SampleTableModel;

// Every word of the sample at a glance, beside the form. It only shows: editing stays in the
// form, where the entry rules and the phonetic keyboard apply. Choosing a row asks the form
// to go to that word.
class SampleTableWindow final : public QWidget {
    Q_OBJECT
  public:
    SampleTableWindow(Quenlith& q, std::function<void(int)> goToWord, QWidget* parent);

    // Brings the rows in line with the stored sample, changing only the rows that differ;
    // it checks no file for a word whose clip was looked for already.
    void sync();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void chooseRow(int row);

    Quenlith& q_;
    std::function<void(int)> goToWord_;
    QLineEdit* search_ = nullptr;
    QCheckBox* differs_ = nullptr;
    QCheckBox* hasCode_ = nullptr;
    QCheckBox* hasRemark_ = nullptr;
    QTableView* table_ = nullptr;
    SampleTableModel* model_ = nullptr;
    std::optional<std::string> phoneticFontName_;
    // The word selected for the form, and its row.
    int selectedWord_ = -1;
    int selectedRow_ = -1;
};

} // namespace quenlith
