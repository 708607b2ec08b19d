#pragma once

#include "app/platform.h"

#include <QObject>
#include <QTimer>
#include <memory>

class QAudioOutput;
class QMediaPlayer;

namespace quenlith {

// The recording's player. "Open" loads the file and returns once its length is known (or it
// failed), "Play" plays from the start set by setFrom when one was set since the last play
// and from where it stopped otherwise, "Stop" pauses, "Prev" stops at the beginning and
// "Close" lets the file go. While a file is open a status report is made every
// update interval.
class QtAudioDevice final : public QObject, public AudioDevice {
    Q_OBJECT
  public:
    explicit QtAudioDevice(QObject* parent = nullptr);
    ~QtAudioDevice() override;

    void setFileName(const std::string& path) override;
    void command(AudioCommand command) override;
    void setFrom(long long ms) override;
    long long from() const override;
    long long position() const override;
    long long length() const override;
    void setUpdateInterval(int ms) override;
    std::string lastError() const override;

    // How long "Open" waits for the file to load.
    void setOpenTimeout(int ms) { openTimeoutMs_ = ms; }

  private:
    void startPlayer();
    void open();
    void close();
    void play();
    void dropPlayer();

    std::unique_ptr<QMediaPlayer> player_;
    std::unique_ptr<QAudioOutput> output_;
    QTimer statusTimer_;
    std::string fileName_;
    std::string error_;
    long long from_ = 0;
    bool fromPending_ = false;
    bool open_ = false;
    // Played to its end: Qt then counts the player as stopped and would rewind on a pause or
    // a play, so the end position is kept here.
    bool ended_ = false;
    long long endedAt_ = 0;
    int openTimeoutMs_ = 10000;
};

} // namespace quenlith
