/*
 * Streams rendered stereo frames into a float WAV file through libsndfile, from create() until
 * close() or destruction.
 */
#include "engine/audio/AudioCapture.h"

#include <sndfile.h>

namespace engine {

std::unique_ptr<AudioCapture> AudioCapture::create(const std::filesystem::path& file, int frequency) {
    // A failure to make the folder is not reported here; it surfaces when sf_open fails.
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    SF_INFO info{};
    info.samplerate = frequency;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* f = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!f) return nullptr;
    std::unique_ptr<AudioCapture> c(new AudioCapture());
    c->sndfile_ = f;
    c->file_ = file;
    return c;
}

AudioCapture::~AudioCapture() { close(); }

void AudioCapture::write(const float* interleavedStereo, size_t frames) {
    if (!sndfile_ || frames == 0) return;
    // Counts the frames libsndfile accepted, which may be fewer than were passed.
    frames_ += sf_writef_float(static_cast<SNDFILE*>(sndfile_), interleavedStereo, sf_count_t(frames));
}

void AudioCapture::close() {
    if (!sndfile_) return;
    sf_close(static_cast<SNDFILE*>(sndfile_));
    // The null handle makes a second close() and later writes do nothing.
    sndfile_ = nullptr;
}

}  // namespace engine
