#pragma once

#include "app/entry/sample_table.h"

#include <QWidget>
#include <functional>
#include <vector>

class QCheckBox;
class QLineEdit;
class QTableWidget;

namespace quenlith {

struct Quenlith;

// Every word of the sample at a glance, beside the form. It only shows: editing stays in the
// form, where the entry rules and the phonetic keyboard apply. Choosing a row asks the form
// to go to that word.
class SampleTableWindow final : public QWidget {
    Q_OBJECT
  public:
    SampleTableWindow(Quenlith& q, std::function<void(int)> goToWord, QWidget* parent);

    // Brings the rows in line with the stored sample; cheap when nothing changed.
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
    QTableWidget* table_ = nullptr;
    // What the table shows now, row by row, to skip refilling it when nothing changed.
    std::vector<QStringList> shown_;
    std::vector<int> indices_;
    int current_ = -1;
};

} // namespace quenlith
