#pragma once

#include "app/speech/draft_commands.h"
#include "gui/command_runner.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

namespace quenlith {

struct Quenlith;

// Actions > Draft Transcriptions...: the word on show is stored, the words are drafted off the
// window's thread with their progress and a Cancel, then the drafts are listed to be accepted.
void runDraftTranscriptions(Quenlith& q, const RunCommand& run, QWidget* parent);

// What drafts the words: doDraftJob unless another is given (tests give one that needs no
// speech engine); an empty one puts doDraftJob back.
void useDraftWork(DraftWork work);

// The drafts beside the words' Targets: Accept takes the selected ones, Accept All every one
// that may go in; Close leaves the rest. Only a word with an empty Transcription takes a
// draft, and the list says why another cannot. The accepting is the logic's.
class DraftTranscriptionsDialog final : public QDialog {
    Q_OBJECT
  public:
    DraftTranscriptionsDialog(Quenlith& q, RunCommand run, DraftResult result,
                              QWidget* parent = nullptr);

  private:
    void refresh();
    void accept(const std::vector<WordDraft>& drafts);
    void enableButtons();

    Quenlith& q_;
    RunCommand run_;
    DraftResult result_;
    std::vector<DraftRow> rows_;
    QLabel* summary_ = nullptr;
    QTableWidget* table_ = nullptr;
    QPushButton* acceptSelected_ = nullptr;
    QPushButton* acceptAll_ = nullptr;
};

} // namespace quenlith
