/*
 * Shows one analysis of the current sample in a window of its own. refresh gathers the sample's
 * words and skips the work when the title and the words match the last run. Otherwise it calls
 * analyseSample and rebuild, which refills the summary, the consonant chart, the position table
 * and the error patterns, and lists again the words behind the last chosen measure. The leave-out
 * codes field feeds both the analysis options and the saved preferences. Activating a word in
 * either tree passes its number to the goToWord callback. The print, PDF and HTML outputs are all
 * made from the same report HTML.
 */
#include "gui/analysis_window.h"
#include "gui/accessible_names.h"

#include "app/analysis/analysis_report.h"
#include "app/analysis/chart_summary.h"
#include "app/platform.h"
#include "app/quenlith.h"
#include "app/settings/preferences.h"
#include "core/file_util.h"
#include "gui/print_library.h"
#include "gui/qt_platform.h"
#include "gui/theme_colours.h"
#include "gui/window_placement.h"
#include "gui/window_zoom.h"
#include "kt/sample_document.h"
#include "phonetic/features.h"
#include "phonetic/ipa_map.h"

#include <QAbstractItemView>
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIODevice>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPalette>
#include <QPdfWriter>
#include <QSize>
#include <QString>
#include <QTableWidgetItem>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextDocument>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <QVBoxLayout>
#include <QVariant>
#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <string_view>
#include <utility>

namespace quenlith {

namespace {

// Item data role holding a word number. Only rows that stand for a word carry it, which lets
// patternActivated ignore pattern headers; those headers keep their pattern name under
// Qt::UserRole instead.
constexpr int kWordRole = Qt::UserRole + 1;

// The explicit length keeps the whole byte string, embedded NULs included, without a strlen.
QString utf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString ipa(const std::string& codes) {
    const std::u16string shown = ipaFromCodes(codes);
    return QString::fromUtf16(shown.data(), static_cast<qsizetype>(shown.size()));
}

// The IPA face is looked up through fontFor; callers pass 12 points times the window's zoom scale.
QFont ipaFont(double points) {
    return fontFor("SILDoulosIPA", points);
}

// Items are selectable but never editable. The default alignment is left and vertically centred.
QTableWidgetItem* cell(const QString& text,
                       Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(align);
    return item;
}

// A read-only table without row numbers. Its object name is what makeAccessible matches to name
// the control.
QTableWidget* table(const char* name, QWidget* parent) {
    auto* t = new QTableWidget(parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->setVisible(false);
    return t;
}

// Only the word count and these four members, compared in order, decide whether refresh runs the
// analysis again.
bool sameWords(const std::vector<AnalysisWord>& a, const std::vector<AnalysisWord>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].gloss != b[i].gloss || a[i].target != b[i].target ||
            a[i].transcription != b[i].transcription || a[i].code != b[i].code)
            return false;
    return true;
}

} // namespace

// The main window as parent with Qt::Window makes this a separate top-level window owned by the
// main window. With delete-on-close off, closing only hides it, so words, options and the chosen
// measure survive until showBeside. goToWord may be empty; patternActivated checks it.
AnalysisWindow::AnalysisWindow(Quenlith& q, QWidget* mainWindow, std::function<void(int)> goToWord)
    : QWidget(mainWindow, Qt::Window), q_(q), mainWindow_(mainWindow),
      goToWord_(std::move(goToWord)) {
    // makeAccessible keys its tables on this object name.
    setObjectName(QStringLiteral("AnalysisWindow"));
    setAttribute(Qt::WA_DeleteOnClose, false);

    heading_ = new QLabel(this);
    heading_->setObjectName(QStringLiteral("analysisHeading"));
    QFont headingFont = heading_->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.2);
    heading_->setFont(headingFont);

    summary_ = table("summary", this);
    summary_->setColumnCount(3);
    summary_->setHorizontalHeaderLabels({tr("Measure"), tr("Value"), tr("Count")});

    chart_ = table("consonantChart", this);
    chart_->horizontalHeader()->setVisible(false);
    chart_->setSelectionMode(QAbstractItemView::NoSelection);
    chart_->setFocusPolicy(Qt::NoFocus);

    // Consonants across, so that the table sits under the chart at its width.
    accuracy_ = table("positionAccuracy", this);
    // Rows 0 to 2 hold produced counts by position and rows 3 to 5 hold correct out of attempts,
    // matching the p and 3 + p rows that fillAccuracy writes.
    accuracy_->setRowCount(6);
    accuracy_->verticalHeader()->setVisible(true);
    accuracy_->setVerticalHeaderLabels({tr("Produced initial"), tr("Produced medial"),
                                        tr("Produced final"), tr("Correct initial"),
                                        tr("Correct medial"), tr("Correct final")});
    // Double-click a measure (or Enter on it) to list the words behind its count.
    summary_->setSelectionMode(QAbstractItemView::SingleSelection);
    summary_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Any cell of a row activates it. The measure key is read from column 1's Qt::UserRole, where
    // fillSummary stores it, and then the details tabs switch to index 1, the words behind a
    // measure.
    connect(summary_, &QTableWidget::itemActivated, this, [this](QTableWidgetItem* item) {
        if (!item) return;
        const QTableWidgetItem* value = summary_->item(item->row(), 1);
        if (!value) return;
        showMeasureWords(value->data(Qt::UserRole).toString().toStdString());
        details_->setCurrentIndex(1);
    });

    // The options are seeded from the preferences before the field is made, so the first analysis
    // already uses the saved codes.
    options_.leaveOutCodes = q_.preferences.analysisLeaveOutCodes;
    leaveOutCodes_ = new QLineEdit(utf8(options_.leaveOutCodes), this);
    leaveOutCodes_->setObjectName(QStringLiteral("leaveOutCodes"));
    leaveOutCodes_->setToolTip(
        tr("The code abbreviations whose words are left out of every measure, pattern and "
           "inventory, written together (UGNX: Unintelligible, Gloss uncertain, Not attempted, "
           "Excluded from analysis)"));
    leaveOutCodes_->setMaxLength(40);
    // editingFinished fires on Enter or when the field loses focus, not on each keystroke, so the
    // analysis reruns only then.
    connect(leaveOutCodes_, &QLineEdit::editingFinished, this,
            &AnalysisWindow::leaveOutCodesEdited);
    auto* leaveOutLabel = new QLabel(tr("&Leave out words coded:"), this);
    leaveOutLabel->setBuddy(leaveOutCodes_);

    ruleSet_ = new QLabel(this);
    ruleSet_->setObjectName(QStringLiteral("ruleSet"));
    ruleSet_->setWordWrap(true);

    measureHeading_ = new QLabel(tr("Double-click a measure to list the words behind it"), this);
    measureHeading_->setObjectName(QStringLiteral("measureHeading"));
    measureHeading_->setWordWrap(true); // a long measure's name must not widen the window
    measureWords_ = new QTreeWidget(this);
    measureWords_->setObjectName(QStringLiteral("measureWords"));
    measureWords_->setRootIsDecorated(false);
    measureWords_->setColumnCount(4);
    measureWords_->setHeaderLabels(
        {tr("Word"), tr("Gloss"), tr("Count or reason"), tr("Alignment")});
    // Measure rows carry kWordRole too, so they share the pattern tree's handler.
    connect(measureWords_, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { patternActivated(item); });

    patterns_ = new QTreeWidget(this);
    patterns_->setObjectName(QStringLiteral("patterns"));
    patterns_->setColumnCount(4);
    patterns_->setHeaderLabels({tr("Error pattern"), tr("Opportunities"), tr("Occurrences"),
                                tr("Target \u2192 production")});
    // Activation is a double click (or Enter on the keyboard).
    connect(patterns_, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { patternActivated(item); });

    auto* chartLabel = new QLabel(tr("Consonants produced (voiceless left, voiced right; darker "
                                     "cells were produced more often)"),
                                  this);
    auto* patternsLabel =
        new QLabel(tr("Error patterns (double-click a word to show it in the main window)"), this);
    auto* accuracyLabel = new QLabel(tr("Consonants by word position: how often produced, and "
                                        "target consonants correct out of attempts"),
                                     this);

    auto* print = new QPushButton(tr("&Print..."), this);
    print->setObjectName(QStringLiteral("printAnalysis"));
    auto* pdf = new QPushButton(tr("Save as P&DF..."), this);
    pdf->setObjectName(QStringLiteral("savePdf"));
    auto* html = new QPushButton(tr("Save as &HTML..."), this);
    html->setObjectName(QStringLiteral("saveHtml"));
    auto* close = new QPushButton(tr("&Close"), this);
    close->setObjectName(QStringLiteral("closeAnalysis"));
    connect(print, &QPushButton::clicked, this, &AnalysisWindow::printReport);
    connect(pdf, &QPushButton::clicked, this, &AnalysisWindow::saveAsPdf);
    connect(html, &QPushButton::clicked, this, &AnalysisWindow::saveAsHtml);
    // close only hides the window, since it is not deleted on close.
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto* top = new QHBoxLayout;
    auto* summaryColumn = new QVBoxLayout;
    auto* leaveOutRow = new QHBoxLayout;
    leaveOutRow->addWidget(leaveOutLabel);
    leaveOutRow->addWidget(leaveOutCodes_);
    summaryColumn->addLayout(leaveOutRow);
    summaryColumn->addWidget(summary_, 1);
    summaryColumn->addWidget(ruleSet_);
    top->addLayout(summaryColumn);
    // The error patterns and the words behind a measure share the space beside the summary.
    details_ = new QTabWidget(this);
    details_->setObjectName(QStringLiteral("details"));
    auto* patternsPage = new QWidget(details_);
    auto* patternsColumn = new QVBoxLayout(patternsPage);
    patternsColumn->addWidget(patternsLabel);
    patternsColumn->addWidget(patterns_);
    auto* measurePage = new QWidget(details_);
    auto* measureColumn = new QVBoxLayout(measurePage);
    measureColumn->addWidget(measureHeading_);
    measureColumn->addWidget(measureWords_);
    details_->addTab(patternsPage, tr("Error pa&tterns"));
    details_->addTab(measurePage, tr("&Words behind a measure"));
    top->addWidget(details_, 1);
    auto* grid = new QVBoxLayout;
    // Stretch factors share the height: 2 for the summary and details row, 3 for the chart. The
    // position table has none, and fillAccuracy fixes its height.
    grid->addLayout(top, 2);
    grid->addWidget(chartLabel);
    grid->addWidget(chart_, 3);
    grid->addWidget(accuracyLabel);
    grid->addWidget(accuracy_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {print, pdf, html, close})
        buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading_);
    layout->addLayout(grid, 1);
    layout->addLayout(buttons);
    // Initial size only; showBeside decides the position.
    resize(1260, 980);
    // Runs last, once every named child exists, because makeAccessible finds controls by object
    // name. This window is not in kClosedByEscape, so keyPressEvent handles Escape itself.
    makeAccessible(this);
}

void AnalysisWindow::keyPressEvent(QKeyEvent* event) {
    // Escape with no modifier closes (hides) the window; any other key goes to QWidget.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void AnalysisWindow::showBeside() {
    // Refreshed before it is shown, so the window never shows out-of-date figures.
    refresh();
    // Beside the main window, so that its buttons stay in reach; whole on the screen. Placed
    // once shown, when its frame is known.
    const bool place = !isVisible() && mainWindow_;
    // place is worked out before show(): only a window that was hidden is placed, so an open
    // window stays where the user put it.
    show();
    if (place) placeBesideMovingMainWindow(this, mainWindow_);
    raise();
    activateWindow();
}

void AnalysisWindow::refresh() {
    std::vector<AnalysisWord> words = analysisWordsOf(q_.sample, q_.tables.codeTable);
    // An empty sample title is shown as "untitled sample", and that text also decides the report's
    // file name.
    const std::string title =
        q_.sample.sampleTitle.empty() ? "untitled sample" : q_.sample.sampleTitle;
    // The words are always gathered, but the analysis runs only on the first call or when the
    // title or the words have changed.
    if (analysed_ && title == title_ && sameWords(words, words_)) return;
    words_ = std::move(words);
    title_ = title;
    analysis_ = analyseSample(words_, options_);
    analysed_ = true;
    rebuild();
}

// Cleans the typed codes. Characters up to 0x20, commas and repeats are dropped, the order of
// first use is kept, and case counts. For example, "u, g x u" becomes "ugx". setText does not emit
// editingFinished, so resetting the field does not loop.
void AnalysisWindow::setLeaveOutCodes(const std::string& codes) {
    std::string kept;
    for (const char c : codes) // blanks and commas may separate the codes as typed
        if (static_cast<unsigned char>(c) > 0x20 && c != ',' && kept.find(c) == std::string::npos)
            kept += c;
    if (leaveOutCodes_->text() != utf8(kept)) leaveOutCodes_->setText(utf8(kept));
    // An unchanged set saves nothing and leaves the analysis alone.
    if (kept == options_.leaveOutCodes) return;
    options_.leaveOutCodes = kept;
    // Remembered for the next time, beside the settings file.
    q_.preferences.analysisLeaveOutCodes = kept;
    savePreferences(q_);
    // Before the first refresh there is no analysis to redo; refresh will use the new options.
    if (!analysed_) return;
    analysis_ = analyseSample(words_, options_);
    rebuild();
}

void AnalysisWindow::leaveOutCodesEdited() {
    setLeaveOutCodes(leaveOutCodes_->text().toStdString());
}

void AnalysisWindow::showMeasureWords(const std::string& key) {
    // Remembered so that rebuild can list the same measure again after a new analysis.
    shownMeasure_ = key;
    measureWords_->clear();
    QString label;
    // The label is that of the summary row with this key, the last match if there are several, and
    // is empty if none matches.
    for (const SummaryRow& row : summaryRows(analysis_))
        if (row.key == key) label = utf8(row.label);
    const auto rows = measureWords(analysis_, key);
    measureHeading_->setText(rows.empty() ? tr("%1: no words to list").arg(label)
                                          : tr("%1: the words behind the count "
                                               "(double-click one to show it)")
                                                .arg(label));
    for (const MeasureWord& w : rows) {
        auto* item = new QTreeWidgetItem(measureWords_);
        item->setText(0, QString::number(w.number));
        item->setText(1, utf8(w.gloss));
        item->setText(2, utf8(w.counts));
        item->setText(3, utf8(w.alignment));
        item->setFont(3, ipaFont(12 * zoomScaleOf(this)));
        item->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
        // The word number lets a double click on this row go to the word.
        item->setData(0, kWordRole, w.number);
    }
    for (int c = 0; c < 4; ++c)
        measureWords_->resizeColumnToContents(c);
}

// The title, the tables and the patterns are refilled first. The rule list goes into the rule set
// label's tooltip as one line per rule, "topic: rule [source]", with the brackets left out when
// the source is empty; trimming removes the final newline. A measure on show is listed again,
// since new leave-out codes change its words.
void AnalysisWindow::rebuild() {
    setWindowTitle(tr("Sample Analysis - %1").arg(utf8(title_)));
    heading_->setText(tr("Analysis of %1").arg(utf8(title_)));
    fillSummary();
    fillChart();
    fillAccuracy();
    fillPatterns();
    QString rules;
    for (const AnalysisRule& rule : analysisRules(analysis_))
        rules += utf8(rule.topic + ": " + rule.rule +
                      (rule.source.empty() ? std::string() : " [" + rule.source + "]")) +
                 QStringLiteral("\n");
    ruleSet_->setText(tr("Rule set: %1").arg(utf8(kRuleSetName)));
    ruleSet_->setToolTip(rules.trimmed());
    if (!shownMeasure_.empty())
        showMeasureWords(shownMeasure_);
    else
        measureWords_->clear();
}

// Each row's measure key rides on its value cell under Qt::UserRole, for the itemActivated
// handler.
void AnalysisWindow::fillSummary() {
    const auto rows = summaryRows(analysis_);
    summary_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const SummaryRow& row = rows[static_cast<std::size_t>(r)];
        summary_->setItem(r, 0, cell(utf8(row.label)));
        auto* value = cell(utf8(row.value), Qt::AlignRight | Qt::AlignVCenter);
        value->setData(Qt::UserRole, utf8(row.key));
        summary_->setItem(r, 1, value);
        summary_->setItem(r, 2, cell(utf8(row.counts), Qt::AlignRight | Qt::AlignVCenter));
    }
    summary_->resizeColumnsToContents();
    summary_->resizeRowsToContents();
    // Room for the vertical scroll bar, so that the counts are never cut off.
    int width = 4 + summary_->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < summary_->columnCount(); ++c)
        width += summary_->columnWidth(c);
    summary_->setFixedWidth(width);
}

void AnalysisWindow::changeEvent(QEvent* event) {
    // The base handler runs first so the new palette or font is in place. The chart is refilled
    // only once it has rows, and the rebuild happens only after an analysis exists.
    QWidget::changeEvent(event);
    // The chart's shades are the palette's: a new palette shades it anew.
    if (event->type() == QEvent::PaletteChange && chart_ && chart_->rowCount() > 0) fillChart();
    // The tables' widths follow their text: a zoom lays them out again.
    if (event->type() == QEvent::FontChange && analysed_) rebuild();
}

// Row 0 holds the place names, each spanning two columns, and column 0 holds the manners. Place p
// owns columns 1 + 2p (v = 0, voiceless) and 2 + 2p (v = 1, voiced), so 3 places give 7 columns.
// Spans are cleared separately, before clear() removes the items and headers.
void AnalysisWindow::fillChart() {
    const ConsonantChart chart = consonantChart(analysis_);
    const int columns = 1 + 2 * static_cast<int>(chart.places.size());
    chart_->clearSpans();
    chart_->clear();
    chart_->setRowCount(1 + static_cast<int>(chart.manners.size()));
    chart_->setColumnCount(columns);
    QFont bold = font();
    bold.setBold(true);
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    small.setBold(true);
    for (std::size_t p = 0; p < chart.places.size(); ++p) {
        const int column = 1 + 2 * static_cast<int>(p);
        auto* head = cell(utf8(std::string(placeName(chart.places[p]))), Qt::AlignCenter);
        head->setFont(small);
        chart_->setItem(0, column, head);
        chart_->setSpan(0, column, 1, 2);
    }
    for (std::size_t m = 0; m < chart.manners.size(); ++m) {
        const int row = 1 + static_cast<int>(m);
        auto* head = cell(utf8(std::string(mannerName(chart.manners[m]))));
        head->setFont(bold);
        chart_->setItem(row, 0, head);
        for (std::size_t p = 0; p < chart.places.size(); ++p)
            for (int v = 0; v < 2; ++v) {
                const ChartSlot& slot = chart.slots[m][p][static_cast<std::size_t>(v)];
                QString text;
                for (const std::string& s : slot.symbols)
                    text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + utf8(s);
                if (slot.produced > 0)
                    text += QStringLiteral("\n") + QString::number(slot.produced);
                auto* item = cell(text, Qt::AlignCenter);
                item->setFont(ipaFont(12 * zoomScaleOf(this)));
                // Shaded by how often the sound was produced, in the palette's colours;
                // sounds never produced are written quieter, still readable.
                const double strength =
                    slot.produced > 0 && chart.maxProduced > 0
                        ? 0.25 + 0.75 * slot.produced / chart.maxProduced
                        : 0.0;
                const QColor fill = chartFill(chart_->palette(), strength);
                item->setBackground(fill);
                item->setForeground(slot.produced > 0
                                        ? readableOn(chart_->palette().color(QPalette::Text), fill)
                                        : readableOn(quietText(chart_->palette(), QPalette::Base),
                                                     fill));
                // The raw count is kept on the item under Qt::UserRole.
                item->setData(Qt::UserRole, slot.produced);
                chart_->setItem(row, 1 + 2 * static_cast<int>(p) + v, item);
            }
    }
    chart_->resizeColumnsToContents();
    const QFontMetrics metrics(small);
    for (std::size_t p = 0; p < chart.places.size(); ++p) {
        // Each place's name fits over its two columns.
        const int half =
            (metrics.horizontalAdvance(utf8(std::string(placeName(chart.places[p])))) + 13) / 2;
        for (int c = 1 + 2 * static_cast<int>(p); c < 3 + 2 * static_cast<int>(p); ++c)
            chart_->setColumnWidth(c, std::max({chart_->columnWidth(c), qRound(38 * zoomScaleOf(this)), half}));
    }
    chart_->resizeRowsToContents();
    // A screen reader gets the chart as a text summary, since it cannot read the shading.
    chart_->setAccessibleDescription(QString::fromStdString(consonantChartSummary(chart)));
}

void AnalysisWindow::fillAccuracy() {
    // One column per consonant, with its symbol in IPA as the column header.
    accuracy_->setColumnCount(static_cast<int>(analysis_.consonants.size()));
    for (int c = 0; c < static_cast<int>(analysis_.consonants.size()); ++c) {
        const ConsonantRow& row = analysis_.consonants[static_cast<std::size_t>(c)];
        auto* symbol = cell(utf8(consonantSymbol(row)), Qt::AlignCenter);
        symbol->setFont(ipaFont(12 * zoomScaleOf(this)));
        accuracy_->setHorizontalHeaderItem(c, symbol);
        // Row p holds the count produced in that position and row 3 + p the accuracy text,
        // matching the six row labels set in the constructor.
        for (int p = 0; p < kPositionCount; ++p) {
            accuracy_->setItem(
                p, c,
                cell(QString::number(row.produced[static_cast<std::size_t>(p)]), Qt::AlignCenter));
            accuracy_->setItem(
                3 + p, c,
                cell(utf8(accuracyCell(row, static_cast<WordPosition>(p))), Qt::AlignCenter));
        }
    }
    accuracy_->resizeColumnsToContents();
    accuracy_->resizeRowsToContents();
    // The height is fixed to the header, two frame widths and every row, plus room for a
    // horizontal scroll bar, so all rows stay visible when the consonants overflow the width.
    int height = accuracy_->horizontalHeader()->sizeHint().height() + 2 * accuracy_->frameWidth();
    for (int r = 0; r < accuracy_->rowCount(); ++r)
        height += accuracy_->rowHeight(r);
    accuracy_->setFixedHeight(height + accuracy_->horizontalScrollBar()->sizeHint().height());
}

void AnalysisWindow::fillPatterns() {
    patterns_->clear();
    // One top-level item per error pattern, with a child for each word number in p.words.
    for (const ProcessResult& p : analysis_.processes) {
        auto* item = new QTreeWidgetItem(patterns_);
        item->setText(0, utf8(patternLabel(p.name)));
        item->setText(1, QString::number(p.opportunities));
        item->setText(2, QString::number(p.occurrences));
        item->setTextAlignment(1, Qt::AlignRight);
        item->setTextAlignment(2, Qt::AlignRight);
        item->setData(0, Qt::UserRole, utf8(p.name));
        for (const int number : p.words) {
            const auto w =
                std::find_if(analysis_.words.begin(), analysis_.words.end(),
                             [number](const WordAnalysis& a) { return a.number == number; });
            auto* child = new QTreeWidgetItem(item);
            // The gloss is looked up by number in the analysis and is empty if the number is not
            // there.
            const std::string gloss = w != analysis_.words.end() ? w->gloss : std::string();
            child->setText(0, tr("word %1: %2").arg(number).arg(fromBytes(gloss)));
            // The target and transcription come from words_, taking the word number as a 1-based
            // position in that list.
            const auto& word = words_[static_cast<std::size_t>(number - 1)];
            child->setText(3,
                           ipa(word.target) + QStringLiteral(" \u2192 ") + ipa(word.transcription));
            child->setFont(3, ipaFont(12 * zoomScaleOf(this)));
            child->setData(0, kWordRole, number);
        }
        // Only patterns that occurred open expanded.
        item->setExpanded(p.occurrences > 0);
    }
    for (int c = 0; c < 4; ++c)
        patterns_->resizeColumnToContents(c);
}

void AnalysisWindow::patternActivated(QTreeWidgetItem* item) {
    if (!item) return;
    // Pattern headers carry no kWordRole, so their QVariant is invalid and nothing happens.
    const QVariant number = item->data(0, kWordRole);
    if (!number.isValid()) return;
    if (goToWord_) goToWord_(number.toInt());
}

std::string AnalysisWindow::reportHtml() const {
    return analysisHtml(analysis_, title_);
}

// The dialog opens in the sample's folder, with the title's last extension cut off, then "
// analysis" and the extension. For example, "Sample1.kt" becomes "Sample1 analysis.pdf", and a
// title with no dot is used whole. An empty result means the user cancelled.
std::string AnalysisWindow::saveTarget(const char* title, const char* filter,
                                       const char* extension) {
    FileDialogRequest request;
    request.title = title;
    request.filter = filter;
    request.initialFolder = folderPart(q_.sample.samplePath);
    std::string name = title_;
    if (const auto dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
    request.fileName = name + " analysis" + extension;
    return q_.platform.fileDialogs->saveFile(request);
}

void AnalysisWindow::reportWriteError(const std::string& path, const std::string& reason) {
    showMessage(
        q_, Message("The analysis could not be saved as %1\r%2").arg(Path(path)).argUtf8(reason),
        MessageButtons::Ok, MessageIcon::Warning);
}

void AnalysisWindow::saveAsHtml() {
    const std::string path =
        saveTarget("Save Analysis as HTML", "HTML Files (*.html)|*.html", ".html");
    if (path.empty()) return;
    std::string reason;
    // The HTML is written atomically, and a failure is reported with the path and its reason.
    if (!writeFileAtomically(path, reportHtml(), &reason)) reportWriteError(path, reason);
}

void AnalysisWindow::saveAsPdf() {
    const std::string path = saveTarget("Save Analysis as PDF", "PDF Files (*.pdf)|*.pdf", ".pdf");
    if (path.empty()) return;
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        writer.setTitle(tr("Analysis of %1").arg(utf8(title_)));
        QTextDocument document;
        document.setHtml(utf8(reportHtml()));
        document.print(&writer);
    }
    std::string reason;
    // The rendered bytes are written atomically in one go, and a failure is reported like the
    // HTML's.
    if (!writeFileAtomically(
            path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
            &reason))
        reportWriteError(path, reason);
}

void AnalysisWindow::printReport() {
    std::string error;
    // The print library is obtained on demand. When it is null, error says why and printing is
    // given up.
    const PrintLibrary* library = printLibrary(&error);
    if (!library) {
        showMessage(q_, Message("The analysis could not be printed.\r%1").argUtf8(error),
                    MessageButtons::Ok, MessageIcon::Warning);
        return;
    }
    std::string file, reason;
    // A failed print is reported through the same save-failure message, using the file and reason
    // that printDocument filled in.
    if (!library->printDocument(this, tr("Print Analysis"), utf8(reportHtml()), &file, &reason))
        reportWriteError(file, reason);
}

} // namespace quenlith
