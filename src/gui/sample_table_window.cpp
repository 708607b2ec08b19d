/*
 * Builds a tool window with a search box, three filter check boxes and a read-only table, and
 * keeps the table matched to the stored sample through sync(). Each edit of the search text and
 * each toggle of a filter box calls sync(). sync() turns the controls into a SampleTableFilter,
 * gives the model the lines that pass it, and selects the row of the word the form is on. A
 * double-click, or Return or Enter on the table, goes through chooseRow(), which hands that row's
 * word to goToWord and gives the keyboard back to the parent form.
 */
#include "gui/sample_table_window.h"

#include "app/entry/entry_display.h"
#include "app/quenlith.h"
#include "gui/accessible_names.h"
#include "gui/qt_platform.h"
#include "gui/sample_table_model.h"
#include "gui/theme_colours.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace quenlith {

SampleTableWindow::SampleTableWindow(Quenlith& q, std::function<void(int)> goToWord,
                                     QWidget* parent)
    : QWidget(parent, Qt::Tool), q_(q), goToWord_(std::move(goToWord)) {
    setObjectName(QStringLiteral("SampleTableWindow"));
    setWindowTitle(QStringLiteral("Sample Table"));

    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("SampleSearch"));
    search_->setPlaceholderText(QStringLiteral("Find a gloss or IPA"));
    search_->setClearButtonEnabled(true);
    auto* searchLabel = new QLabel(QStringLiteral("&Find:"), this);
    searchLabel->setBuddy(search_);
    differs_ = new QCheckBox(QStringLiteral("&Differs from Target"), this);
    differs_->setObjectName(QStringLiteral("FilterDiffers"));
    hasCode_ = new QCheckBox(QStringLiteral("Has a &code"), this);
    hasCode_->setObjectName(QStringLiteral("FilterCode"));
    hasRemark_ = new QCheckBox(QStringLiteral("Has a &remark"), this);
    hasRemark_->setObjectName(QStringLiteral("FilterRemark"));

    model_ = new SampleTableModel(this);
    table_ = new QTableView(this);
    table_->setModel(model_);
    keepSelectionReadable(table_);
    table_->setObjectName(QStringLiteral("SampleTable"));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    // Widths set once, for a word of ordinary length, so that they stay the same from one
    // sample to the next; the user may drag them wider.
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    const QFontMetrics metrics(font());
    const int character = metrics.horizontalAdvance(QLatin1Char('n'));
    // Widths in widths of the letter n, one per column in the model's order.
    const int widths[kSampleTableColumns] = {5, 14, 12, 12, 14, 24, 10};
    for (int c = 0; c < kSampleTableColumns; ++c) {
        const int header = metrics.horizontalAdvance(
            model_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
        // For example, with n 7 pixels wide, a column of 14 gets max(98, header text width + 21).
        table_->setColumnWidth(c, std::max(widths[c] * character, header + 3 * character));
    }
    // Return and Enter on the table reach eventFilter before the view handles them.
    table_->installEventFilter(this);

    auto* filters = new QHBoxLayout;
    filters->addWidget(searchLabel);
    filters->addWidget(search_, 1);
    auto* checks = new QHBoxLayout;
    checks->addWidget(differs_);
    checks->addWidget(hasCode_);
    checks->addWidget(hasRemark_);
    checks->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addLayout(checks);
    layout->addWidget(table_, 1);
    resize(640, 480);

    connect(search_, &QLineEdit::textChanged, this, &SampleTableWindow::sync);
    for (QCheckBox* box : {differs_, hasCode_, hasRemark_})
        connect(box, &QCheckBox::toggled, this, &SampleTableWindow::sync);
    connect(table_, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { chooseRow(index.row()); });
    makeAccessible(this);
}

void SampleTableWindow::sync() {
    // While hidden nothing is rebuilt; the rows stay as they were until a sync() while the window
    // is visible.
    if (!isVisible()) return;
    SampleTableFilter filter;
    const QString search = search_->text();
    // Copies the QString's UTF-16 units as they are; size() counts those units, so the length
    // matches.
    filter.search.assign(reinterpret_cast<const char16_t*>(search.utf16()),
                         static_cast<std::size_t>(search.size()));
    filter.differsOnly = differs_->isChecked();
    filter.hasCode = hasCode_->isChecked();
    filter.hasRemark = hasRemark_->isChecked();
    // phoneticFontName_ starts empty, so the first visible sync always sets the font; after that
    // the font is rebuilt only when the target's font name changes.
    if (phoneticFontName_ != q_.form.target.fontName) {
        phoneticFontName_ = q_.form.target.fontName;
        model_->setPhoneticFont(fontFor(*phoneticFontName_, font().pointSizeF() + 2));
    }
    model_->show(sampleTableLines(q_, filter));
    // The word on show is the selected row, where the filter lets it through; a row the user
    // moved to in the table stays selected until the form goes to another word.
    const int row = model_->rowOf(q_.sample.currentIndex);
    // With the same word on the same row, the selection is left alone. For example, if the form is
    // on word 12 at row 5 and the user arrows to row 7, a search that keeps word 12 at row 5 keeps
    // row 7; one that moves it to row 3 selects row 3.
    if (row == selectedRow_ && q_.sample.currentIndex == selectedWord_) return;
    selectedRow_ = row;
    selectedWord_ = q_.sample.currentIndex;
    // Row -1: the filter hides the word the form is on, so no row is selected.
    if (row < 0) {
        table_->clearSelection();
    } else {
        table_->selectRow(row);
        table_->scrollTo(model_->index(row, 0));
    }
}

void SampleTableWindow::chooseRow(int row) {
    const int word = model_->wordAt(row);
    // A row that shows no word does nothing.
    if (word < 0) return;
    goToWord_(word);
    // The word chosen is to be worked on: the keyboard goes back to the form.
    if (QWidget* form = parentWidget()) {
        form->raise();
        form->activateWindow();
    }
}

bool SampleTableWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == table_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // A table with no current index gives row -1 here.
            chooseRow(table_->currentIndex().row());
            // Returning true consumes the key, so the view does not act on it as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace quenlith
