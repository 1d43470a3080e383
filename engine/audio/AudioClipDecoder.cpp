/*
 * Decodes one in-memory clip through libsndfile for AudioClipReader. The opener wraps the encoded
 * bytes in a Stream, gives its address to libsndfile as callback data and then hands the Stream to
 * the decoder, which keeps it for as long as it lives. Reads pull float frames from the stream's
 * cursor onwards and turn them into 16-bit values, and a seek moves that same position. The whole
 * clip is never offered at once here, so a reader has to stream it.
 */
#include "engine/audio/AudioClipDecoder.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

// libsndfile reads the bytes through these callbacks, so one encoded copy in memory serves
// every voice that plays the clip, each with its own cursor.
struct AudioClipDecoder::Stream {
    std::shared_ptr<const std::vector<unsigned char>> bytes;
    sf_count_t cursor = 0;
    SNDFILE* file = nullptr;
    std::vector<float> scratch;

    static sf_count_t length(void* user) { return sf_count_t(static_cast<Stream*>(user)->bytes->size()); }
    static sf_count_t seekTo(sf_count_t offset, int whence, void* user) {
        auto* s = static_cast<Stream*>(user);
        sf_count_t size = sf_count_t(s->bytes->size());
        sf_count_t base = whence == SEEK_CUR ? s->cursor : whence == SEEK_END ? size : 0;
        // The cursor stays within 0 .. size, which keeps the copy in readInto inside the buffer:
        // with 1000 bytes, SEEK_END plus 10 lands on 1000 and the next read gives 0 bytes.
        s->cursor = std::clamp<sf_count_t>(base + offset, 0, size);
        return s->cursor;
    }
    static sf_count_t readInto(void* out, sf_count_t count, void* user) {
        auto* s = static_cast<Stream*>(user);
        sf_count_t left = sf_count_t(s->bytes->size()) - s->cursor;
        sf_count_t n = std::clamp<sf_count_t>(count, 0, left);
        if (n > 0) std::memcpy(out, s->bytes->data() + s->cursor, size_t(n));
        s->cursor += n;
        return n;
    }
    static sf_count_t writeFrom(const void*, sf_count_t, void*) { return 0; }
    static sf_count_t tell(void* user) { return static_cast<Stream*>(user)->cursor; }

    // Closing runs before the members are destroyed, so the bytes and cursor still exist if
    // libsndfile calls back while it closes.
    ~Stream() {
        if (file) sf_close(file);
    }
};

std::unique_ptr<AudioClipDecoder> AudioClipDecoder::open(std::shared_ptr<const std::vector<unsigned char>> bytes, std::string& error) {
    auto stream = std::make_unique<Stream>();
    stream->bytes = std::move(bytes);
    SF_VIRTUAL_IO io{&Stream::length, &Stream::seekTo, &Stream::readInto, &Stream::writeFrom, &Stream::tell};
    SF_INFO info{};
    stream->file = sf_open_virtual(&io, SFM_READ, &info, stream.get());
    if (!stream->file) {
        // There is no handle after a failed open, so the reason is asked for with null.
        error = sf_strerror(nullptr);
        return nullptr;
    }
    // Decoders of lossy formats may overshoot full scale; scale and clip to 16 bits ourselves.
    sf_command(stream->file, SFC_SET_NORM_FLOAT, nullptr, SF_TRUE);
    std::unique_ptr<AudioClipDecoder> d(new AudioClipDecoder());
    d->format_.fileChannels = info.channels;
    d->format_.frequency = info.samplerate;
    d->format_.frames = info.frames;
    d->stream_ = std::move(stream);
    return d;
}

// Defined here because Stream is an incomplete type in the header.
AudioClipDecoder::~AudioClipDecoder() = default;

size_t AudioClipDecoder::read(int16_t* out, size_t frames, int channels) {
    const int fc = format_.fileChannels;
    std::vector<float>& scratch = stream_->scratch;
    scratch.resize(frames * size_t(fc));
    sf_count_t got = sf_readf_float(stream_->file, scratch.data(), sf_count_t(frames));
    if (got <= 0) return 0;
    auto toShort = [](float v) {
        // NaN and infinity become silence, since rounding them to an integer has no defined
        // result.
        if (!std::isfinite(v)) return int16_t(0);
        // 0.5 becomes 16384 and -1.0 becomes -32768, while 1.0 would give 32768 and is held at
        // 32767.
        return int16_t(std::lround(std::clamp(v * 32768.f, -32768.f, 32767.f)));
    };
    for (sf_count_t i = 0; i < got; ++i) {
        // Frames lie fc values apart whatever the output holds: frame 2 of a six-channel file
        // starts at value 12. Two-channel output needs a file with at least two channels.
        const float* frame = scratch.data() + i * fc;
        if (channels == 1) {
            out[i] = toShort(frame[0]);
        } else {
            out[2 * i] = toShort(frame[0]);
            out[2 * i + 1] = toShort(frame[1]);
        }
    }
    return size_t(got);
}

bool AudioClipDecoder::seek(int64_t frame) { return sf_seek(stream_->file, sf_count_t(frame), SEEK_SET) >= 0; }

}  // namespace engine
