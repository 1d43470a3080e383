/*
 * Reads clips in the browser build, choosing the way by the first four bytes of the file. RIFF
 * data is decoded whole by SDL and then served like any other decoded samples; OggS data opens a
 * stb_vorbis decoder that the reader keeps and draws from on each read. Both ways share one frame
 * position, which reads advance and seeks replace.
 */
#include "engine/audio/AudioClipReader.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "stb_vorbis.h"

namespace engine {

// The browser build decodes Ogg Vorbis with stb_vorbis (one source file, no threads, no
// build system of its own) and WAV with SDL's own reader; FLAC is not read there.
struct AudioClipReader::Encoded {
    // stb_vorbis reads from this memory without copying it, so the bytes have to live until the
    // decoder is closed.
    std::shared_ptr<const std::vector<unsigned char>> bytes;
    stb_vorbis* vorbis = nullptr;
    int fileChannels = 0;
    ~Encoded() {
        if (vorbis) stb_vorbis_close(vorbis);
    }
};

namespace {

bool startsWith(const std::vector<unsigned char>& bytes, const char* magic) {
    size_t n = std::strlen(magic);
    // The size is tested first, so a file shorter than the magic is never compared past its end.
    return bytes.size() >= n && std::memcmp(bytes.data(), magic, n) == 0;
}

// The whole WAV as interleaved 16-bit frames of at most two channels; false with `error`.
bool decodeWav(const std::vector<unsigned char>& bytes, std::vector<int16_t>& out, int& channels, int& frequency,
               std::string& error) {
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    // The argument 1 makes SDL close rw itself, on failure too, so no path here frees it.
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &data, &length)) {
        error = SDL_GetError();
        return false;
    }
    SDL_AudioCVT cvt;
    // Channels and rate are the same on both sides: only the sample format changes, and the frame
    // count stays as it was.
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, spec.channels, spec.freq) < 0) {
        error = SDL_GetError();
        SDL_FreeWAV(data);
        return false;
    }
    // SDL converts in place, so the buffer must have room for the data at its largest, which is
    // len_mult times the input.
    std::vector<Uint8> buffer(size_t(length) * size_t(cvt.len_mult));
    std::memcpy(buffer.data(), data, length);
    SDL_FreeWAV(data);
    cvt.buf = buffer.data();
    cvt.len = int(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        error = SDL_GetError();
        return false;
    }
    // A conversion changes the byte count: 1000 bytes of 8-bit samples become 2000. Without one,
    // the loaded length still holds.
    const size_t bytesOut = cvt.needed ? size_t(cvt.len_cvt) : size_t(length);
    const int fileChannels = spec.channels;
    channels = fileChannels == 1 ? 1 : 2;
    frequency = spec.freq;
    // Divides by the file's own channel count, not the output's: 24 bytes of six-channel 16-bit
    // sound are 2 frames.
    const size_t frames = bytesOut / sizeof(int16_t) / size_t(fileChannels);
    const auto* samples = reinterpret_cast<const int16_t*>(buffer.data());
    out.resize(frames * size_t(channels));
    // Keeps the first two channels and skips the rest: in a six-channel file, frame 1 starts at
    // input value 6 and lands at output value 2.
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) out[i * size_t(channels) + size_t(c)] = samples[i * size_t(fileChannels) + size_t(c)];
    return true;
}

}  // namespace

std::unique_ptr<AudioClipReader> AudioClipReader::overSamples(std::shared_ptr<const std::vector<int16_t>> samples, int channels) {
    std::unique_ptr<AudioClipReader> r(new AudioClipReader());
    r->channels_ = channels == 2 ? 2 : 1;
    r->frames_ = samples ? int64_t(samples->size() / size_t(r->channels_)) : 0;
    r->samples_ = std::move(samples);
    return r;
}

std::unique_ptr<AudioClipReader> AudioClipReader::overEncoded(std::shared_ptr<const std::vector<unsigned char>> bytes, std::string& error) {
    if (!bytes || bytes->empty()) {
        error = "empty file";
        return nullptr;
    }
    if (startsWith(*bytes, "RIFF")) {
        auto decoded = std::make_shared<std::vector<int16_t>>();
        int channels = 0, frequency = 0;
        if (!decodeWav(*bytes, *decoded, channels, frequency, error)) return nullptr;
        auto r = overSamples(std::move(decoded), channels);
        r->frequency_ = frequency;
        return r;
    }
    if (!startsWith(*bytes, "OggS")) {
        error = "not a WAV or Ogg Vorbis file";
        return nullptr;
    }
    auto encoded = std::make_unique<Encoded>();
    encoded->bytes = std::move(bytes);
    int vorbisError = 0;
    // The pointer is taken from the stream's own reference, as the parameter was emptied by the
    // move above.
    encoded->vorbis = stb_vorbis_open_memory(encoded->bytes->data(), int(encoded->bytes->size()), &vorbisError, nullptr);
    if (!encoded->vorbis) {
        error = "unreadable Ogg Vorbis (stb_vorbis error " + std::to_string(vorbisError) + ")";
        return nullptr;
    }
    stb_vorbis_info info = stb_vorbis_get_info(encoded->vorbis);
    // The rate is tested while still unsigned, so a huge one is refused before the cast to int
    // below could wrap it. Returning here also closes the decoder through the destructor of
    // Encoded.
    if (info.channels < 1 || info.channels > 64 || info.sample_rate < 1000 || info.sample_rate > 384000) {
        error = "unsupported channel count or sample rate";
        return nullptr;
    }
    std::unique_ptr<AudioClipReader> r(new AudioClipReader());
    encoded->fileChannels = info.channels;
    r->channels_ = info.channels == 1 ? 1 : 2;
    r->frequency_ = int(info.sample_rate);
    r->frames_ = int64_t(stb_vorbis_stream_length_in_samples(encoded->vorbis));
    r->encoded_ = std::move(encoded);
    return r;
}

AudioClipReader::~AudioClipReader() = default;

size_t AudioClipReader::read(int16_t* out, size_t frames) {
    if (samples_) {
        // The request is cut to what is left, so reading at the end copies nothing and returns 0.
        int64_t n = std::clamp<int64_t>(int64_t(frames), 0, frames_ - position_);
        std::memcpy(out, samples_->data() + position_ * channels_, size_t(n * channels_) * sizeof(int16_t));
        position_ += n;
        return size_t(n);
    }
    if (!encoded_) return 0;
    // stb_vorbis mixes a file of more channels down to the ones asked for; clipped to 16 bits.
    size_t got = 0;
    // One call may deliver less than asked, so it repeats until the request is met or nothing more
    // comes. The size passed counts 16-bit values while the result counts frames: if 400 of 1000
    // stereo frames arrive first, the next call writes from value 800 and asks for 1200.
    while (got < frames) {
        int n = stb_vorbis_get_samples_short_interleaved(encoded_->vorbis, channels_, out + got * size_t(channels_),
                                                         int((frames - got) * size_t(channels_)));
        if (n <= 0) break;
        got += size_t(n);
    }
    // Advances by the frames delivered, not those requested, to stay in step with the decoder.
    position_ += int64_t(got);
    return got;
}

bool AudioClipReader::seek(int64_t frame) {
    frame = std::clamp<int64_t>(frame, 0, frames_);
    // When stb_vorbis refuses the seek, the position keeps its old value.
    if (encoded_ && !stb_vorbis_seek(encoded_->vorbis, unsigned(frame))) return false;
    position_ = frame;
    return true;
}

}  // namespace engine
