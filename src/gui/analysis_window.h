#pragma once

#include "app/analysis/analysis.h"

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace quenlith {

struct Quenlith;

// The analysis of the sample beside the main window: summary, consonant chart, accuracy by
// word position and error patterns. Not modal; it follows the stored words of the sample.
class AnalysisWindow final : public QWidget {
    Q_OBJECT
  public:
    // `goToWord` shows a word (numbered from 1) in the main window.
    AnalysisWindow(Quenlith& q, QWidget* mainWindow, std::function<void(int)> goToWord);

    // Analyses the sample again when its stored words or its name changed since last time.
    void refresh();
    // Shows the window beside the main window, brought up to date.
    void showBeside();

    const SampleAnalysis& analysis() const { return analysis_; }
    // The codes whose words are left out (abbreviations, one character each).
    const std::string& leaveOutCodes() const { return options_.leaveOutCodes; }
    void setLeaveOutCodes(const std::string& codes);

    void printReport();
    void saveAsPdf();
    void saveAsHtml();

  protected:
    // Escape closes the window, as it does a dialog.
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void rebuild();
    void fillSummary();
    void fillChart();
    void fillAccuracy();
    void fillPatterns();
    void patternActivated(QTreeWidgetItem* item);
    void showMeasureWords(const std::string& key);
    void leaveOutCodesEdited();
    std::string reportHtml() const;
    std::string saveTarget(const char* title, const char* filter, const char* extension);
    void reportWriteError(const std::string& path, const std::string& reason);

    Quenlith& q_;
    QWidget* mainWindow_;
    std::function<void(int)> goToWord_;
    std::vector<AnalysisWord> words_;
    std::string title_;
    bool analysed_ = false;
    AnalysisOptions options_;
    SampleAnalysis analysis_;
    std::string shownMeasure_; // the measure whose words are listed

    QLabel* heading_ = nullptr;
    QTableWidget* summary_ = nullptr;
    QTableWidget* chart_ = nullptr;
    QTableWidget* accuracy_ = nullptr;
    QTreeWidget* patterns_ = nullptr;
    QLineEdit* leaveOutCodes_ = nullptr;
    QLabel* ruleSet_ = nullptr;
    QLabel* measureHeading_ = nullptr;
    QTreeWidget* measureWords_ = nullptr;
    QTabWidget* details_ = nullptr;
};

} // namespace quenlith
