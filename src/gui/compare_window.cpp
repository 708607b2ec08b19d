/*
 * Shows how the sample on show agrees with a second transcriber's sample and builds a consensus
 * from the words they disagree on. compareWith snapshots the first sample's path and words,
 * computes the agreement, and seeds one decision per disagreeing word, taking the first
 * transcription by default. It then fills the figures table, the disagreements table and the
 * not-compared list. Selecting a row drives showDecision, the take buttons and the Third field
 * drive decide, and every decision lands in decisions_ keyed by word number. saveConsensus writes
 * those choices only while the sample on show still matches the snapshot, so compareWith must have
 * run before a decision or a save.
 */
#include "gui/compare_window.h"

#include "app/analysis/agreement_report.h"
#include "app/dictionary/load_dictionary.h"
#include "app/quenlith.h"
#include "core/cp1252.h"
#include "core/file_util.h"
#include "gui/accessible_names.h"
#include "gui/qt_platform.h"
#include "phonetic/ipa_map.h"
#include "phonetic/keyboard.h"

#include <QAbstractTextDocumentLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTextDocument>
#include <QVBoxLayout>

namespace quenlith {

namespace {

// The Word column item carries the word number under kWordRole; wordAt and fillDisagreements read
// it back to find the row's word.
constexpr int kWordRole = Qt::UserRole + 1;
// The First and Second items carry marked HTML under kHtmlRole. MarkedIpaDelegate paints that HTML
// in place of the item's plain text.
constexpr int kHtmlRole = Qt::UserRole + 2;

// The order must match the header labels given to words_ in the constructor. kColumnCount sizes
// that table.
enum Column {
    kWordColumn,
    kGlossColumn,
    kFirstColumn,
    kSecondColumn,
    kPlacesColumn,
    kConsensusColumn,
    kColumnCount
};

// The length is passed explicitly, so the conversion does not depend on a terminating null in the
// bytes.
QString utf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Turns transcription codes into the IPA characters shown, by way of ipaFromCodes' UTF-16 result.
QString ipa(const std::string& codes) {
    const std::u16string shown = ipaFromCodes(codes);
    return QString::fromUtf16(shown.data(), static_cast<qsizetype>(shown.size()));
}

// The flags leave out Qt::ItemIsEditable, so a cell cannot be edited even if edit triggers change.
QTableWidgetItem* cell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

// Draws a cell's rich text: the IPA of a transcription with the places that differ marked.
class MarkedIpaDelegate final : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Items without HTML paint the default way. Otherwise the style draws the background and
    // selection first, and the HTML document is drawn on top, inset 3 pixels and centred
    // vertically.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QString html = index.data(kHtmlRole).toString();
        if (html.isEmpty()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // Qt's rich text has no <mark>: the same yellow as the HTML report.
        html.replace(QStringLiteral("<mark>"),
                     QStringLiteral("<span style=\"background-color:#ffd966; color:#000000\">"))
            .replace(QStringLiteral("</mark>"), QStringLiteral("</span>"));
        QStyleOptionViewItem plain = option;
        initStyleOption(&plain, index);
        // Without this, the style would also draw the plain IPA text underneath the HTML.
        plain.text.clear();
        plain.widget->style()->drawControl(QStyle::CE_ItemViewItem, &plain, painter, plain.widget);
        QTextDocument doc;
        doc.setDefaultFont(option.font);
        doc.setHtml(html);
        painter->save();
        // Centring example: a 30-pixel row and a 20-pixel document give an offset of (30 - 20) / 2
        // = 5 pixels from the top.
        painter->translate(option.rect.left() + 3,
                           option.rect.top() + (option.rect.height() - doc.size().height()) / 2);
        doc.drawContents(painter);
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QString html = index.data(kHtmlRole).toString();
        if (html.isEmpty()) return QStyledItemDelegate::sizeHint(option, index);
        QTextDocument doc;
        doc.setDefaultFont(option.font);
        doc.setHtml(html);
        // The 8 extra pixels cover the 3-pixel inset in paint plus a right margin, so the marked
        // text is not clipped.
        return QSize(static_cast<int>(doc.idealWidth()) + 8, static_cast<int>(doc.size().height()));
    }
};

} // namespace

CompareWindow::CompareWindow(Quenlith& q, QWidget* mainWindow, std::function<void(int)> goToWord)
    : QWidget(mainWindow, Qt::Window), q_(q), mainWindow_(mainWindow),
      goToWord_(std::move(goToWord)) {
    setObjectName(QStringLiteral("CompareWindow"));
    // Closing only hides the window. The instance keeps its state and is reused by the next
    // comparison.
    setAttribute(Qt::WA_DeleteOnClose, false);

    heading_ = new QLabel(this);
    heading_->setObjectName(QStringLiteral("compareHeading"));
    heading_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    figures_ = new QTableWidget(0, 4, this);
    figures_->setObjectName(QStringLiteral("agreementFigures"));
    figures_->setHorizontalHeaderLabels(
        {tr("Figure"), tr("Percent"), tr("Agreeing"), tr("Compared")});
    figures_->verticalHeader()->setVisible(false);
    figures_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    figures_->setSelectionMode(QAbstractItemView::NoSelection);
    figures_->setFocusPolicy(Qt::NoFocus);

    words_ = new QTableWidget(0, kColumnCount, this);
    words_->setObjectName(QStringLiteral("disagreements"));
    words_->setHorizontalHeaderLabels({tr("Word"), tr("Gloss"), tr("First"), tr("Second"),
                                       tr("Places that differ"), tr("Consensus")});
    words_->verticalHeader()->setVisible(false);
    words_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    words_->setSelectionBehavior(QAbstractItemView::SelectRows);
    words_->setSelectionMode(QAbstractItemView::SingleSelection);
    words_->horizontalHeader()->setStretchLastSection(true);
    // A single delegate serves both IPA columns. It is parented to words_, so it lives as long as
    // the table.
    auto* marked = new MarkedIpaDelegate(words_);
    words_->setItemDelegateForColumn(kFirstColumn, marked);
    words_->setItemDelegateForColumn(kSecondColumn, marked);
    const QFont ipaFont = fontFor("SILDoulosIPA", 13);
    words_->setFont(ipaFont);
    // Activation is a double click (or Enter on the keyboard).
    connect(words_, &QTableWidget::itemActivated, this, [this](QTableWidgetItem* item) {
        // wordAt returns null for a row without a word, and the callback then receives nothing.
        if (const ComparedWord* w = wordAt(item->row())) goToWord_(w->number);
    });
    // currentCellChanged passes the new row first; the lambda takes only that row. Each change of
    // row resets the decide controls to that word's decision.
    connect(words_, &QTableWidget::currentCellChanged, this,
            [this](int row) { showDecision(row); });

    notCompared_ = new QListWidget(this);
    notCompared_->setObjectName(QStringLiteral("notCompared"));
    notCompared_->setMaximumHeight(90);

    takeFirst_ = new QPushButton(tr("Take &First"), this);
    takeFirst_->setObjectName(QStringLiteral("takeFirst"));
    takeSecond_ = new QPushButton(tr("Take &Second"), this);
    takeSecond_->setObjectName(QStringLiteral("takeSecond"));
    auto* thirdLabel = new QLabel(tr("&Third:"), this);
    third_ = new QLineEdit(this);
    third_->setObjectName(QStringLiteral("thirdTranscription"));
    third_->setFont(ipaFont);
    thirdLabel->setBuddy(third_);
    takeThird_ = new QPushButton(tr("&Use Third"), this);
    takeThird_->setObjectName(QStringLiteral("takeThird"));
    save_ = new QPushButton(tr("Save Consensus &As..."), this);
    save_->setObjectName(QStringLiteral("saveConsensus"));
    auto* close = new QPushButton(tr("&Close"), this);
    close->setObjectName(QStringLiteral("closeCompare"));
    connect(takeFirst_, &QPushButton::clicked, this, [this] { decide(Source::First); });
    connect(takeSecond_, &QPushButton::clicked, this, [this] { decide(Source::Second); });
    connect(takeThird_, &QPushButton::clicked, this, [this] { decide(Source::Typed); });
    // Enter in the Third field does the same as the Use Third button.
    connect(third_, &QLineEdit::returnPressed, this, [this] { decide(Source::Typed); });
    // textEdited fires only for user edits and not for setText. thirdEdited and showDecision can
    // therefore rewrite the field without re-entering this handler.
    connect(third_, &QLineEdit::textEdited, this, &CompareWindow::thirdEdited);
    connect(save_, &QPushButton::clicked, this, &CompareWindow::saveConsensus);
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto* decideRow = new QHBoxLayout;
    decideRow->addWidget(takeFirst_);
    decideRow->addWidget(takeSecond_);
    decideRow->addWidget(thirdLabel);
    decideRow->addWidget(third_, 1);
    decideRow->addWidget(takeThird_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save_);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading_);
    layout->addWidget(figures_);
    layout->addWidget(new QLabel(tr("Words the transcribers disagree on, the places that differ "
                                    "marked (double-click a word to show it in the main window)"),
                                 this));
    layout->addWidget(words_, 1);
    layout->addLayout(decideRow);
    layout->addWidget(new QLabel(tr("Words not compared"), this));
    layout->addWidget(notCompared_);
    layout->addLayout(buttons);
    resize(900, 640);
    makeAccessible(this);
}

// Only a bare Escape closes the window; Shift+Escape and other keys go to QWidget's handling.
void CompareWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Returns false when the user chose no second sample. In that case the window and its last
// comparison stay as they were.
bool CompareWindow::chooseAndCompare() {
    const auto second = chooseSecondTranscription(q_);
    if (!second) return false;
    compareWith(*second);
    // Size and position are set only when the window is hidden, so a window the user has placed
    // stays where it is on later comparisons.
    if (!isVisible() && mainWindow_ && mainWindow_->screen()) {
        const QRect screen = mainWindow_->screen()->availableGeometry();
        // On an 800x600 available area the default 900x640 shrinks to 800x600 before it is
        // centred.
        resize(std::min(width(), screen.width()), std::min(height(), screen.height()));
        move(screen.left() + (screen.width() - width()) / 2,
             screen.top() + (screen.height() - height()) / 2);
    }
    show();
    raise();
    activateWindow();
    return true;
}

void CompareWindow::compareWith(const SecondTranscription& second) {
    second_ = second;
    firstPath_ = q_.sample.samplePath;
    // Both the path and the words are captured here. saveConsensus compares them against the
    // sample on show to detect a change.
    firstWords_ = analysisWordsOf(q_.sample, q_.tables.codeTable);
    agreement_ = compareTranscriptions(firstWords_, second.words);
    decisions_.clear();
    // Every disagreeing word must get an entry before fillDisagreements and showDecision run,
    // because both look words up with at(), which throws on a missing key.
    for (const ComparedWord* w : disagreements(agreement_))
        decisions_[w->number] = {Source::First, w->first};
    const QString first = q_.sample.sampleTitle.empty() ? tr("untitled sample")
                                                        : utf8(q_.sample.sampleTitle);
    const QString other = utf8(fileNamePart(second.path));
    setWindowTitle(tr("Compare Transcriptions - %1 and %2").arg(first, other));
    heading_->setText(tr("First: %1 (on show)    Second: %2").arg(first, other));
    fillFigures();
    fillDisagreements();
    notCompared_->clear();
    for (const NotComparedWord& w : agreement_.notCompared) {
        // Glosses are stored in code page 1252. They are converted to UTF-8 and then to QString.
        QString gloss = utf8(utf8From1252(w.gloss));
        // When the glosses differ, both are shown, for example "cat / kat".
        if (w.reason == NotComparedReason::GlossDiffers)
            gloss += QStringLiteral(" / ") + utf8(utf8From1252(w.secondGloss));
        notCompared_->addItem(
            QStringLiteral("%1  %2: %3").arg(w.number).arg(gloss, utf8(notComparedText(w))));
    }
    // With no disagreements nothing is selected, currentRow is -1, and showDecision disables the
    // decide controls.
    if (words_->rowCount() > 0) {
        words_->setCurrentCell(0, kWordColumn);
        words_->setFocus();
    }
    showDecision(words_->currentRow());
}

void CompareWindow::fillFigures() {
    const auto figures = agreementFigures(agreement_);
    figures_->setRowCount(static_cast<int>(figures.size()));
    for (int r = 0; r < static_cast<int>(figures.size()); ++r) {
        const AgreementFigure& f = figures[static_cast<std::size_t>(r)];
        figures_->setItem(r, 0, cell(utf8(f.label)));
        figures_->setItem(r, 1, cell(utf8(f.value)));
        figures_->setItem(r, 2, cell(QString::number(f.agreeing)));
        figures_->setItem(r, 3, cell(QStringLiteral("%1 %2").arg(f.compared).arg(utf8(f.unit))));
    }
    figures_->resizeColumnsToContents();
    // The height fits every row using row 0's height, so it assumes rows of equal height; the
    // extra 4 pixels are for the frame.
    figures_->setFixedHeight(figures_->horizontalHeader()->height() +
                             figures_->rowHeight(0) * figures_->rowCount() + 4);
}

// Rebuilds every row from agreement_ and decisions_. decide calls it after each change, and the
// row order stays the same because agreement_ does not change between calls.
void CompareWindow::fillDisagreements() {
    const auto differing = disagreements(agreement_);
    words_->setRowCount(static_cast<int>(differing.size()));
    for (int r = 0; r < static_cast<int>(differing.size()); ++r) {
        const ComparedWord& w = *differing[static_cast<std::size_t>(r)];
        auto* number = cell(QString::number(w.number));
        number->setData(kWordRole, w.number);
        words_->setItem(r, kWordColumn, number);
        words_->setItem(r, kGlossColumn, cell(utf8(utf8From1252(w.gloss))));
        auto* first = cell(ipa(w.first));
        first->setData(kHtmlRole, utf8(markedIpaHtml(w, true)));
        words_->setItem(r, kFirstColumn, first);
        auto* second = cell(ipa(w.second));
        second->setData(kHtmlRole, utf8(markedIpaHtml(w, false)));
        words_->setItem(r, kSecondColumn, second);
        words_->setItem(r, kPlacesColumn, cell(utf8(differingPlacesText(w))));
        words_->setItem(r, kConsensusColumn, cell(QString()));
    }
    for (int r = 0; r < words_->rowCount(); ++r) {
        const int number = words_->item(r, kWordColumn)->data(kWordRole).toInt();
        const Decision& d = decisions_.at(number);
        // The bracket after the consensus IPA names where it came from, for example "ʃip
        // (typed)".
        const QString from = d.source == Source::First    ? tr("first")
                             : d.source == Source::Second ? tr("second")
                                                          : tr("typed");
        words_->item(r, kConsensusColumn)
            ->setText(QStringLiteral("%1  (%2)").arg(ipa(d.codes), from));
    }
    words_->resizeColumnsToContents();
}

// Finds the word by a linear search on its number. The pointer points into agreement_ and stays
// valid only until the next compareWith replaces it.
const ComparedWord* CompareWindow::wordAt(int row) const {
    if (row < 0 || row >= words_->rowCount() || !words_->item(row, kWordColumn)) return nullptr;
    const int number = words_->item(row, kWordColumn)->data(kWordRole).toInt();
    for (const ComparedWord& w : agreement_.compared)
        if (w.number == number) return &w;
    return nullptr;
}

void CompareWindow::showDecision(int row) {
    const ComparedWord* w = wordAt(row);
    for (QWidget* widget : {static_cast<QWidget*>(takeFirst_), static_cast<QWidget*>(takeSecond_),
                            static_cast<QWidget*>(third_), static_cast<QWidget*>(takeThird_)})
        widget->setEnabled(w != nullptr);
    if (!w) return;
    const Decision& d = decisions_.at(w->number);
    // The Third field shows text only when the decision is a typed one. Choosing a row decided as
    // First or Second clears the field.
    thirdCodes_ = d.source == Source::Typed ? d.codes : std::string();
    third_->setText(ipa(thirdCodes_));
}

void CompareWindow::decide(Source source) {
    const int row = words_->currentRow();
    const ComparedWord* w = wordAt(row);
    if (!w) return;
    Decision& d = decisions_.at(w->number);
    if (source == Source::Typed) {
        // Typed codes that are empty or contain only spaces are refused, and the focus goes to the
        // Third field so the user can type. For example, "  " makes find_first_not_of return npos.
        if (thirdCodes_.find_first_not_of(' ') == std::string::npos) {
            third_->setFocus();
            return;
        }
        d = {source, thirdCodes_};
    } else {
        // Taking First or Second copies that word's codes, so the consensus holds the codes
        // themselves rather than a link to the transcription.
        d = {source, source == Source::First ? w->first : w->second};
    }
    fillDisagreements();
    // On to the next word to decide.
    words_->setCurrentCell(std::min(row + 1, words_->rowCount() - 1), kWordColumn);
    words_->setFocus();
}

// Works on codes rather than shown text. applyPhoneticEdit derives the new codes from the previous
// codes and the edited display, mapping each typed key through the phonetic keyboard. Keys at or
// above 0x80 map to no codes.
void CompareWindow::thirdEdited(const QString& text) {
    const std::u16string shown(reinterpret_cast<const char16_t*>(text.utf16()),
                               static_cast<std::size_t>(text.size()));
    const bool spanish = spanishActive(q_.config);
    // Typed as into Transcription: each key gives the codes the phonetic keyboard makes of it.
    const PhoneticEdit edit = applyPhoneticEdit(thirdCodes_, shown, [spanish](char16_t ch) {
        return ch < 0x80 ? phoneticCodesFor(static_cast<unsigned char>(ch), true, spanish)
                         : std::nullopt;
    });
    const int caret = third_->cursorPosition();
    // When the edit is refused, the old codes stay in place and the field is redrawn from them
    // below.
    if (!edit.refused) thirdCodes_ = edit.codes;
    const QString shownAgain = ipa(thirdCodes_);
    if (shownAgain != text) {
        third_->setText(shownAgain);
        // The caret is clamped because the redrawn IPA can be shorter than what was typed. A caret
        // at 7 in 5 characters of IPA moves to 5.
        third_->setCursorPosition(std::min(caret, static_cast<int>(shownAgain.size())));
    }
}

std::vector<ConsensusChoice> CompareWindow::choices() const {
    std::vector<ConsensusChoice> out;
    // A std::map iterates in ascending key order, so the choices come out in word-number order.
    for (const auto& [number, d] : decisions_)
        out.push_back({number, d.codes});
    return out;
}

void CompareWindow::saveConsensus() {
    // The consensus is made of the sample on show: it must still be the one compared.
    const std::vector<AnalysisWord> now = analysisWordsOf(q_.sample, q_.tables.codeTable);
    // The check fails on a different path, a different word count, or any word whose gloss or
    // transcription changed since compareWith.
    bool same = q_.sample.samplePath == firstPath_ && now.size() == firstWords_.size();
    for (std::size_t i = 0; same && i < now.size(); ++i)
        same = now[i].gloss == firstWords_[i].gloss &&
               now[i].transcription == firstWords_[i].transcription;
    if (!same) {
        showMessage(q_,
                    Message("The sample on show is no longer the one compared, so the consensus "
                            "was not saved.\rChoose File > Compare Transcriptions again."),
                    MessageButtons::Ok, MessageIcon::Warning);
        return;
    }
    const std::string path = saveConsensusAs(q_, second_.path, choices());
    // An empty path means nothing was saved, so no confirmation is shown.
    if (path.empty()) return;
    showMessage(q_, Message("The consensus sample was saved as %1.\rThe two transcriptions are "
                            "unchanged.")
                        .arg(Path(path)));
}

} // namespace quenlith
