#include "AudioFileWriter.h"

#include "Dsp.h"

#include <sndfile.h>

#include <algorithm>
#include <system_error>
#include <vector>

namespace Sfxgen {

bool AudioFileWriter::write(const std::filesystem::path& path, const AudioBuffer& buffer, AudioFormat format, std::string& error)
{
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        error = "cannot create " + path.parent_path().string() + ": " + ec.message();
        return false;
    }
    std::filesystem::path temp = path;
    temp += ".part";

    SF_INFO info {};
    info.samplerate = Dsp::kSampleRate;
    info.channels = 2;
    info.format = format == AudioFormat::Wav16 ? (SF_FORMAT_WAV | SF_FORMAT_PCM_16) : (SF_FORMAT_OGG | SF_FORMAT_VORBIS);
    SNDFILE* file = sf_open(temp.string().c_str(), SFM_WRITE, &info);
    if (!file) {
        error = "cannot open " + temp.string() + ": " + sf_strerror(nullptr);
        return false;
    }
    if (format == AudioFormat::OggVorbis) {
        double quality = 0.45;
        sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof(quality));
    } else {
        // Float input beyond full scale is clipped rather than wrapped.
        sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    }
    const size_t chunk = 8192;
    std::vector<float> interleaved(chunk * 2);
    size_t frames = buffer.frames();
    bool ok = true;
    for (size_t start = 0; start < frames && ok; start += chunk) {
        size_t n = std::min(chunk, frames - start);
        for (size_t i = 0; i < n; ++i) {
            interleaved[2 * i] = buffer.left[start + i];
            interleaved[2 * i + 1] = buffer.right[start + i];
        }
        ok = sf_writef_float(file, interleaved.data(), static_cast<sf_count_t>(n)) == static_cast<sf_count_t>(n);
    }
    if (!ok)
        error = "cannot write " + temp.string() + ": " + sf_strerror(file);
    sf_close(file);
    if (ok) {
        std::filesystem::rename(temp, path, ec);
        if (ec) {
            error = "cannot rename to " + path.string() + ": " + ec.message();
            ok = false;
        }
    }
    if (!ok)
        std::filesystem::remove(temp, ec);
    return ok;
}

}
