#pragma once

#include "app/entry/sample_table.h"

#include <QAbstractTableModel>
#include <QFont>
#include <vector>

namespace quenlith {

// The sample table's rows for a view. It only shows the lines it is given; a new set of lines
// changes the rows that differ (rows inserted, removed, changed) and leaves the others, with
// the view's selection and scrolling, as they are.
class SampleTableModel final : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit SampleTableModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    void show(std::vector<SampleTableLine> lines);
    // The font of the Target and Transcription columns.
    void setPhoneticFont(const QFont& font);

    // The word shown in a row, and the row that shows a word (-1: none).
    int wordAt(int row) const;
    int rowOf(int word) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    void changed(int first, int last, int firstColumn, int lastColumn);

    std::vector<SampleTableLine> lines_;
    QFont phonetic_;
};

} // namespace quenlith
