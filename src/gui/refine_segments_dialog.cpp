/*
 * Aligns a sample's words to its recording on a worker thread and lets the user accept or drop the
 * new segments. start() gathers the recording path, the decoder and a copy of the sample through
 * the command runner, then starts a QThread that decodes the audio and calls refineSegments. The
 * worker posts progress back to the dialog with queued calls and reads a shared cancel flag. When
 * the thread finishes, finished() joins and deletes it, then fills the table, summary and notes
 * from the result. accept() applies the changes through the runner only once the thread is gone;
 * reject() and the destructor cancel and join the thread first.
 */
#include "gui/refine_segments_dialog.h"

#include "app/audio/recording.h"
#include "app/quenlith.h"
#include "app/speech/draft_transcription.h"
#include "gui/qt_platform.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QThread>
#include <QVBoxLayout>

#include <atomic>

namespace quenlith {

namespace {

// Seconds to the millisecond: the moves are often a few hundredths.
QString secondsText(long long ms) {
    // For example, 1234 ms gives "1.234" and 50 ms gives "0.050".
    return QString::number(static_cast<double>(ms) / 1000.0, 'f', 3);
}

} // namespace

// What the worker thread reads and fills; the dialog reads the result once it has finished.
struct RefineSegmentsDialog::Work {
    SampleDocument sample; // a copy: the window's own is not touched off its thread
    std::string recording;
    RecordingDecoder* decoder = nullptr;
    // Set by the GUI thread in stopWork and read by the worker in each progress callback, which
    // returns false once it is set.
    std::atomic<bool> cancel{false};
    // Emptied when refineSegments reports failure, so a failed run never shows a partial set of
    // changes.
    RefineResult result;
    // Non-empty means the run failed; finished() then shows only this text.
    std::string error;
};

RefineSegmentsDialog::RefineSegmentsDialog(Quenlith& q, RunCommand run, QWidget* parent)
    : QDialog(parent), q_(q), run_(std::move(run)) {
    setObjectName(QStringLiteral("RefineSegments"));
    setWindowTitle(QStringLiteral("Refine segments"));
    auto* layout = new QVBoxLayout(this);
    summary_ = new QLabel(QStringLiteral("Aligning the words' Targets to the recording..."), this);
    summary_->setObjectName(QStringLiteral("summary"));
    summary_->setWordWrap(true);
    layout->addWidget(summary_);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("progress"));
    progress_->setRange(0, 0); // busy until the first stretch is done
    layout->addWidget(progress_);
    table_ = new QTableWidget(0, 6, this);
    table_->setObjectName(QStringLiteral("changes"));
    table_->setHorizontalHeaderLabels({QStringLiteral("Word"), QStringLiteral("Gloss"),
                                       QStringLiteral("Old start"), QStringLiteral("Old end"),
                                       QStringLiteral("New start"), QStringLiteral("New end")});
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setMinimumSize(480, 220);
    layout->addWidget(table_);
    notes_ = new QLabel(this);
    notes_->setObjectName(QStringLiteral("notes"));
    notes_->setWordWrap(true);
    notes_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    notes_->hide();
    layout->addWidget(notes_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setText(QStringLiteral("&Use these segments"));
    // Enabled only in finished(), and only when there is at least one change.
    ok_->setEnabled(false);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &RefineSegmentsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &RefineSegmentsDialog::reject);
}

RefineSegmentsDialog::~RefineSegmentsDialog() {
    stopWork();
}

bool RefineSegmentsDialog::start() {
    // Shared by the dialog and the thread's lambda, so the Work lives as long as either of them
    // holds it.
    auto work = std::make_shared<Work>();
    bool ready = false;
    // Through the runner: the word on show is taken in first, so its Target counts.
    run_([&] {
        work->recording =
            !q_.sample.recordingPath.empty() ? q_.sample.recordingPath : q_.audio.recordingOpen;
        // The sample's own recording wins over the one open in the audio player; with neither, or
        // with no decoder, the message is shown and start returns false.
        if (work->recording.empty() || !q_.audio.decoder) {
            showMessage(q_, Message("Open the recording first (File, Open Audio File)."));
            return;
        }
        work->sample = q_.sample;
        work->decoder = q_.audio.decoder;
        ready = true;
    });
    // ready stays false whenever the lambda returned early, so no thread is made.
    if (!ready) return false;
    work_ = work;
    // The worker reads and writes only the Work; the widgets are touched only through the queued
    // calls below.
    thread_ = QThread::create([this, work] {
        std::vector<std::int16_t> audio;
        std::string reason;
        if (!decodeForSpeech(*work->decoder, work->recording, &audio, &reason)) {
            work->error = "The recording " + work->recording + " cannot be decoded: " + reason;
            return;
        }
        if (!refineSegments(work->sample, audio, RefineOptions{}, &work->result, &work->error,
                            [this, work](int done, int total) {
                                // The queued call runs on the dialog's thread, where widgets may
                                // be changed; setting the range each time turns the busy bar into
                                // a counted one.
                                QMetaObject::invokeMethod(
                                    this,
                                    [this, done, total] {
                                        progress_->setRange(0, total);
                                        progress_->setValue(done);
                                    },
                                    Qt::QueuedConnection);
                                return !work->cancel;
                            }))
            work->result = {};
    });
    // The dialog lives on the GUI thread while the signal comes from the worker, so finished()
    // runs queued on the GUI thread.
    connect(thread_, &QThread::finished, this, &RefineSegmentsDialog::finished);
    thread_->start();
    return true;
}

void RefineSegmentsDialog::stopWork() {
    if (!thread_) return;
    // Raising the flag before waiting makes the worker stop at its next progress report; the
    // decoding step does not read the flag, so the wait can last through it.
    work_->cancel = true;
    thread_->wait();
    delete thread_;
    thread_ = nullptr;
}

void RefineSegmentsDialog::finished() {
    // thread_ is null when stopWork has already joined and deleted the thread, so a late finished
    // signal shows nothing.
    if (!thread_) return;
    // finished is emitted as the thread's run ends; waiting makes sure it is fully over before it
    // is deleted.
    thread_->wait();
    delete thread_;
    thread_ = nullptr;
    progress_->hide();
    const RefineResult& result = work_->result;
    const SampleDocument& sample = work_->sample;
    // On failure the table stays empty and the OK button stays disabled.
    if (!work_->error.empty()) {
        summary_->setText(fromBytes(work_->error));
        return;
    }
    table_->setRowCount(static_cast<int>(result.changes.size()));
    int row = 0;
    for (const SegmentChange& change : result.changes) {
        // The cells follow the order of the headings set in the constructor.
        const QStringList cells{QString::number(change.number), fromBytes(change.gloss),
                                secondsText(change.before.startMs),
                                secondsText(change.before.endMs),
                                secondsText(change.after.startMs),
                                secondsText(change.after.endMs)};
        for (int column = 0; column < cells.size(); ++column)
            table_->setItem(row, column, new QTableWidgetItem(cells[column]));
        ++row;
    }
    table_->resizeColumnsToContents();
    if (result.stretches == 0)
        summary_->setText(QStringLiteral("No words with a segment and a Target follow each other "
                                         "without a pause: there is nothing to refine."));
    else
        summary_->setText(
            (result.stretches == 1
                 ? QStringLiteral("1 stretch of words said without a pause aligned; ")
                 : QStringLiteral("%1 stretches of words said without a pause aligned; ")
                       .arg(result.stretches)) +
            (result.changes.size() == 1 ? QStringLiteral("1 word gets a new segment.")
                                        : QStringLiteral("%1 words get a new segment.")
                                              .arg(result.changes.size())));
    QStringList notes;
    for (const RefineNote& note : result.notes)
        notes << fromBytes(noteText(sample, note));
    notes_->setText(notes.join(QLatin1Char('\n')));
    notes_->setVisible(!notes.isEmpty());
    ok_->setEnabled(!result.changes.empty());
    if (ok_->isEnabled()) ok_->setFocus();
}

void RefineSegmentsDialog::accept() {
    // Nothing is applied while the worker runs or before any work started.
    if (thread_ || !work_) return;
    run_([&] { acceptRefinedSegments(q_, work_->result.changes); });
    QDialog::accept();
}

void RefineSegmentsDialog::reject() {
    // The worker is joined before the dialog closes.
    stopWork();
    QDialog::reject();
}

} // namespace quenlith
