#include "gui/work_guard.h"

#include "app/quenlith.h"
#include "app/sample/journal.h"
#include "app/startup/startup.h"
#include "gui/data_entry_window.h"

#include <QApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace quenlith {

namespace {

// The self-pipe: the signal handler only writes a byte; the event loop does the work.
int signalPipe[2] = {-1, -1};

extern "C" void onEndSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
    errno = saved;
}

bool installEndSignals() {
    if (signalPipe[0] >= 0) return true;
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    struct sigaction action {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) ::sigaction(signal, &action, nullptr);
    return true;
}

} // namespace

WorkGuard::WorkGuard(Quenlith& q, DataEntryWindow& window)
    : QObject(&window), q_(q), window_(window) {
    timer_ = new QTimer(this);
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, [this] {
        // A command that waits (a message box, a dialog) is in the middle of its work.
        if (!window_.commandRunning() && !settled_) keepJournal(q_);
    });
    timer_->start();
    if (installEndSignals()) {
        notifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, &WorkGuard::readSignals);
    }
    connect(qApp, &QGuiApplication::commitDataRequest, this, &WorkGuard::commitData,
            Qt::DirectConnection);
}

WorkGuard::~WorkGuard() = default;

void WorkGuard::keep() {
    settled_ = false;
    keepJournal(q_, true);
}

void WorkGuard::readSignals() {
    char bytes[16];
    while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
    }
    endOnRequest();
}

void WorkGuard::endOnRequest() {
    if (!settled_) keepJournal(q_);
    if (window_.commandRunning()) {
        // A command waits in a dialog of its own; ending the event loops under it would let
        // it carry on half-way. The journal holds the work, so the program ends here.
        std::fflush(nullptr);
        ::_exit(0);
    }
    window_.endWithoutQuestions();
    QApplication::exit(0);
}

void WorkGuard::commitData(QSessionManager& manager) {
    keepJournal(q_);
    if (!manager.allowsInteraction()) return;
    if (window_.commandRunning()) {
        manager.release();
        return;
    }
    bool mayEnd = false;
    window_.runHandler([&] { mayEnd = closingSequence(q_); });
    manager.release();
    if (!mayEnd) {
        manager.cancel();
        return;
    }
    settled_ = true;
    dropJournal(q_);
    window_.endWithoutQuestions();
}

} // namespace quenlith
