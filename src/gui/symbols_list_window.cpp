/*
 * Builds a tool window, owned by the main window, that shows the symbols key as a read-only table
 * with one row per entry: the key typed, the symbol drawn in a phonetic font, and the symbol's
 * name. Rows follow the order of symbolsKeyList(). Each symbol is made into text by ipaFromCodes,
 * and a diacritic entry's codes go through diacriticSample first. showBeside() places the window
 * next to the main window only when it was hidden, so a window already open stays where the user
 * put it.
 */
#include "gui/symbols_list_window.h"

#include "gui/accessible_names.h"
#include "gui/qt_platform.h"
#include "gui/window_placement.h"
#include "phonetic/ipa_map.h"
#include "phonetic/symbol_names.h"
#include "phonetic/symbols_key_chart.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace quenlith {

SymbolsListWindow::SymbolsListWindow(QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Tool), mainWindow_(mainWindow) {
    setObjectName(QStringLiteral("SymbolsList"));
    setWindowTitle(QStringLiteral("Symbols List"));

    auto* note = new QLabel(
        QStringLiteral("Type the key in Target or Transcription to enter the symbol. Symbols "
                       "not listed are entered as lower case letters."),
        this);
    note->setWordWrap(true);

    const auto entries = symbolsKeyList();
    // The table has one row per entry and three columns, and the loop below fills rows by index,
    // so the row count must equal entries.size().
    table_ = new QTableWidget(static_cast<int>(entries.size()), 3, this);
    table_->setObjectName(QStringLiteral("SymbolsListTable"));
    table_->setAccessibleName(QStringLiteral("Symbols"));
    table_->setHorizontalHeaderLabels(
        {QStringLiteral("Key"), QStringLiteral("Symbol"), QStringLiteral("Name")});
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    // The font is three points larger than the widget's own, so symbols stand out from the key and
    // name columns.
    const QFont phonetic = fontFor("SILDoulosIPA", font().pointSizeF() + 3);
    for (int row = 0; row < static_cast<int>(entries.size()); ++row) {
        const SymbolsListEntry& entry = entries[static_cast<std::size_t>(row)];
        // A diacritic entry's codes pass through diacriticSample before conversion, and every
        // other entry's codes are converted as they are.
        const std::u16string symbol =
            ipaFromCodes(entry.diacritic ? diacriticSample(entry.codes) : entry.codes);
        auto* key = new QTableWidgetItem(QString::fromStdString(entry.key));
        auto* shown = new QTableWidgetItem(
            QString::fromUtf16(symbol.data(), static_cast<qsizetype>(symbol.size())));
        shown->setFont(phonetic);
        table_->setItem(row, 0, key);
        table_->setItem(row, 1, shown);
        table_->setItem(row, 2, new QTableWidgetItem(QString::fromStdString(entry.name)));
    }
    table_->resizeColumnsToContents();
    // The first cell is made current, so the keyboard has a cell to start from when the table
    // takes the focus.
    table_->setCurrentCell(0, 0);

    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("closeSymbolsList"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addWidget(table_, 1);
    layout->addLayout(buttons);
    resize(460, 560);
    makeAccessible(this);
}

void SymbolsListWindow::showBeside() {
    // This is read before show(), which makes the window visible. Only a window that was hidden
    // gets placed, so one that is already open is raised and focused but not moved.
    const bool place = !isVisible();
    show();
    if (place && mainWindow_) placeBesideMainWindow(this, mainWindow_);
    raise();
    activateWindow();
    table_->setFocus(Qt::OtherFocusReason);
}

} // namespace quenlith
