#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>

namespace engine {

// Writes a rendered stereo mix into a WAV file (32-bit float, so levels are kept exactly).
class AudioCapture {
public:
    // Null when the file cannot be created.
    static std::unique_ptr<AudioCapture> create(const std::filesystem::path& file, int frequency);
    ~AudioCapture();
    AudioCapture(const AudioCapture&) = delete;
    AudioCapture& operator=(const AudioCapture&) = delete;

    void write(const float* interleavedStereo, size_t frames);
    // Finishes the file; later writes are dropped.
    void close();
    long long framesWritten() const { return frames_; }
    const std::filesystem::path& file() const { return file_; }

private:
    AudioCapture() = default;
    void* sndfile_ = nullptr;
    std::filesystem::path file_;
    long long frames_ = 0;
};

}  // namespace engine
