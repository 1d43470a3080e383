#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The platform's decoder of one encoded clip held in memory, for AudioClipReader: libsndfile on
// the desktop; stb_vorbis and SDL's WAV reader in the browser build (engine/audio/web).
class AudioClipDecoder {
public:
    // A decoder of `bytes` (not empty); null with `error` set when they cannot be read.
    static std::unique_ptr<AudioClipDecoder> open(std::shared_ptr<const std::vector<unsigned char>> bytes, std::string& error);
    ~AudioClipDecoder();

    // What the file states, unchecked: the reader decides what it plays.
    struct Format {
        int fileChannels = 0;
        int frequency = 0;
        int64_t frames = 0;
    };
    const Format& format() const { return format_; }
    // The whole clip as interleaved frames of at most two channels, for a format the platform
    // decodes at once; null when the decoder streams.
    std::shared_ptr<const std::vector<int16_t>> whole() const { return whole_; }

    // Up to `frames` frames of `channels` (1 or 2) 16-bit values into `out`; fewer only at the end.
    size_t read(int16_t* out, size_t frames, int channels);
    // Moves to `frame`; false when the file cannot seek.
    bool seek(int64_t frame);

private:
    struct Stream;
    AudioClipDecoder() = default;
    std::unique_ptr<Stream> stream_;
    std::shared_ptr<const std::vector<int16_t>> whole_;
    Format format_;
};

}  // namespace engine
