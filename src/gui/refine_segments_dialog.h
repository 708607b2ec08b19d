#pragma once

#include "app/speech/segment_refiner.h"
#include "gui/command_runner.h"

#include <QDialog>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QThread;

namespace quenlith {

struct Quenlith;

// Actions > Refine segments: aligns the Targets of words said without a pause to the recording
// off the GUI thread, with progress and Cancel, then shows each word whose segment would move
// (old and new start and end) and the words left as they were. The segments change only when
// the user takes them.
class RefineSegmentsDialog final : public QDialog {
    Q_OBJECT
  public:
    RefineSegmentsDialog(Quenlith& q, RunCommand run, QWidget* parent = nullptr);
    ~RefineSegmentsDialog() override;
    // Takes in the word on show and starts the alignment; false when the logic refused (no
    // recording), with its message shown.
    bool start();
    void accept() override;
    void reject() override;

  private:
    struct Work;
    void finished();
    void stopWork();

    Quenlith& q_;
    RunCommand run_;
    std::shared_ptr<Work> work_;
    QThread* thread_ = nullptr;
    QLabel* summary_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QTableWidget* table_ = nullptr;
    QLabel* notes_ = nullptr;
    QPushButton* ok_ = nullptr;
};

} // namespace quenlith
