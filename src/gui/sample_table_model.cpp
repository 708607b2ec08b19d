/*
 * Keeps a Qt table model in step with a fresh list of sample lines while telling the views about
 * as few rows as possible. show() finds the unchanged words at the start and at the end,
 * overwrites the middle in place, inserts or removes rows for the difference, and then signals
 * only the number column of kept words whose number or index moved. Rows are found by word index
 * with a binary search, which relies on the lines being in ascending index order. data() gives
 * each cell's text, the phonetic font for the Target and Transcription columns, and right
 * alignment for the number.
 */
#include "gui/sample_table_model.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace quenlith {

namespace {

constexpr int kNumber = static_cast<int>(SampleTableColumn::Number);
constexpr int kLast = kSampleTableColumns - 1;

// The same word in both, leaving aside its number, which moves when a word is inserted or
// deleted before it.
bool sameWord(const SampleTableLine& a, const SampleTableLine& b) {
    // Skips the first cell of each line and compares the rest.
    return std::equal(std::next(a.cells.begin()), a.cells.end(), std::next(b.cells.begin()));
}

QString qstring(const std::u16string& text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

void SampleTableModel::show(std::vector<SampleTableLine> lines) {
    // The words that stay at the start and at the end; what lies between is changed in place
    // as far as both have rows, then rows are inserted or removed for the difference.
    const std::size_t oldCount = lines_.size();
    const std::size_t newCount = lines.size();
    std::size_t head = 0;
    // For example, old A B C D and new A X C D give head 1 and tail 2; both middles hold 1 word,
    // so only row 1 is overwritten.
    while (head < oldCount && head < newCount && sameWord(lines_[head], lines[head]))
        ++head;
    std::size_t tail = 0;
    // Tail is bounded by what head left, so the two never overlap: old A A and new A give head 1
    // and tail 0.
    while (tail < oldCount - head && tail < newCount - head &&
           sameWord(lines_[oldCount - 1 - tail], lines[newCount - 1 - tail]))
        ++tail;
    const std::size_t oldMiddle = oldCount - head - tail;
    const std::size_t newMiddle = newCount - head - tail;
    const std::size_t common = std::min(oldMiddle, newMiddle);

    // Rows that keep their word but not their number or index.
    std::vector<bool> renumbered(newCount, false);
    for (std::size_t r = 0; r < newCount; ++r) {
        const bool inHead = r < head;
        const bool inTail = r >= newCount - tail;
        if (!inHead && !inTail) continue;
        // A tail row keeps its distance from the end, so new row r was old row r - newCount +
        // oldCount.
        const SampleTableLine& was = inHead ? lines_[r] : lines_[r - newCount + oldCount];
        renumbered[r] =
            was.index != lines[r].index || was.cells[kNumber] != lines[r].cells[kNumber];
    }

    const int first = static_cast<int>(head);
    for (std::size_t r = head; r < head + common; ++r)
        lines_[r] = lines[r];
    if (newMiddle > oldMiddle) {
        const int from = first + static_cast<int>(common);
        // Rows are inserted after the overwritten ones. For example, 5 old and 7 new lines with
        // head 2 and tail 2 give middles of 1 and 3: row 2 is overwritten and rows 3 to 4 are
        // inserted.
        beginInsertRows({}, from, from + static_cast<int>(newMiddle - oldMiddle) - 1);
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(head + common),
                      lines.begin() + static_cast<std::ptrdiff_t>(head + common),
                      lines.begin() + static_cast<std::ptrdiff_t>(head + newMiddle));
        endInsertRows();
    } else if (oldMiddle > newMiddle) {
        const int from = first + static_cast<int>(common);
        beginRemoveRows({}, from, from + static_cast<int>(oldMiddle - newMiddle) - 1);
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(head + common),
                     lines_.begin() + static_cast<std::ptrdiff_t>(head + oldMiddle));
        endRemoveRows();
    }
    // After the insertion or removal, the overwritten rows still sit at first up to first + common
    // - 1.
    if (common > 0) changed(first, first + static_cast<int>(common) - 1, 0, kLast);

    // The numbers of the words before and after that moved.
    int run = -1;
    // The loop runs one past the last row, so a run of moved numbers that reaches the end is still
    // signalled. Each run of adjacent moved rows becomes one dataChanged over the number column;
    // copying the whole line also updates its index.
    for (std::size_t r = 0; r <= newCount; ++r) {
        const bool moved = r < newCount && renumbered[r];
        if (moved) {
            lines_[r] = lines[r];
            if (run < 0) run = static_cast<int>(r);
        } else if (run >= 0) {
            changed(run, static_cast<int>(r) - 1, kNumber, kNumber);
            run = -1;
        }
    }
}

void SampleTableModel::changed(int first, int last, int firstColumn, int lastColumn) {
    Q_EMIT dataChanged(index(first, firstColumn), index(last, lastColumn));
}

void SampleTableModel::setPhoneticFont(const QFont& font) {
    // An unchanged font signals nothing; any other font signals every cell, because the font role
    // is served per cell.
    if (font == phonetic_) return;
    phonetic_ = font;
    if (!lines_.empty()) changed(0, rowCount() - 1, 0, kLast);
}

int SampleTableModel::wordAt(int row) const {
    // Returns -1 outside the rows.
    if (row < 0 || row >= rowCount()) return -1;
    return lines_[static_cast<std::size_t>(row)].index;
}

int SampleTableModel::rowOf(int word) const {
    // Binary search by word index; it gives -1 when the word has no row.
    const auto at =
        std::lower_bound(lines_.begin(), lines_.end(), word,
                         [](const SampleTableLine& line, int index) { return line.index < index; });
    if (at == lines_.end() || at->index != word) return -1;
    return static_cast<int>(at - lines_.begin());
}

int SampleTableModel::rowCount(const QModelIndex& parent) const {
    // A flat table: a valid parent has no child rows.
    return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

int SampleTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kSampleTableColumns;
}

QVariant SampleTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const auto column = static_cast<SampleTableColumn>(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return qstring(lines_[static_cast<std::size_t>(index.row())]
                           .cells[static_cast<std::size_t>(index.column())]);
    case Qt::FontRole:
        if (column == SampleTableColumn::Target || column == SampleTableColumn::Transcription)
            return phonetic_;
        return {};
    case Qt::TextAlignmentRole:
        if (column == SampleTableColumn::Number) return (Qt::AlignRight | Qt::AlignVCenter).toInt();
        return {};
    default:
        return {};
    }
}

QVariant SampleTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Anything other than a horizontal display heading in range goes to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= kSampleTableColumns)
        return QAbstractTableModel::headerData(section, orientation, role);
    return QString::fromLatin1(kSampleTableHeadings[static_cast<std::size_t>(section)]);
}

} // namespace quenlith
