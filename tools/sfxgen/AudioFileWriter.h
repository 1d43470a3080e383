#pragma once

#include "AudioBuffer.h"

#include <filesystem>
#include <string>

namespace Sfxgen {

enum class AudioFormat {
    Wav16,
    OggVorbis,
};

// Writes a buffer with libsndfile: first to a temporary file beside the target, then renamed,
// so an interrupted run never leaves a half-written sound behind.
class AudioFileWriter {
public:
    // Returns false and fills `error` when the file cannot be written.
    static bool write(const std::filesystem::path& path, const AudioBuffer& buffer, AudioFormat format, std::string& error);
};

}
