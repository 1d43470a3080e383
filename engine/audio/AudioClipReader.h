#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClipDecoder;

// Reads a clip's sample frames in order from any position: from decoded samples, or by
// decoding an encoded file (WAV, OGG Vorbis, FLAC) held in memory. Output is interleaved
// 16-bit, one or two channels (files with more channels keep their first two).
class AudioClipReader {
public:
    // Over decoded interleaved samples with `channels` channels.
    static std::unique_ptr<AudioClipReader> overSamples(std::shared_ptr<const std::vector<int16_t>> samples, int channels);
    // Over an encoded file's bytes; null with `error` set when they cannot be read.
    static std::unique_ptr<AudioClipReader> overEncoded(std::shared_ptr<const std::vector<unsigned char>> bytes, std::string& error);
    ~AudioClipReader();
    AudioClipReader(const AudioClipReader&) = delete;
    AudioClipReader& operator=(const AudioClipReader&) = delete;

    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Frames in the whole clip, as the file states it.
    int64_t frames() const { return frames_; }
    int64_t position() const { return position_; }

    // Up to `frames` frames into `out` (frames * channels() values); fewer only at the end.
    size_t read(int16_t* out, size_t frames);
    // Moves to `frame` (clamped to the clip); false when the file cannot seek.
    bool seek(int64_t frame);

private:
    AudioClipReader() = default;
    std::shared_ptr<const std::vector<int16_t>> samples_;
    std::unique_ptr<AudioClipDecoder> decoder_;
    int channels_ = 1;
    int frequency_ = 0;
    int64_t frames_ = 0;
    int64_t position_ = 0;
};

}  // namespace engine
