#pragma once

#include "app/audio/segments.h"
#include "gui/command_runner.h"

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace quenlith {

struct Quenlith;

// Propose segments from pauses: the two settings, the segments found for the words from the
// shown one on, and OK to take them or Cancel to leave the words as they are. The finding and
// the taking are the logic's; the dialog shows what they return.
class ProposeSegmentsDialog final : public QDialog {
    Q_OBJECT
  public:
    ProposeSegmentsDialog(Quenlith& q, RunCommand run, QWidget* parent = nullptr);
    // Finds segments with the settings on show; false when the logic refused (no recording).
    bool find();
    void accept() override;

  private:
    Quenlith& q_;
    RunCommand run_;
    SegmentProposal proposal_;
    QSpinBox* minPause_ = nullptr;
    QSpinBox* minSpeech_ = nullptr;
    QLabel* summary_ = nullptr;
    QTableWidget* table_ = nullptr;
    QPushButton* ok_ = nullptr;
};

} // namespace quenlith
