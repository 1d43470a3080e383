#include "engine/audio/AudioClipDecoder.h"

#include <SDL.h>

#include <cstring>

#include "stb_vorbis.h"

namespace engine {

// The browser build decodes Ogg Vorbis with stb_vorbis (one source file, no threads, no
// build system of its own) and WAV with SDL's own reader, whole at once; FLAC is not read there.
struct AudioClipDecoder::Stream {
    std::shared_ptr<const std::vector<unsigned char>> bytes;
    stb_vorbis* vorbis = nullptr;
    ~Stream() {
        if (vorbis) stb_vorbis_close(vorbis);
    }
};

namespace {

bool startsWith(const std::vector<unsigned char>& bytes, const char* magic) {
    size_t n = std::strlen(magic);
    return bytes.size() >= n && std::memcmp(bytes.data(), magic, n) == 0;
}

// The whole WAV as interleaved 16-bit frames of at most two channels; false with `error`.
bool decodeWav(const std::vector<unsigned char>& bytes, std::vector<int16_t>& out, int& fileChannels, int& frequency,
               std::string& error) {
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &data, &length)) {
        error = SDL_GetError();
        return false;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, spec.channels, spec.freq) < 0) {
        error = SDL_GetError();
        SDL_FreeWAV(data);
        return false;
    }
    std::vector<Uint8> buffer(size_t(length) * size_t(cvt.len_mult));
    std::memcpy(buffer.data(), data, length);
    SDL_FreeWAV(data);
    cvt.buf = buffer.data();
    cvt.len = int(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        error = SDL_GetError();
        return false;
    }
    const size_t bytesOut = cvt.needed ? size_t(cvt.len_cvt) : size_t(length);
    fileChannels = spec.channels;
    frequency = spec.freq;
    const int channels = fileChannels == 1 ? 1 : 2;
    const size_t frames = bytesOut / sizeof(int16_t) / size_t(fileChannels);
    const auto* samples = reinterpret_cast<const int16_t*>(buffer.data());
    out.resize(frames * size_t(channels));
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) out[i * size_t(channels) + size_t(c)] = samples[i * size_t(fileChannels) + size_t(c)];
    return true;
}

}  // namespace

std::unique_ptr<AudioClipDecoder> AudioClipDecoder::open(std::shared_ptr<const std::vector<unsigned char>> bytes, std::string& error) {
    std::unique_ptr<AudioClipDecoder> d(new AudioClipDecoder());
    if (startsWith(*bytes, "RIFF")) {
        auto decoded = std::make_shared<std::vector<int16_t>>();
        if (!decodeWav(*bytes, *decoded, d->format_.fileChannels, d->format_.frequency, error)) return nullptr;
        d->whole_ = std::move(decoded);
        return d;
    }
    if (!startsWith(*bytes, "OggS")) {
        error = "not a WAV or Ogg Vorbis file";
        return nullptr;
    }
    auto stream = std::make_unique<Stream>();
    stream->bytes = std::move(bytes);
    int vorbisError = 0;
    stream->vorbis = stb_vorbis_open_memory(stream->bytes->data(), int(stream->bytes->size()), &vorbisError, nullptr);
    if (!stream->vorbis) {
        error = "unreadable Ogg Vorbis (stb_vorbis error " + std::to_string(vorbisError) + ")";
        return nullptr;
    }
    stb_vorbis_info info = stb_vorbis_get_info(stream->vorbis);
    d->format_.fileChannels = info.channels;
    // A rate past int's range is read as one the reader turns down, not as a wrapped one.
    d->format_.frequency = info.sample_rate > 384000 ? 384001 : int(info.sample_rate);
    d->format_.frames = int64_t(stb_vorbis_stream_length_in_samples(stream->vorbis));
    d->stream_ = std::move(stream);
    return d;
}

AudioClipDecoder::~AudioClipDecoder() = default;

size_t AudioClipDecoder::read(int16_t* out, size_t frames, int channels) {
    // stb_vorbis mixes a file of more channels down to the ones asked for; clipped to 16 bits.
    size_t got = 0;
    while (got < frames) {
        int n = stb_vorbis_get_samples_short_interleaved(stream_->vorbis, channels, out + got * size_t(channels),
                                                         int((frames - got) * size_t(channels)));
        if (n <= 0) break;
        got += size_t(n);
    }
    return got;
}

bool AudioClipDecoder::seek(int64_t frame) { return stb_vorbis_seek(stream_->vorbis, unsigned(frame)) != 0; }

}  // namespace engine
