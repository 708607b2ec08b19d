#include "app/audio/audio_review.h"

#include "app/audio/segments.h"
#include "app/entry/entry_display.h"
#include "app/quenlith.h"
#include "core/cp1252.h"
#include "core/file_util.h"
#include "core/text_io.h"

#include <algorithm>
#include <cctype>

namespace quenlith {

namespace {

AudioDevice& device(Quenlith& q) {
    return *q.platform.audio;
}

void showAudioControls(DataEntryForm& f, bool visible) {
    for (Button* button : {&f.advance, &f.review, &f.previous, &f.play, &f.stop})
        button->visible = visible;
    f.audioFileName.visible = visible;
    f.audioFileHeading.visible = visible;
    f.playbackTime.visible = visible;
    f.closeAudioFileItem.visible = visible;
}

bool endsWithSoundExtension(const std::string& path) {
    if (path.size() < 3) return false;
    const std::string last = toUpper1252(path.substr(path.size() - 3));
    return last == "WAV" || last == "MP3";
}

// A number as it is written at the start of a text: blanks, a sign, digits and a decimal
// fraction; whatever follows is ignored and a text without digits counts as 0.
double leadingNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    double sign = 1;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        if (text[i] == '-') sign = -1;
        ++i;
    }
    double value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        value = value * 10 + (text[i] - '0');
    if (i < text.size() && text[i] == '.') {
        double scale = 0.1;
        for (++i; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
            value += (text[i] - '0') * scale;
            scale /= 10;
        }
    }
    return sign * value;
}

// Advance and Review stay inside the recording: a step past either end plays from that end.
long long stepFrom(Quenlith& q, double step) {
    long long from = roundHalfEven(static_cast<double>(playPosition(q)) + step);
    const long long length = device(q).length();
    if (length > 0) from = std::min(from, length);
    return std::max(from, 0LL);
}

void playFrom(Quenlith& q, long long from) {
    q.audio.segmentPlayEndMs = -1;
    device(q).command(AudioCommand::Stop);
    device(q).setFrom(from);
    device(q).command(AudioCommand::Play);
    refocusLastField(q, false);
}

std::string minutesAndSeconds(long long ms, long long* rest) {
    const long long m = ms / 60000;
    const long long s = (ms - 60000 * m) / 1000;
    *rest = ms - 60000 * m - 1000 * s;
    return std::to_string(m) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

} // namespace

std::string timeText(long long ms) {
    long long rest = 0;
    const std::string text = minutesAndSeconds(std::max(ms, 0LL), &rest);
    return text + "." + std::to_string(rest / 100);
}

long long typedTimeMs(std::string_view text) {
    // Only minutes, a colon and seconds make a time; anything else is refused by Play, which
    // reopens the box, as for a time past the end.
    const std::size_t colon = text.find(':');
    const bool timeLike = colon != std::string_view::npos &&
                          text.find_first_of("0123456789") != std::string_view::npos &&
                          text.find_first_not_of("0123456789:.+- ") == std::string_view::npos;
    if (!timeLike) return kNotATime;
    double seconds = 0;
    if (colon > 0) seconds += 60 * leadingNumber(text.substr(0, colon));
    if (colon + 1 < text.size()) seconds += leadingNumber(text.substr(colon + 1));
    return roundHalfEven(1000 * seconds);
}

void openAudioFile(Quenlith& q) {
    FileDialogRequest request;
    request.title = "Select a sound file";
    request.filter = "Sound Files (*.wav; *.mp3)|*.wav;*.mp3";
    request.initialFolder = q.platform.os->currentFolder();
    const std::string chosen = q.platform.fileDialogs->openFile(request);
    if (chosen.empty()) return;
    if (!endsWithSoundExtension(chosen)) {
        showMessage(q, Message("Quenlith plays .wav and .mp3 recordings.\r%1 is neither, so it "
                               "was not opened.")
                           .arg(Path(chosen)));
        return;
    }
    // As after every other Open, the next dialog starts in the folder just used.
    q.platform.os->setCurrentFolder(folderPart(chosen));
    if (!mayOpenRecording(q, chosen)) return;
    openRecording(q, chosen);
}

void openRecording(Quenlith& q, const std::string& chosen) {
    AudioDevice& audio = device(q);
    audio.setFileName(chosen);
    audio.command(AudioCommand::Open);
    // The device would otherwise stay silent and leave the user guessing why.
    const std::string error = audio.lastError();
    if (!error.empty()) {
        const std::string previous = q.audio.recordingOpen;
        Message stays;
        if (!previous.empty())
            stays = Message("\r%1 stays open.").arg(Path(fileNamePart(previous)));
        showMessage(q,
                    Message("The recording %1 cannot be played.\r%2%3")
                        .arg(Path(chosen))
                        .argUtf8(error)
                        .arg(stays),
                    MessageButtons::Ok, MessageIcon::Warning);
        // The file is refused: the recording open before (or none) stays the one that the
        // label, the player, the strip and the segments all use.
        if (!previous.empty()) {
            audio.setFileName(previous);
            audio.command(AudioCommand::Open);
            if (audio.lastError().empty()) {
                setPlayPosition(q, q.audio.playPositionMs);
                audio.setUpdateInterval(100);
                return;
            }
            showMessage(q,
                        Message("The recording %1 cannot be played either.\r%2")
                            .arg(Path(previous))
                            .argUtf8(audio.lastError()),
                        MessageButtons::Ok, MessageIcon::Warning);
        }
        closeAudioFile(q);
        return;
    }
    DataEntryForm& f = q.form;
    showAudioControls(f, true);
    f.audioFileName.caption = fileNamePart(chosen);
    audio.setFrom(0);
    audio.setUpdateInterval(100);
    recordingOpened(q, chosen);
}

void closeAudioFile(Quenlith& q) {
    showAudioControls(q.form, false);
    q.form.audioFileName.caption.clear();
    device(q).command(AudioCommand::Close);
    // The word on show may have a clip of its own, whose Play button stays; the hide button
    // is no business of the recording.
    const bool hideTranscriptionShown = q.form.hideTranscription.visible;
    showClipButtons(q);
    q.form.hideTranscription.visible = hideTranscriptionShown;
    recordingClosed(q);
}

void playAudio(Quenlith& q) {
    AudioDevice& audio = device(q);
    if (audio.length() < audio.from() || audio.from() < 0) {
        elapsedTimeClicked(q);
        return;
    }
    q.form.timeBox.visible = false;
    audio.command(AudioCommand::Play);
    refocusLastField(q, false);
}

void stopAudio(Quenlith& q) {
    device(q).command(AudioCommand::Stop);
    refocusLastField(q, false);
}

void audioToStart(Quenlith& q) {
    device(q).command(AudioCommand::Prev);
    if (!q.audio.recordingOpen.empty()) setPlayPosition(q, 0);
    refocusLastField(q, false);
}

void reviewAudio(Quenlith& q) {
    playFrom(q, stepFrom(q, -q.config.reviewStepMs));
}

void advanceAudio(Quenlith& q) {
    playFrom(q, stepFrom(q, q.config.reviewStepMs));
}

void audioStatusUpdate(Quenlith& q) {
    followPlayback(q);
    const long long position = playPosition(q);
    long long rest = 0;
    q.audio.positionText = minutesAndSeconds(std::max(position, 0LL), &rest);
    q.form.playbackTime.caption = timeText(position) + "/" + timeText(device(q).length());
}

void elapsedTimeClicked(Quenlith& q) {
    device(q).command(AudioCommand::Stop);
    q.form.timeBox.visible = true;
    q.form.timeBox.text = q.audio.positionText;
    q.form.timeBox.caret = static_cast<int>(q.audio.positionText.size());
    timeBoxChanged(q);
    giveFocus(q, Control::TimeBox);
}

void timeBoxChanged(Quenlith& q) {
    device(q).command(AudioCommand::Stop);
    device(q).setFrom(typedTimeMs(q.form.timeBox.text));
}

void timeBoxEnter(Quenlith& q) {
    playAudio(q);
}

void hideTranscription(Quenlith& q) {
    q.form.transcription.visible = !q.form.transcription.visible;
    q.flags.transcriptionVisible = q.form.transcription.visible;
}

} // namespace quenlith
