/*
 * Gives out 16-bit frames from one of two sources chosen when the reader is made: shared decoded
 * samples, or a decoder that produces them on demand. Reading and seeking branch on that source
 * but keep one frame position, so callers need not know which is behind it.
 */
#include "engine/audio/AudioClipReader.h"

#include <algorithm>
#include <cstring>

#include "engine/audio/AudioClipDecoder.h"

// The reader's rules hold in every build; decoding the file is the platform's AudioClipDecoder.

namespace engine {

std::unique_ptr<AudioClipReader> AudioClipReader::overSamples(std::shared_ptr<const std::vector<int16_t>> samples, int channels) {
    std::unique_ptr<AudioClipReader> r(new AudioClipReader());
    r->channels_ = channels == 2 ? 2 : 1;
    // Counts whole frames only: 7 stereo values make 3 frames. Null samples make an empty reader
    // whose reads return 0.
    r->frames_ = samples ? int64_t(samples->size() / size_t(r->channels_)) : 0;
    r->samples_ = std::move(samples);
    return r;
}

std::unique_ptr<AudioClipReader> AudioClipReader::overEncoded(std::shared_ptr<const std::vector<unsigned char>> bytes, std::string& error) {
    if (!bytes || bytes->empty()) {
        error = "empty file";
        return nullptr;
    }
    std::unique_ptr<AudioClipDecoder> decoder = AudioClipDecoder::open(std::move(bytes), error);
    if (!decoder) return nullptr;
    const AudioClipDecoder::Format format = decoder->format();
    if (auto whole = decoder->whole()) {
        // The samples are shared, so they outlive the decoder, which is dropped on return.
        auto r = overSamples(std::move(whole), format.fileChannels == 1 ? 1 : 2);
        r->frequency_ = format.frequency;
        return r;
    }
    // The decoder passes on what the file states, so a streamed format is checked before its
    // numbers are used; both limits are inclusive.
    if (format.fileChannels < 1 || format.fileChannels > 64 || format.frequency < 1000 || format.frequency > 384000 ||
        format.frames < 0) {
        error = "unsupported channel count or sample rate";
        return nullptr;
    }
    std::unique_ptr<AudioClipReader> r(new AudioClipReader());
    r->channels_ = format.fileChannels == 1 ? 1 : 2;
    r->frequency_ = format.frequency;
    r->frames_ = format.frames;
    r->decoder_ = std::move(decoder);
    return r;
}

// Needs the complete AudioClipDecoder, which the header only declares.
AudioClipReader::~AudioClipReader() = default;

size_t AudioClipReader::read(int16_t* out, size_t frames) {
    if (samples_) {
        // With 100 frames and the position at 90, a request for 20 gives 10.
        int64_t n = std::clamp<int64_t>(int64_t(frames), 0, frames_ - position_);
        std::memcpy(out, samples_->data() + position_ * channels_, size_t(n * channels_) * sizeof(int16_t));
        position_ += n;
        return size_t(n);
    }
    if (!decoder_) return 0;
    size_t got = decoder_->read(out, frames, channels_);
    position_ += int64_t(got);
    return got;
}

bool AudioClipReader::seek(int64_t frame) {
    frame = std::clamp<int64_t>(frame, 0, frames_);
    // A failed seek returns before the position changes.
    if (decoder_ && !decoder_->seek(frame)) return false;
    position_ = frame;
    return true;
}

}  // namespace engine
