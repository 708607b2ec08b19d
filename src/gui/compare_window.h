#pragma once

#include "app/analysis/agreement.h"
#include "app/analysis/agreement_commands.h"

#include <QWidget>
#include <functional>
#include <map>
#include <string>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace quenlith {

struct Quenlith;

// File > Compare Transcriptions: the agreement of the sample on show with a second
// transcriber's sample of the same words, the words they disagree on side by side, and the
// consensus decided word by word, saved as a new sample.
class CompareWindow final : public QWidget {
    Q_OBJECT
  public:
    // `goToWord` shows a word (numbered from 1) in the main window.
    CompareWindow(Quenlith& q, QWidget* mainWindow, std::function<void(int)> goToWord);

    // Asks for the second sample and shows the comparison; false when none was read.
    bool chooseAndCompare();
    // Compares the sample on show with `second` and shows the result.
    void compareWith(const SecondTranscription& second);

    const Agreement& agreement() const { return agreement_; }
    // The Transcription decided for each word that disagrees, by word number.
    std::vector<ConsensusChoice> choices() const;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    enum class Source { First, Second, Typed };
    struct Decision {
        Source source = Source::First;
        std::string codes;
    };

    void fillFigures();
    void fillDisagreements();
    void showDecision(int row);
    void decide(Source source);
    void thirdEdited(const QString& text);
    void saveConsensus();
    const ComparedWord* wordAt(int row) const;

    Quenlith& q_;
    QWidget* mainWindow_;
    std::function<void(int)> goToWord_;
    SecondTranscription second_;
    std::string firstPath_;                // the sample on show when compared
    std::vector<AnalysisWord> firstWords_; // and its words then
    Agreement agreement_;
    std::map<int, Decision> decisions_; // by word number
    std::string thirdCodes_;

    QLabel* heading_ = nullptr;
    QTableWidget* figures_ = nullptr;
    QTableWidget* words_ = nullptr;
    QListWidget* notCompared_ = nullptr;
    QLineEdit* third_ = nullptr;
    QPushButton* takeFirst_ = nullptr;
    QPushButton* takeSecond_ = nullptr;
    QPushButton* takeThird_ = nullptr;
    QPushButton* save_ = nullptr;
};

} // namespace quenlith
