#pragma once

#include <QObject>

#include <memory>

class QSessionManager;
class QSocketNotifier;
class QTimer;

namespace quenlith {

struct Quenlith;
class DataEntryWindow;

// Keeps the journal of unsaved work in step with the sample: after every command and once a
// second, so that a crash, a kill or a power cut loses at most the word being typed. A
// request to end (SIGTERM, SIGHUP, SIGINT: a logout, a shutdown, a closed terminal) writes
// the journal and ends the program without questions, leaving the journal for the next
// start; the desktop's logout asks to save first where it lets the program ask.
class WorkGuard final : public QObject {
    Q_OBJECT
  public:
    WorkGuard(Quenlith& q, DataEntryWindow& window);
    ~WorkGuard() override;

    // Brings the journal in line now (the window calls this after each command).
    void keep();
    // What the end-request handler does: the journal is written and the program ends.
    void endOnRequest();
    // The desktop's session is ending: "Save your file?" where the session lets the program
    // ask; a Cancel there cancels the logout.
    void commitData(QSessionManager& manager);

  private:
    void readSignals();

    Quenlith& q_;
    DataEntryWindow& window_;
    QTimer* timer_ = nullptr;
    QSocketNotifier* notifier_ = nullptr;
    // The user settled the unsaved work at logout (saved, or said it may go): no journal is
    // written for it until the next command.
    bool settled_ = false;
};

} // namespace quenlith
