/*
 * A dialog that lets the user set the shortest pause and the shortest word, runs proposeSegments
 * through run_ and lists the proposed words with their gloss and their start and end times. find
 * fills the table and the summary and keeps the proposal, and Find again reruns it with the
 * current values. accept hands the kept proposal to acceptProposal before closing. find disables
 * the OK button whenever a proposal has no words.
 */
#include "gui/propose_segments_dialog.h"

#include "app/audio/audio_review.h"
#include "app/quenlith.h"
#include "gui/qt_platform.h"
#include "gui/wheel_guard.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace quenlith {

ProposeSegmentsDialog::ProposeSegmentsDialog(Quenlith& q, RunCommand run, QWidget* parent)
    : QDialog(parent), q_(q), run_(std::move(run)) {
    guardValuesFromTheWheel();
    setObjectName(QStringLiteral("ProposeSegments"));
    setWindowTitle(QStringLiteral("Propose segments from pauses"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    // Both boxes take 10 to 5000 ms in steps of 10; QSpinBox clamps a default outside that range.
    auto spin = [this](const char* name, int value) {
        auto* box = new QSpinBox(this);
        box->setObjectName(QString::fromUtf8(name));
        box->setRange(10, 5000);
        box->setSingleStep(10);
        box->setSuffix(QStringLiteral(" ms"));
        box->setValue(value);
        return box;
    };
    // The boxes open at PauseSettings' own defaults, so a search without touching them uses
    // exactly those values.
    const PauseSettings defaults;
    minPause_ = spin("minPause", defaults.minPauseMs);
    minSpeech_ = spin("minSpeech", defaults.minSpeechMs);
    form->addRow(QStringLiteral("Shortest &pause between words:"), minPause_);
    form->addRow(QStringLiteral("Shortest &word:"), minSpeech_);
    layout->addLayout(form);
    auto* again = new QPushButton(QStringLiteral("&Find again"), this);
    again->setObjectName(QStringLiteral("findAgain"));
    // Focusing this button does not make it the dialog's default, so Enter still goes to Use these
    // segments.
    again->setAutoDefault(false);
    layout->addWidget(again, 0, Qt::AlignLeft);
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("summary"));
    summary_->setWordWrap(true);
    layout->addWidget(summary_);
    table_ = new QTableWidget(0, 4, this);
    table_->setObjectName(QStringLiteral("proposal"));
    table_->setHorizontalHeaderLabels({QStringLiteral("Word"), QStringLiteral("Gloss"),
                                       QStringLiteral("Start"), QStringLiteral("End")});
    table_->verticalHeader()->hide();
    // The table only shows the proposal; nothing typed into it would reach acceptProposal.
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setMinimumSize(360, 260);
    layout->addWidget(table_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setText(QStringLiteral("&Use these segments"));
    layout->addWidget(buttons);
    // Routed to the overridden accept, so OK applies the proposal before the dialog closes.
    connect(buttons, &QDialogButtonBox::accepted, this, &ProposeSegmentsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(again, &QPushButton::clicked, this, [this] { find(); });
}

// The values are read from the boxes at each call; found stays false when run_ does not call the
// lambda or no proposal is found, and then table, summary and kept proposal are left as they were.
bool ProposeSegmentsDialog::find() {
    PauseSettings settings;
    settings.minPauseMs = minPause_->value();
    settings.minSpeechMs = minSpeech_->value();
    bool found = false;
    SegmentProposal proposal;
    run_([&] { found = proposeSegments(q_, settings, &proposal); });
    if (!found) return false;
    // Moved in only on success, so accept uses the proposal found last.
    proposal_ = std::move(proposal);

    table_->setRowCount(static_cast<int>(proposal_.words.size()));
    int row = 0;
    // Each word pairs an entry index with its span; the index is shown 1-based (index 0 shows as
    // 1) and also picks the gloss from q_.sample.entries.
    for (const auto& [index, span] : proposal_.words) {
        const QStringList cells{QString::number(index + 1),
                                fromBytes(q_.sample.entries[static_cast<std::size_t>(index)].gloss),
                                fromBytes(timeText(span.startMs)), fromBytes(timeText(span.endMs))};
        for (int column = 0; column < 4; ++column)
            table_->setItem(row, column, new QTableWidgetItem(cells[column]));
        ++row;
    }
    // The current entry is shown 1-based, matching the Word column, since the words proposed start
    // from it.
    summary_->setText(QStringLiteral("%1 stretches of speech found in the recording; %2 words "
                                     "from word %3 on get a segment.")
                          .arg(proposal_.stretches)
                          .arg(proposal_.words.size())
                          .arg(q_.sample.currentIndex + 1));
    table_->resizeColumnsToContents();
    // An empty proposal leaves nothing to apply, so OK stays off until Find again finds words.
    ok_->setEnabled(!proposal_.words.empty());
    return true;
}

// If find never succeeded, proposal_ is a default SegmentProposal; the dialog closes whatever run_
// does.
void ProposeSegmentsDialog::accept() {
    run_([&] { acceptProposal(q_, proposal_); });
    QDialog::accept();
}

} // namespace quenlith
