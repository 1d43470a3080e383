#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClipReader;

// A sound in memory, named after its file without extension. Short clips are decoded once on
// load; long ones (music) stay encoded in memory and are decoded while they play, so a table
// of every track costs what the files cost, not minutes of raw samples.
class AudioClip {
public:
    // Clips longer than this many seconds stay encoded.
    static constexpr double kStreamLongerThan = 10.0;

    // "Audio/BGM/puzzle_jazz" in the resources folder: the first of .ogg, .wav, .flac found.
    // Absent (and a log line) when there is none or it cannot be decoded.
    static std::shared_ptr<AudioClip> load(std::string_view resourcePath);
    static std::shared_ptr<AudioClip> loadFile(const std::filesystem::path& file);
    // A clip from interleaved samples in -1 .. 1 (one or two channels).
    static std::shared_ptr<AudioClip> fromSamples(std::string name, int channels, int frequency, const std::vector<float>& interleaved);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    int64_t frames() const { return frames_; }
    // Seconds.
    double length() const { return frequency_ > 0 ? double(frames_) / frequency_ : 0.0; }
    bool streamed() const { return encoded_ != nullptr; }
    // Bytes of sample or file data this clip holds.
    size_t memoryBytes() const;
    // Distinct for every clip made in this process.
    uint64_t id() const { return id_; }

    // Decoded interleaved samples; empty for a streamed clip.
    const std::vector<int16_t>& samples() const;
    // A reader from the first frame on, for playing or decoding the whole clip.
    std::unique_ptr<AudioClipReader> openReader() const;

private:
    AudioClip();
    std::string name_;
    int channels_ = 1;
    int frequency_ = 0;
    int64_t frames_ = 0;
    uint64_t id_ = 0;
    std::shared_ptr<const std::vector<int16_t>> samples_;
    std::shared_ptr<const std::vector<unsigned char>> encoded_;
};

}  // namespace engine
