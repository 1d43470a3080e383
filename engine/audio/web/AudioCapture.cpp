#include "engine/audio/AudioCapture.h"

#include "engine/core/Log.h"

namespace engine {

// A capture of the mix to a file is a developer's tool of the desktop; the browser build has
// no file for it to land in that anyone could open.
std::unique_ptr<AudioCapture> AudioCapture::create(const std::filesystem::path& file, int) {
    Log::warning("Audio capture to " + file.string() + " is not available in the browser");
    return nullptr;
}

AudioCapture::~AudioCapture() = default;

void AudioCapture::write(const float*, size_t) {}

void AudioCapture::close() { sndfile_ = nullptr; }

}  // namespace engine
