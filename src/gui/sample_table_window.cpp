#include "gui/sample_table_window.h"

#include "app/entry/entry_display.h"
#include "app/quenlith.h"
#include "gui/accessible_names.h"
#include "gui/qt_platform.h"
#include "gui/theme_colours.h"
#include "phonetic/ipa_map.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace quenlith {

namespace {

enum Column { Number, Gloss, Target, Transcription, Code, Remark, Marks, Columns };

QString ipa(const std::string& codes) {
    const std::u16string text = ipaFromCodes(codes);
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

QString marksOf(const SampleTableRow& row) {
    QStringList marks;
    if (row.deleted) marks << QStringLiteral("deleted");
    if (row.differs) marks << QStringLiteral("differs");
    if (row.clip) marks << QStringLiteral("clip");
    if (row.segment) marks << QStringLiteral("segment");
    if (row.draft) marks << QStringLiteral("draft");
    return marks.join(QStringLiteral(", "));
}

} // namespace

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

    table_ = new QTableWidget(0, Columns, this);
    keepSelectionReadable(table_);
    table_->setObjectName(QStringLiteral("SampleTable"));
    table_->setHorizontalHeaderLabels({QStringLiteral("No."), QStringLiteral("Gloss"),
                                       QStringLiteral("Target"), QStringLiteral("Transcription"),
                                       QStringLiteral("Code"), QStringLiteral("Remark"),
                                       QStringLiteral("Marks")});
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
    const int widths[Columns] = {5, 14, 12, 12, 14, 24, 10};
    for (int c = 0; c < Columns; ++c) {
        const int header = metrics.horizontalAdvance(table_->horizontalHeaderItem(c)->text());
        table_->setColumnWidth(c, std::max(widths[c] * character, header + 3 * character));
    }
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
    connect(table_, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { chooseRow(row); });
    makeAccessible(this);
}

void SampleTableWindow::sync() {
    if (!isVisible()) return;
    SampleTableFilter filter;
    const QString search = search_->text();
    filter.search.assign(reinterpret_cast<const char16_t*>(search.utf16()),
                         static_cast<std::size_t>(search.size()));
    filter.differsOnly = differs_->isChecked();
    filter.hasCode = hasCode_->isChecked();
    filter.hasRemark = hasRemark_->isChecked();
    const std::string samplePath = q_.sample.samplePath;
    const auto rows = sampleTableRows(q_.sample, filter, [&](int index) {
        const auto& entry = q_.sample.entries[static_cast<std::size_t>(index)];
        return wordHasClip(samplePath, entry.gloss);
    });

    std::vector<QStringList> texts;
    std::vector<int> indices;
    texts.reserve(rows.size());
    for (const SampleTableRow& row : rows) {
        const WordEntry& entry = q_.sample.entries[static_cast<std::size_t>(row.index)];
        texts.push_back({QString::number(row.index + 1), fromBytes(entry.gloss), ipa(entry.target),
                         ipa(entry.transcription), fromBytes(entry.code), fromBytes(entry.remark),
                         marksOf(row)});
        indices.push_back(row.index);
    }
    if (texts != shown_) {
        const QFont phonetic = fontFor(q_.form.Target.fontName, font().pointSizeF() + 2);
        table_->setRowCount(static_cast<int>(texts.size()));
        for (int r = 0; r < static_cast<int>(texts.size()); ++r) {
            for (int c = 0; c < Columns; ++c) {
                auto* item = new QTableWidgetItem(texts[static_cast<std::size_t>(r)][c]);
                if (c == Target || c == Transcription) item->setFont(phonetic);
                if (c == Number) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                table_->setItem(r, c, item);
            }
        }
        shown_ = std::move(texts);
        indices_ = std::move(indices);
        current_ = -1;
    }
    // The word on show is the selected row, where the filter lets it through.
    if (current_ != q_.sample.currentIndex) {
        current_ = q_.sample.currentIndex;
        const auto at = std::find(indices_.begin(), indices_.end(), current_);
        if (at == indices_.end()) {
            table_->clearSelection();
        } else {
            const int row = static_cast<int>(at - indices_.begin());
            table_->selectRow(row);
            table_->scrollToItem(table_->item(row, 0));
        }
    }
}

void SampleTableWindow::chooseRow(int row) {
    if (row < 0 || row >= static_cast<int>(indices_.size())) return;
    goToWord_(indices_[static_cast<std::size_t>(row)]);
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
            chooseRow(table_->currentRow());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace quenlith
