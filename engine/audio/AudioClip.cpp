/*
 * Turns audio files or raw float samples into clips that hold either decoded 16-bit samples or the
 * encoded file bytes. The length decides which: loadFile() decodes short clips at once and keeps
 * the bytes of long ones. Playback goes through openReader(), which hides that difference and
 * gives each caller its own position over shared data. A clip's data does not change after
 * loading.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>

#include "engine/audio/AudioClipReader.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {
// Larger files are refused rather than read into memory whole.
constexpr std::uintmax_t kLargestFile = 256u * 1024u * 1024u;

// Atomic, so clips created on different threads still get distinct ids.
std::atomic<uint64_t> nextClipId{1};
}  // namespace

AudioClip::AudioClip() : id_(nextClipId++) {}

std::shared_ptr<AudioClip> AudioClip::load(std::string_view resourcePath) {
    auto file = Resources::resolve(resourcePath, {".ogg", ".wav", ".flac"});
    if (!file) {
        Log::warning("Audio clip not found: " + std::string(resourcePath));
        return nullptr;
    }
    return loadFile(*file);
}

// Reads the whole file, opens a reader over it to learn the format, then keeps either the bytes or
// the samples. Each failure logs a warning and returns null.
std::shared_ptr<AudioClip> AudioClip::loadFile(const std::filesystem::path& file) {
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    if (ec || size > kLargestFile) {
        Log::warning("Audio clip could not be read: " + file.string());
        return nullptr;
    }
    auto bytes = std::make_shared<std::vector<unsigned char>>(size_t(size));
    std::ifstream in(file, std::ios::binary);
    // An empty file passes this check, as reading zero bytes succeeds; the reader then rejects it.
    if (!in.read(reinterpret_cast<char*>(bytes->data()), std::streamsize(size))) {
        Log::warning("Audio clip could not be read: " + file.string());
        return nullptr;
    }
    std::string error;
    auto reader = AudioClipReader::overEncoded(bytes, error);
    if (!reader) {
        Log::warning("Audio clip could not be decoded: " + file.string() + " (" + error + ")");
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = file.stem().string();
    clip->channels_ = reader->channels();
    clip->frequency_ = reader->frequency();
    clip->frames_ = reader->frames();
    // A clip of exactly 10 s is still decoded. At 48000 Hz in stereo that is 480000 frames, or
    // 1.92 MB of samples, where a longer clip costs only its file size.
    if (clip->length() > kStreamLongerThan) {
        clip->encoded_ = std::move(bytes);
        return clip;
    }
    auto samples = std::make_shared<std::vector<int16_t>>(size_t(clip->frames_ * clip->channels_));
    size_t got = reader->read(samples->data(), size_t(clip->frames_));
    // A file may hold fewer frames than its header claims; keep what is there.
    samples->resize(got * size_t(clip->channels_));
    // The length must follow the frames really decoded, since readers over these samples count
    // frames from the vector's size.
    clip->frames_ = int64_t(got);
    clip->samples_ = std::move(samples);
    return clip;
}

// Returns null for other channel counts or for rates outside 1000 to 384000 Hz.
std::shared_ptr<AudioClip> AudioClip::fromSamples(std::string name, int channels, int frequency, const std::vector<float>& interleaved) {
    if ((channels != 1 && channels != 2) || frequency < 1000 || frequency > 384000) return nullptr;
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    // Whole frames only: 5 values in stereo make 2 frames, and the last value is dropped.
    clip->frames_ = int64_t(interleaved.size() / size_t(channels));
    auto samples = std::make_shared<std::vector<int16_t>>(size_t(clip->frames_ * channels));
    for (size_t i = 0; i < samples->size(); ++i) {
        // NaN and infinity become silence. Otherwise 0.5 gives 16384, -1 gives -32768, and 1 would
        // give 32768, so it is clamped to 32767.
        float v = std::isfinite(interleaved[i]) ? interleaved[i] : 0.f;
        (*samples)[i] = int16_t(std::lround(std::clamp(v * 32768.f, -32768.f, 32767.f)));
    }
    clip->samples_ = std::move(samples);
    return clip;
}

size_t AudioClip::memoryBytes() const {
    if (encoded_) return encoded_->size();
    return samples_ ? samples_->size() * sizeof(int16_t) : 0;
}

// The shared empty vector lets this return a reference even when the clip is streamed.
const std::vector<int16_t>& AudioClip::samples() const {
    static const std::vector<int16_t> none;
    return samples_ ? *samples_ : none;
}

// Each call starts at the first frame with its own cursor. The reader shares ownership of the
// data, so it can outlive the clip. For a streamed clip the result is null if the bytes cannot be
// opened again.
std::unique_ptr<AudioClipReader> AudioClip::openReader() const {
    if (encoded_) {
        std::string error;
        auto reader = AudioClipReader::overEncoded(encoded_, error);
        if (!reader) Log::warning("Audio clip could not be decoded again: " + name_ + " (" + error + ")");
        return reader;
    }
    return AudioClipReader::overSamples(samples_, channels_);
}

}  // namespace engine
