// The sound library: recordings decoded with libsndfile (WAV, MP3 through mpg123, FLAC,
// Ogg), opened by the program when it first decodes one (see app/audio/sound_library.h).
#include "app/audio/sound_library.h"

#include <sndfile.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace quenlith {

namespace {

using SoundFile = std::unique_ptr<SNDFILE, int (*)(SNDFILE*)>;

// These two caps are checked in wavClip before any samples are read: ten minutes of frames, and
// 2^25 sample values across all channels (33,554,432 floats, 128 MiB), whichever comes first.
constexpr sf_count_t kMaxClipSeconds = 10 * 60;
constexpr sf_count_t kMaxClipSampleValues = sf_count_t{1} << 25;

// A WAV file built in memory, so that it reaches the disk through the atomic write.
struct MemoryFile {
    // The WAV bytes written so far; memoryWrite grows it when a write passes its end.
    std::string bytes;
    // The read and write place. A seek may move it past the end, and a later write then fills the
    // gap with zero bytes.
    sf_count_t at = 0;
};

// The callbacks below form the SF_VIRTUAL_IO table through which libsndfile writes the clip into
// the MemoryFile passed as `data`.
sf_count_t memoryLength(void* data) {
    return static_cast<sf_count_t>(static_cast<MemoryFile*>(data)->bytes.size());
}
sf_count_t memorySeek(sf_count_t offset, int whence, void* data) {
    auto* file = static_cast<MemoryFile*>(data);
    const sf_count_t base = whence == SEEK_CUR   ? file->at
                            : whence == SEEK_END ? static_cast<sf_count_t>(file->bytes.size())
                                                 : 0;
    // A seek before the start stops at 0 rather than being refused, unlike BufferedFile::seek,
    // which returns -1.
    file->at = std::max<sf_count_t>(0, base + offset);
    return file->at;
}
sf_count_t memoryRead(void* out, sf_count_t count, void* data) {
    auto* file = static_cast<MemoryFile*>(data);
    const auto size = static_cast<sf_count_t>(file->bytes.size());
    // Only what lies between the place and the end is read, so at or past the end n is 0. For
    // example, with 10 bytes held, place 7 and count 8, n is 3.
    const sf_count_t n = std::clamp<sf_count_t>(size - file->at, 0, count);
    std::memcpy(out, file->bytes.data() + file->at, static_cast<std::size_t>(n));
    file->at += n;
    return n;
}
sf_count_t memoryWrite(const void* in, sf_count_t count, void* data) {
    auto* file = static_cast<MemoryFile*>(data);
    // A write past the current size first extends the string, so a write at any place lands in
    // `bytes`, and rewriting earlier bytes overwrites them in place.
    const auto end = static_cast<std::size_t>(file->at + count);
    if (file->bytes.size() < end) file->bytes.resize(end);
    std::memcpy(file->bytes.data() + file->at, in, static_cast<std::size_t>(count));
    file->at += count;
    return count;
}
sf_count_t memoryTell(void* data) {
    return static_cast<MemoryFile*>(data)->at;
}

// A recording read through one large buffer. Decoders ask for a few hundred bytes at a time
// (an MP3 frame); read straight from the file, a two-hour recording took half a million calls.
class BufferedFile {
  public:
    // Each fill reads 1 MiB; the buffer is allocated on the first read, not at construction.
    static constexpr std::size_t kBufferBytes = std::size_t{1} << 20;

    // Opens `path`; the reason it cannot be opened is left in `error`.
    bool open(const std::string& path, std::string* error) {
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat info {};
        // When fstat fails, fd_ stays open and the destructor closes it.
        if (fd_ < 0 || ::fstat(fd_, &info) != 0) {
            if (error) *error = std::error_code(errno, std::generic_category()).message();
            return false;
        }
        // The size at opening is what get_filelen and SEEK_END use; growth after opening is not
        // seen.
        size_ = info.st_size;
        return true;
    }
    ~BufferedFile() {
        if (fd_ >= 0) ::close(fd_);
    }

    // Each callback takes the BufferedFile as its user-data pointer, so the object must outlive
    // the SNDFILE opened on it. In wavClip and decode it is declared before the SoundFile, so it
    // is destroyed after sf_close.
    SF_VIRTUAL_IO io() const {
        SF_VIRTUAL_IO io{};
        io.get_filelen = [](void* self) { return static_cast<BufferedFile*>(self)->size_; };
        io.seek = [](sf_count_t offset, int whence, void* self) {
            return static_cast<BufferedFile*>(self)->seek(offset, whence);
        };
        io.read = [](void* out, sf_count_t count, void* self) {
            return static_cast<BufferedFile*>(self)->read(static_cast<char*>(out), count);
        };
        // Writes are answered with 0 bytes, since the file is only read.
        io.write = [](const void*, sf_count_t, void*) { return sf_count_t{0}; };
        io.tell = [](void* self) { return static_cast<BufferedFile*>(self)->at_; };
        return io;
    }

  private:
    // A place before the start is refused with -1 and at_ is kept. A place past the end is
    // allowed, and later reads there return 0.
    sf_count_t seek(sf_count_t offset, int whence) {
        const sf_count_t base = whence == SEEK_CUR ? at_ : whence == SEEK_END ? size_ : 0;
        if (base + offset < 0) return -1;
        at_ = base + offset;
        return at_;
    }

    // Each request is served from the buffer while the place lies inside it, refilling otherwise,
    // and may refill several times. It returns short only at the end of the file or on an error.
    // For example, with the buffer at 0 holding 1 MiB, place 1048570 and count 10, 6 bytes are
    // copied and then a fill at 1048576 gives the other 4.
    sf_count_t read(char* out, sf_count_t count) {
        sf_count_t done = 0;
        while (done < count) {
            // What the buffer holds from the reading place on.
            if (at_ >= bufferAt_ && at_ < bufferAt_ + bufferLength_) {
                const sf_count_t n = std::min(count - done, bufferAt_ + bufferLength_ - at_);
                std::memcpy(out + done, buffer_.data() + (at_ - bufferAt_),
                            static_cast<std::size_t>(n));
                at_ += n;
                done += n;
                continue;
            }
            // A place outside the buffer, after a seek either way, refills it from the place
            // itself, dropping what it held.
            if (!fill()) break;
        }
        return done;
    }

    // Reads the buffer full from the reading place; false at the end or on an error.
    bool fill() {
        if (buffer_.empty()) buffer_.resize(kBufferBytes);
        bufferAt_ = at_;
        bufferLength_ = 0;
        for (;;) {
            // pread reads at at_, so the descriptor's own offset plays no part; a short read just
            // leaves a shorter buffer.
            const ssize_t got = ::pread(fd_, buffer_.data(), buffer_.size(), at_);
            if (got < 0 && errno == EINTR) continue;
            // 0 is the end of the file and below 0 is an error; both end the read with the bytes
            // done so far.
            if (got <= 0) return false;
            bufferLength_ = got;
            return true;
        }
    }

    int fd_ = -1;
    sf_count_t size_ = 0;
    sf_count_t at_ = 0;
    std::vector<char> buffer_;
    // The file offset of buffer_[0]. With bufferLength_ it marks the bytes held, which are none
    // until the first fill.
    sf_count_t bufferAt_ = 0;
    sf_count_t bufferLength_ = 0;
};

// The clip is read as interleaved floats and written through libsndfile into a MemoryFile. `clip`
// receives a whole WAV file only on success; on failure `error` names the cause and `clip` is left
// alone.
bool wavClip(const std::string& recording, long long startMs, long long endMs, std::string* clip,
             std::string* error) {
    BufferedFile file;
    std::string reason;
    if (!file.open(recording, &reason)) {
        if (error) *error = recording + " cannot be read: " + reason;
        return false;
    }
    SF_INFO info{};
    SF_VIRTUAL_IO inIo = file.io();
    SoundFile in(sf_open_virtual(&inIo, SFM_READ, &info, &file), &sf_close);
    if (!in || info.channels <= 0 || info.samplerate <= 0) {
        if (error) *error = recording + " cannot be decoded: " + sf_strerror(in.get());
        return false;
    }
    // Milliseconds become frames by truncation: at 44100 Hz, 1500 ms gives frame 66150 and 1501 ms
    // gives 66194. The end is cut to the recording's length, so an end past it still yields the
    // rest.
    const sf_count_t first = startMs * info.samplerate / 1000;
    const sf_count_t last = std::min<sf_count_t>(endMs * info.samplerate / 1000, info.frames);
    if (startMs < 0 || last <= first) {
        if (error) *error = "the segment lies outside the recording";
        return false;
    }
    // The clip is built in memory: a segment far longer than a word is refused, not allowed
    // to exhaust it.
    if (last - first > kMaxClipSeconds * info.samplerate ||
        (last - first) * info.channels > kMaxClipSampleValues) {
        if (error)
            *error = "the segment is longer than a clip may be (" +
                     std::to_string(kMaxClipSeconds / 60) + " minutes)";
        return false;
    }
    if (sf_seek(in.get(), first, SEEK_SET) < 0) {
        if (error) *error = recording + " cannot be read at the segment's start";
        return false;
    }
    // All channels are kept interleaved; unlike decode, a clip is not mixed to mono.
    std::vector<float> samples(static_cast<std::size_t>((last - first) * info.channels));
    // `got` may fall short of the span if the file ends early. Only `got` frames are written
    // below, so the clip is shortened, not padded.
    const sf_count_t got = sf_readf_float(in.get(), samples.data(), last - first);
    if (got <= 0) {
        if (error) *error = recording + " cannot be read at the segment";
        return false;
    }

    SF_INFO outInfo{};
    outInfo.samplerate = info.samplerate;
    outInfo.channels = info.channels;
    const int subtype = info.format & SF_FORMAT_SUBMASK;
    // A PCM WAV source keeps its sample width, and any other source, compressed or float, is
    // written as 16-bit PCM. For example, a 24-bit WAV gives a 24-bit clip, while an MP3 or a
    // float WAV gives a 16-bit one.
    const bool pcm = (info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_WAV &&
                     (subtype == SF_FORMAT_PCM_U8 || subtype == SF_FORMAT_PCM_16 ||
                      subtype == SF_FORMAT_PCM_24 || subtype == SF_FORMAT_PCM_32);
    outInfo.format = SF_FORMAT_WAV | (pcm ? subtype : SF_FORMAT_PCM_16);
    MemoryFile memory;
    // The positional initialisation follows SF_VIRTUAL_IO's field order: get_filelen, seek, read,
    // write, tell.
    SF_VIRTUAL_IO io{memoryLength, memorySeek, memoryRead, memoryWrite, memoryTell};
    {
        // The inner scope closes the writer before memory.bytes is moved out, so what libsndfile
        // writes on close is already in the clip.
        SoundFile out(sf_open_virtual(&io, SFM_WRITE, &outInfo, &memory), &sf_close);
        if (!out) {
            if (error) *error = std::string("the clip cannot be made: ") + sf_strerror(nullptr);
            return false;
        }
        if (sf_writef_float(out.get(), samples.data(), got) != got) {
            if (error) *error = std::string("the clip cannot be made: ") + sf_strerror(out.get());
            return false;
        }
    }
    *clip = std::move(memory.bytes);
    return true;
}

// The rate and frame count are reported once through `start`. Then mono float blocks of up to 8192
// frames go to `block` until reading stops. An error met on the way makes the call false after the
// blocks already given.
bool decode(const std::string& path, const std::function<void(int, long long)>& start,
            const std::function<void(const float*, std::size_t)>& block, std::string* error) {
    BufferedFile source;
    std::string reason;
    if (!source.open(path, &reason)) {
        if (error) *error = "It cannot be read: " + reason + ".";
        return false;
    }
    SF_INFO info{};
    SF_VIRTUAL_IO io = source.io();
    SoundFile file(sf_open_virtual(&io, SFM_READ, &info, &source), &sf_close);
    if (!file) {
        if (error) *error = std::string("It cannot be decoded: ") + sf_strerror(nullptr);
        return false;
    }
    if (info.channels <= 0 || info.samplerate <= 0) {
        if (error) *error = "It holds no channels of sound.";
        return false;
    }
    // A frame count of 0 or less is passed on as 0.
    start(info.samplerate, info.frames > 0 ? static_cast<long long>(info.frames) : 0);

    constexpr sf_count_t kBlockFrames = 8192;
    const auto channels = static_cast<std::size_t>(info.channels);
    std::vector<float> interleaved(static_cast<std::size_t>(kBlockFrames) * channels);
    std::vector<float> mono(static_cast<std::size_t>(kBlockFrames));
    for (;;) {
        // Counts are in frames, each of `channels` floats, which is why `interleaved` is sized
        // frames times channels.
        const sf_count_t got = sf_readf_float(file.get(), interleaved.data(), kBlockFrames);
        if (got <= 0) break;
        const auto n = static_cast<std::size_t>(got);
        // A single channel is passed on straight from the read buffer, without a copy.
        if (channels == 1) {
            block(interleaved.data(), n);
            continue;
        }
        // Channels are averaged, not summed, so the mix stays within the inputs' range: a stereo
        // frame of 0.8 and -0.2 becomes 0.3.
        const float scale = 1.F / static_cast<float>(channels);
        for (std::size_t i = 0; i < n; ++i) {
            float sum = 0;
            for (std::size_t c = 0; c < channels; ++c)
                sum += interleaved[i * channels + c];
            mono[i] = sum * scale;
        }
        block(mono.data(), n);
    }
    // The loop ends the same way at the end and on an error, so the error state tells them apart.
    if (sf_error(file.get()) != SF_ERR_NO_ERROR) {
        if (error)
            *error = std::string("It could not be decoded to its end: ") + sf_strerror(file.get());
        return false;
    }
    return true;
}

} // namespace

} // namespace quenlith

// The program looks this entry up by the name in kSoundLibraryEntry; C linkage and default
// visibility export it unmangled.
extern "C" __attribute__((visibility("default"))) const quenlith::SoundLibrary*
quenlith_sound_library() {
    // The table is built on the first call, and the same address is returned after that, so the
    // program may keep the pointer.
    static const quenlith::SoundLibrary library = [] {
        quenlith::SoundLibrary l;
        l.version = quenlith::SoundLibrary::kVersion;
        l.decode = quenlith::decode;
        l.wavClip = quenlith::wavClip;
        return l;
    }();
    return &library;
}
