/*
 * Turns a stereo float buffer into a 16-bit WAV or an Ogg Vorbis file. The data goes block by
 * block to the target's name plus .part; for Ogg, the closed file is then read back so that each
 * page gets a serial number hashed from the target's name and a new checksum. Only then is it
 * renamed to the target. A failure after the temporary file is opened leaves its message in error
 * and removes that file.
 */
#include "AudioFileWriter.h"

#include "Dsp.h"

#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace Sfxgen {

namespace {

// Ogg's checksum is an unreflected CRC-32: the register starts at 0, the top bit goes first and
// nothing is inverted at the end, so a zlib-style CRC-32 would give other values.
uint32_t oggCrc(const uint8_t* data, size_t size)
{
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t {};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k)
                r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : (r << 1);
            t[i] = r;
        }
        return t;
    }();
    uint32_t crc = 0;
    for (size_t i = 0; i < size; ++i)
        crc = (crc << 8) ^ table[((crc >> 24) ^ data[i]) & 0xff];
    return crc;
}

// libsndfile gives each Ogg stream a random serial number; a fixed one per file name keeps
// the build's output byte for byte the same from one run to the next.
bool fixOggSerial(const std::filesystem::path& path, uint32_t serial)
{
    std::vector<uint8_t> bytes;
    {
        // The inner scope closes the reader before the same path is opened for writing.
        std::ifstream in(path, std::ios::binary);
        if (!in)
            return false;
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    size_t pos = 0;
    while (pos + 27 <= bytes.size()) {
        if (bytes[pos] != 'O' || bytes[pos + 1] != 'g' || bytes[pos + 2] != 'g' || bytes[pos + 3] != 'S')
            return false;
        size_t segments = bytes[pos + 26];
        if (pos + 27 + segments > bytes.size())
            return false;
        // The segment table's bytes add up to the body length: segments of 255 and 10 give 265, so
        // that page takes 27 + 2 + 265 = 294 bytes.
        size_t body = 0;
        for (size_t k = 0; k < segments; ++k)
            body += bytes[pos + 27 + k];
        size_t size = 27 + segments + body;
        if (pos + size > bytes.size())
            return false;
        // The checksum covers the page with its own field set to zero, so those bytes are cleared,
        // and the serial written, before oggCrc runs.
        for (int k = 0; k < 4; ++k) {
            bytes[pos + 14 + k] = static_cast<uint8_t>(serial >> (8 * k));
            bytes[pos + 22 + k] = 0;
        }
        uint32_t crc = oggCrc(bytes.data() + pos, size);
        for (int k = 0; k < 4; ++k)
            bytes[pos + 22 + k] = static_cast<uint8_t>(crc >> (8 * k));
        pos += size;
    }
    if (pos != bytes.size())
        return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// FNV-1a over the file name without its folder; files of the same name in different folders get
// the same serial.
uint32_t serialFor(const std::filesystem::path& path)
{
    uint32_t h = 2166136261u;
    for (char c : path.filename().string()) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return h;
}

}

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
    // The message is read from the handle, so this comes before sf_close.
    if (!ok)
        error = "cannot write " + temp.string() + ": " + sf_strerror(file);
    // Closing writes out the last pages, so the serial can only be fixed afterwards.
    sf_close(file);
    if (ok && format == AudioFormat::OggVorbis && !fixOggSerial(temp, serialFor(path))) {
        error = "cannot rewrite the Ogg pages of " + temp.string();
        ok = false;
    }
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
