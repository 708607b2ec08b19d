/*
 * Runs Draft Transcriptions in three steps through the caller's RunCommand. startDrafting makes
 * the job. draftWithProgress runs the replaceable DraftWork on a QThread, while a local event loop
 * keeps a window-modal progress dialog alive. draftingFinished then reports the outcome. When it
 * reports a draft, DraftTranscriptionsDialog lists the result as DraftRows built by draftRows and
 * hands the chosen drafts to acceptDrafts, rebuilding the table after each accept. The worker
 * reaches the dialog only through queued calls and reads Cancel through an atomic flag.
 */
#include "gui/draft_transcriptions_dialog.h"

#include "app/quenlith.h"
#include "gui/qt_platform.h"
#include "phonetic/ipa_map.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QEventLoop>
#include <QHeaderView>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QThread>
#include <QVBoxLayout>

#include <atomic>
#include <memory>
#include <set>

namespace quenlith {

namespace {

// Columns is the count, one past the last column; the cells built in refresh must follow this
// order.
enum Column { Number, Gloss, Target, Draft, Confidence, Transcription, Columns };

// A function-local static, so a work set by useDraftWork holds for every later run until another
// is set.
DraftWork& draftWork() {
    static DraftWork work = doDraftJob;
    return work;
}

QString ipa(const std::string& codes) {
    const std::u16string text = ipaFromCodes(codes);
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// done counts finished words, so the label names the one in progress: done 2 of 10 reads "word 3
// of 10", and the clamp makes done 10 of 10 read "word 10 of 10".
QString progressText(int done, int total) {
    return QStringLiteral("Drafting word %1 of %2...").arg(std::min(done + 1, total)).arg(total);
}

// The main window stays open while the words are drafted: a close asked for meanwhile is
// refused, as during any other wait.
class CloseRefusal final : public QObject {
  public:
    explicit CloseRefusal(QObject* window) : window_(window) {
        if (window_) window_->installEventFilter(this);
    }
    ~CloseRefusal() override {
        if (window_) window_->removeEventFilter(this);
    }

  protected:
    // Only a Close sent to the watched window is swallowed; every other event passes on.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_ || event->type() != QEvent::Close) return false;
        QApplication::beep();
        event->ignore();
        return true;
    }

  private:
    QObject* window_;
};

// Runs the job on a thread of its own while a progress dialog shows "word N of M"; Cancel
// stops it after the words being drafted, keeping those done.
bool draftWithProgress(const DraftJob& job, QWidget* parent, DraftResult* result,
                       std::string* error) {
    QProgressDialog progress(parent);
    progress.setObjectName(QStringLiteral("DraftProgress"));
    progress.setWindowTitle(QStringLiteral("Draft Transcriptions"));
    progress.setWindowModality(Qt::WindowModal);
    // Reaching the maximum neither hides nor resets the dialog, so it stays up until this function
    // returns; a zero minimum duration shows it at once.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setMinimumDuration(0);
    progress.setRange(0, job.words);
    progress.setValue(0);
    progress.setLabelText(progressText(0, job.words));
    progress.setCancelButtonText(QStringLiteral("&Cancel"));

    // Set on the GUI thread by the canceled signal and read on the worker thread in each report,
    // hence atomic.
    std::atomic<bool> cancelled{false};
    QObject::connect(&progress, &QProgressDialog::canceled, &progress,
                     [&cancelled] { cancelled = true; });
    bool ok = false;
    // A copy, so a useDraftWork call during the run cannot change the work the thread is running.
    const DraftWork work = draftWork();
    std::unique_ptr<QThread> thread(QThread::create([&] {
        // Each report queues the dialog update onto the GUI thread and returns whether to go on,
        // which is false once Cancel was pressed.
        ok = work(job, result, error, [&](int done, int total) {
            QMetaObject::invokeMethod(
                &progress,
                [&progress, done, total] {
                    // Reports still queued after Cancel leave the cancelled dialog as it is.
                    if (progress.wasCanceled()) return;
                    progress.setValue(done);
                    progress.setLabelText(progressText(done, total));
                },
                Qt::QueuedConnection);
            return !cancelled.load();
        });
    }));
    // The local loop delivers the queued reports and the Cancel click until the thread finishes.
    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    // Installed for the length of the run on the parent's top window; its destructor removes the
    // filter when this function returns.
    const CloseRefusal refusal(parent ? parent->window() : nullptr);
    thread->start();
    progress.show();
    loop.exec();
    // The finished signal does not mean the thread has ended. The wait makes sure it has, before
    // ok and result are read and before the locals the thread holds by reference go away.
    thread->wait();
    return ok;
}

} // namespace

void useDraftWork(DraftWork work) {
    draftWork() = work ? std::move(work) : DraftWork(doDraftJob);
}

void runDraftTranscriptions(Quenlith& q, const RunCommand& run, QWidget* parent) {
    std::optional<DraftJob> job;
    // Stops when run refused the command because another waits, or when startDrafting gave no job.
    if (!run([&] { job = startDrafting(q); }) || !job) return;
    DraftResult result;
    std::string error;
    const bool ok = draftWithProgress(*job, parent, &result, &error);
    bool anyDraft = false;
    // If run refuses this step, anyDraft stays false and no dialog opens; otherwise
    // draftingFinished receives ok and the error even after a failure, and its answer decides
    // whether the list is shown.
    run([&] { anyDraft = draftingFinished(q, ok, error, result); });
    if (!anyDraft) return;
    DraftTranscriptionsDialog dialog(q, run, std::move(result), parent);
    dialog.exec();
}

DraftTranscriptionsDialog::DraftTranscriptionsDialog(Quenlith& q, RunCommand run,
                                                     DraftResult result, QWidget* parent)
    : QDialog(parent), q_(q), run_(std::move(run)), result_(std::move(result)) {
    setObjectName(QStringLiteral("DraftTranscriptions"));
    setWindowTitle(QStringLiteral("Draft Transcriptions"));
    auto* layout = new QVBoxLayout(this);

    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("summary"));
    summary_->setWordWrap(true);
    QString summary = QStringLiteral("%1 words drafted from the recording").arg(result_.words.size());
    summary += QStringLiteral(".");
    // The words left out, and why: the first few by name.
    constexpr std::size_t kNamed = 5;
    QStringList skipped;
    for (std::size_t i = 0; i < result_.skipped.size() && i < kNamed; ++i)
        skipped << QStringLiteral("%1 %2 (%3)")
                       .arg(result_.skipped[i].number)
                       .arg(fromBytes(result_.skipped[i].gloss),
                            QString::fromStdString(result_.skipped[i].reason));
    if (result_.skipped.size() > kNamed)
        skipped << QStringLiteral("%1 more").arg(result_.skipped.size() - kNamed);
    if (!skipped.isEmpty())
        summary += QStringLiteral(" Not drafted: ") + skipped.join(QStringLiteral(", ")) +
                   QStringLiteral(".");
    if (result_.cancelled) summary += QStringLiteral(" Stopped before the last word.");
    summary += QStringLiteral(" A draft goes only into an empty Transcription, and its Remark "
                              "says (draft) until you confirm it (Actions, Confirm draft).");
    summary_->setText(summary);
    layout->addWidget(summary_);

    table_ = new QTableWidget(0, Columns, this);
    table_->setObjectName(QStringLiteral("drafts"));
    table_->setAccessibleName(QStringLiteral("Drafts"));
    table_->setHorizontalHeaderLabels({QStringLiteral("Word"), QStringLiteral("Gloss"),
                                       QStringLiteral("Target"), QStringLiteral("Draft"),
                                       QStringLiteral("Confidence"),
                                       QStringLiteral("Transcription")});
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->setTabKeyNavigation(false);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setMinimumSize(560, 280);
    layout->addWidget(table_);

    auto* buttons = new QDialogButtonBox(this);
    acceptSelected_ = buttons->addButton(QStringLiteral("&Accept"), QDialogButtonBox::ActionRole);
    acceptSelected_->setObjectName(QStringLiteral("acceptDraft"));
    acceptAll_ = buttons->addButton(QStringLiteral("Accept A&ll"), QDialogButtonBox::ActionRole);
    acceptAll_->setObjectName(QStringLiteral("acceptAllDrafts"));
    QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
    close->setObjectName(QStringLiteral("closeDrafts"));
    close->setText(QStringLiteral("&Close"));
    // Enter in the list accepts nothing by itself.
    for (QPushButton* button : {acceptSelected_, acceptAll_, close})
        button->setAutoDefault(false);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The selected rows go through a set so they are taken in row order; rows that are not Open
    // are dropped, and an empty choice does nothing in accept.
    connect(acceptSelected_, &QPushButton::clicked, this, [this] {
        std::set<int> chosen;
        for (const QModelIndex& index : table_->selectionModel()->selectedRows())
            chosen.insert(index.row());
        std::vector<WordDraft> drafts;
        for (const int row : chosen)
            if (rows_[static_cast<std::size_t>(row)].state == DraftRow::State::Open)
                drafts.push_back(rows_[static_cast<std::size_t>(row)].draft);
        accept(drafts);
    });
    // Passes every drafted word of the result, whatever its row state; the Open filter applies
    // only to the Accept button.
    connect(acceptAll_, &QPushButton::clicked, this, [this] { accept(result_.words); });
    connect(table_, &QTableWidget::itemSelectionChanged, this,
            &DraftTranscriptionsDialog::enableButtons);
    // The table is filled before the columns are sized, so they fit the first contents, and the
    // first row is selected so Accept is ready at once.
    refresh();
    table_->resizeColumnsToContents();
    table_->setFocus();
    if (table_->rowCount() > 0) table_->selectRow(0);
}

void DraftTranscriptionsDialog::refresh() {
    // The rows are rebuilt from the sample each time, so a word accepted or typed meanwhile shows
    // its new state and note.
    rows_ = draftRows(q_, result_);
    table_->setRowCount(static_cast<int>(rows_.size()));
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
        const DraftRow& row = rows_[static_cast<std::size_t>(r)];
        const WordDraft& d = row.draft;
        const WordEntry& entry =
            q_.sample.entries[static_cast<std::size_t>(std::clamp(d.index, 0, kLastSlot))];
        QString transcription;
        // A Typed row shows the word's present Transcription in IPA, then " - ", then the note.
        if (row.state == DraftRow::State::Typed)
            transcription = ipa(entry.transcription) + QStringLiteral(" - ");
        transcription += QString::fromStdString(draftRowNote(row));
        const QStringList cells{QString::number(d.number),
                                fromBytes(d.gloss),
                                ipa(d.target),
                                ipa(d.draft),
                                QStringLiteral("%1%").arg(qRound(d.confidence * 100)),
                                transcription};
        for (int column = 0; column < Columns; ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            if (column == Number || column == Confidence)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table_->setItem(r, column, item);
        }
    }
    enableButtons();
}

// Accept needs a selected Open row and Accept All needs any Open row; this runs again on every
// selection change and after every refresh.
void DraftTranscriptionsDialog::enableButtons() {
    bool anyOpen = false, selectedOpen = false;
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        if (rows_[r].state != DraftRow::State::Open) continue;
        anyOpen = true;
        if (table_->selectionModel()->isRowSelected(static_cast<int>(r), {})) selectedOpen = true;
    }
    acceptSelected_->setEnabled(selectedOpen);
    acceptAll_->setEnabled(anyOpen);
}

// The drafts go in through the window's runner, then the table is rebuilt so accepted rows change
// state and the buttons follow.
void DraftTranscriptionsDialog::accept(const std::vector<WordDraft>& drafts) {
    if (drafts.empty()) return;
    run_([&] { acceptDrafts(q_, drafts); });
    refresh();
    table_->setFocus();
}

} // namespace quenlith
