/*
 * Reads 16-bit frames, mono or stereo, from either decoded samples or an encoded file held in
 * memory. A reader has one of the two sources, and read() and seek() choose their path by which
 * one is set. Encoded data passes through libsndfile as floats and is converted here, with
 * position_ counting frames in both cases. The source is shared while the position belongs to the
 * reader, so several readers can play one clip independently.
 */
#include "engine/audio/AudioClipReader.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

// libsndfile reads the bytes through these callbacks, so one encoded copy in memory serves
// every voice that plays the clip, each with its own cursor.
struct AudioClipReader::Encoded {
    std::shared_ptr<const std::vector<unsigned char>> bytes;
    // Counted in bytes of the encoded file, unlike the reader's position_, which counts frames.
    sf_count_t cursor = 0;
    SNDFILE* file = nullptr;
    // The file's own channel count, which may exceed the one or two channels the reader delivers.
    int fileChannels = 0;

    static sf_count_t length(void* user) { return sf_count_t(static_cast<Encoded*>(user)->bytes->size()); }
    static sf_count_t seekTo(sf_count_t offset, int whence, void* user) {
        auto* e = static_cast<Encoded*>(user);
        sf_count_t size = sf_count_t(e->bytes->size());
        sf_count_t base = whence == SEEK_CUR ? e->cursor : whence == SEEK_END ? size : 0;
        // Keeps the cursor inside the data: with 1000 bytes, seeking 50 past the end lands on
        // 1000, where the next read returns 0.
        e->cursor = std::clamp<sf_count_t>(base + offset, 0, size);
        return e->cursor;
    }
    static sf_count_t readInto(void* out, sf_count_t count, void* user) {
        auto* e = static_cast<Encoded*>(user);
        sf_count_t left = sf_count_t(e->bytes->size()) - e->cursor;
        // Near the end fewer bytes than asked are returned, which tells libsndfile that the data
        // is over.
        sf_count_t n = std::clamp<sf_count_t>(count, 0, left);
        if (n > 0) std::memcpy(out, e->bytes->data() + e->cursor, size_t(n));
        e->cursor += n;
        return n;
    }
    // Fills the write slot of the callback table; the file is opened only for reading.
    static sf_count_t writeFrom(const void*, sf_count_t, void*) { return 0; }
    static sf_count_t tell(void* user) { return static_cast<Encoded*>(user)->cursor; }

    // The handle is closed in the body, before the members go, so `bytes` is still there if
    // libsndfile calls back while closing.
    ~Encoded() {
        if (file) sf_close(file);
    }
};

// Null samples give a reader with no frames, whose read() returns 0.
std::unique_ptr<AudioClipReader> AudioClipReader::overSamples(std::shared_ptr<const std::vector<int16_t>> samples, int channels) {
    std::unique_ptr<AudioClipReader> r(new AudioClipReader());
    r->channels_ = channels == 2 ? 2 : 1;
    r->frames_ = samples ? int64_t(samples->size() / size_t(r->channels_)) : 0;
    r->samples_ = std::move(samples);
    return r;
}

std::unique_ptr<AudioClipReader> AudioClipReader::overEncoded(std::shared_ptr<const std::vector<unsigned char>> bytes, std::string& error) {
    if (!bytes || bytes->empty()) {
        error = "empty file";
        return nullptr;
    }
    // Kept on the heap because libsndfile stores this address as its user pointer; it must not
    // move when ownership passes to the reader.
    auto encoded = std::make_unique<Encoded>();
    encoded->bytes = std::move(bytes);
    SF_VIRTUAL_IO io{&Encoded::length, &Encoded::seekTo, &Encoded::readInto, &Encoded::writeFrom, &Encoded::tell};
    SF_INFO info{};
    encoded->file = sf_open_virtual(&io, SFM_READ, &info, encoded.get());
    if (!encoded->file) {
        error = sf_strerror(nullptr);
        return nullptr;
    }
    // Returning from here destroys `encoded`, which also closes the handle.
    if (info.channels < 1 || info.channels > 64 || info.samplerate < 1000 || info.samplerate > 384000 || info.frames < 0) {
        error = "unsupported channel count or sample rate";
        return nullptr;
    }
    // Decoders of lossy formats may overshoot full scale; scale and clip to 16 bits ourselves.
    sf_command(encoded->file, SFC_SET_NORM_FLOAT, nullptr, SF_TRUE);
    std::unique_ptr<AudioClipReader> r(new AudioClipReader());
    encoded->fileChannels = info.channels;
    // Files with more than two channels are delivered as stereo.
    r->channels_ = info.channels == 1 ? 1 : 2;
    r->frequency_ = info.samplerate;
    r->frames_ = info.frames;
    r->encoded_ = std::move(encoded);
    return r;
}

AudioClipReader::~AudioClipReader() = default;

// `out` needs room for `frames` times channels() values. The result is the number of frames
// written, and 0 at the end or on a decoding failure.
size_t AudioClipReader::read(int16_t* out, size_t frames) {
    if (samples_) {
        // With 100 frames and the position at 90, asking for 20 yields 10.
        int64_t n = std::clamp<int64_t>(int64_t(frames), 0, frames_ - position_);
        std::memcpy(out, samples_->data() + position_ * channels_, size_t(n * channels_) * sizeof(int16_t));
        position_ += n;
        return size_t(n);
    }
    if (!encoded_) return 0;
    const int fc = encoded_->fileChannels;
    // libsndfile delivers all channels of the file, so the buffer is sized by the file's count and
    // not by the output's.
    scratch_.resize(frames * size_t(fc));
    sf_count_t got = sf_readf_float(encoded_->file, scratch_.data(), sf_count_t(frames));
    if (got <= 0) return 0;
    auto toShort = [](float v) {
        if (!std::isfinite(v)) return int16_t(0);
        return int16_t(std::lround(std::clamp(v * 32768.f, -32768.f, 32767.f)));
    };
    for (sf_count_t i = 0; i < got; ++i) {
        // In a six-channel file frame 2 starts at value 12, and values 12 and 13 become left and
        // right; the other four are skipped without mixing.
        const float* frame = scratch_.data() + i * fc;
        if (channels_ == 1) {
            out[i] = toShort(frame[0]);
        } else {
            out[2 * i] = toShort(frame[0]);
            out[2 * i + 1] = toShort(frame[1]);
        }
    }
    position_ += got;
    return size_t(got);
}

// Out-of-range targets are clamped, and the end itself is allowed. If the decoder cannot seek,
// position_ keeps its old value.
bool AudioClipReader::seek(int64_t frame) {
    frame = std::clamp<int64_t>(frame, 0, frames_);
    if (encoded_) {
        if (sf_seek(encoded_->file, sf_count_t(frame), SEEK_SET) < 0) return false;
    }
    position_ = frame;
    return true;
}

}  // namespace engine
