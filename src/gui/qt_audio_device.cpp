#include "gui/qt_audio_device.h"

#include "gui/qt_platform.h"

#include "core/file_util.h"

#include <QAudioOutput>
#include <QEventLoop>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>
#include <QWidget>
#include <algorithm>

namespace quenlith {

QtAudioDevice::QtAudioDevice(QObject* parent) : QObject(parent) {
    statusTimer_.setInterval(100);
    connect(&statusTimer_, &QTimer::timeout, this, [this] {
        if (onStatusUpdate) onStatusUpdate();
    });
}

QtAudioDevice::~QtAudioDevice() {
    statusTimer_.stop();
    player_.reset();
}

void QtAudioDevice::setFileName(const std::string& path) {
    fileName_ = path;
}

void QtAudioDevice::command(AudioCommand command) {
    switch (command) {
    case AudioCommand::Open:
        open();
        break;
    case AudioCommand::Close:
        close();
        break;
    case AudioCommand::Play:
        play();
        break;
    case AudioCommand::Stop:
        // At the end there is nothing to stop; pausing there would rewind to the start.
        if (open_ && !ended_) player_->pause();
        break;
    case AudioCommand::Prev:
        if (!open_) return;
        ended_ = false;
        player_->pause();
        player_->setPosition(0);
        fromPending_ = false;
        break;
    }
}

void QtAudioDevice::setFrom(long long ms) {
    from_ = ms;
    fromPending_ = true;
}

long long QtAudioDevice::from() const {
    return from_;
}

long long QtAudioDevice::position() const {
    if (!open_) return 0;
    return ended_ ? endedAt_ : player_->position();
}

long long QtAudioDevice::length() const {
    return open_ ? player_->duration() : 0;
}

void QtAudioDevice::setUpdateInterval(int ms) {
    statusTimer_.setInterval(std::max(ms, 1));
    if (open_) statusTimer_.start();
}

std::string QtAudioDevice::lastError() const {
    return error_;
}

// Starting the media back end takes a good part of a second, so it waits for the first
// recording instead of delaying the window at start.
void QtAudioDevice::startPlayer() {
    if (player_) return;
    player_ = std::make_unique<QMediaPlayer>();
    output_ = std::make_unique<QAudioOutput>();
    player_->setAudioOutput(output_.get());
    connect(player_.get(), &QMediaPlayer::mediaStatusChanged, this, [this](auto status) {
        if (status != QMediaPlayer::EndOfMedia || !open_) return;
        ended_ = true;
        endedAt_ = std::max(player_->position(), player_->duration());
    });
}

void QtAudioDevice::open() {
    error_.clear();
    open_ = false;
    ended_ = false;
    statusTimer_.stop();
    startPlayer();
    player_->stop();
    const QString path = fromPath(fileName_);
    const QFileInfo file(path);
    if (fileName_.empty() || !file.exists()) {
        error_ = "The file does not exist.";
        player_->setSource(QUrl());
        return;
    }
    // A folder or a pipe is no recording (and a pipe would hold the player).
    if (const auto reason = notARegularFile(fileName_)) {
        error_ = "It cannot be played: " + *reason + ".";
        player_->setSource(QUrl());
        return;
    }
    if (!file.isReadable()) {
        error_ = "The file cannot be read (no permission).";
        player_->setSource(QUrl());
        return;
    }

    // The length is asked for right after "Open", so wait until it is known. Some formats
    // (mp3) report it only once they have started to play: they are played muted for that
    // moment and put back at the beginning.
    QEventLoop loop;
    bool done = false;
    auto finish = [&] {
        done = true;
        loop.quit();
    };
    auto check = [&] {
        const auto status = player_->mediaStatus();
        if (player_->error() != QMediaPlayer::NoError || status == QMediaPlayer::InvalidMedia ||
            status == QMediaPlayer::EndOfMedia || player_->duration() > 0)
            finish();
    };
    bool kicked = false;
    QTimer kick;
    kick.setSingleShot(true);
    connect(&kick, &QTimer::timeout, &loop, [&] {
        kicked = true;
        output_->setMuted(true);
        player_->play();
    });
    QTimer timeout;
    timeout.setSingleShot(true);
    connect(&timeout, &QTimer::timeout, &loop, finish);
    const auto c1 = connect(player_.get(), &QMediaPlayer::mediaStatusChanged, &loop, check);
    const auto c2 = connect(player_.get(), &QMediaPlayer::durationChanged, &loop, check);
    const auto c3 = connect(player_.get(), &QMediaPlayer::errorOccurred, &loop, check);
    player_->setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
    timeout.start(openTimeoutMs_);
    kick.start(300);
    check();
    // Like the device it stands for, Open does not return to the user before it is done.
    if (!done) loop.exec(QEventLoop::ExcludeUserInputEvents);
    disconnect(c1);
    disconnect(c2);
    disconnect(c3);
    kick.stop();
    if (kicked) {
        player_->pause();
        player_->setPosition(0);
        output_->setMuted(false);
    }

    const auto status = player_->mediaStatus();
    if (player_->error() != QMediaPlayer::NoError || status == QMediaPlayer::InvalidMedia) {
        QString reason = player_->errorString();
        if (reason.isEmpty())
            reason = QStringLiteral("The file is not a recording that can be played.");
        error_ = toBytes(reason);
        dropPlayer();
        return;
    }
    if (player_->duration() <= 0 && status != QMediaPlayer::EndOfMedia) {
        error_ = "The recording did not load within " + std::to_string(openTimeoutMs_ / 1000) +
                 " seconds.";
        dropPlayer();
        return;
    }
    open_ = true;
    statusTimer_.start();
}

// A media pipeline that failed on one file fails every file after it, so the player that saw
// the failure is not used again: the next Open starts a new one.
void QtAudioDevice::dropPlayer() {
    player_->stop();
    player_->setSource(QUrl());
    player_.reset();
    output_.reset();
}

void QtAudioDevice::close() {
    statusTimer_.stop();
    open_ = false;
    ended_ = false;
    fromPending_ = false;
    if (!player_) return;
    player_->stop();
    player_->setSource(QUrl());
}

void QtAudioDevice::play() {
    if (!open_) return;
    if (ended_) {
        // Qt starts an ended recording from its beginning, whatever position was set before.
        ended_ = false;
        player_->play();
        if (fromPending_) player_->setPosition(std::max(from_, 0LL));
        fromPending_ = false;
        return;
    }
    if (fromPending_) {
        player_->setPosition(std::max(from_, 0LL));
        fromPending_ = false;
    }
    player_->play();
}

} // namespace quenlith
