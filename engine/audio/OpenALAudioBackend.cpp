/*
 * Plays voices through OpenAL Soft, either on a sound device or on a loopback device whose
 * rendered mix goes to a sink. A decoded clip sits whole in one buffer shared by its voices; a
 * streamed clip gets a reader and a small set of buffers that feed() keeps refilling. Voices that
 * OpenAL cannot take are handed to overflow_ under the same id, so lookups have to consider both
 * places. AL calls act on the current context, so entry points select this backend's own before
 * they make any.
 */
#include "engine/audio/OpenALAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <deque>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipReader.h"

namespace engine {

namespace {
// Six buffers of 8192 frames hold about a second at 44.1 kHz: a frame loop that stalls for
// less than that never starves a stream.
constexpr int kStreamBuffers = 6;
// Pitch shortens the reserve: 6 * 8192 = 49152 frames last 1.11 s at 44.1 kHz and pitch 1, but
// 0.56 s at pitch 2.
constexpr size_t kStreamFrames = 8192;
// The loopback renders in slices so that streams are refilled between them.
constexpr size_t kRenderSlice = 1024;
// Every buffer is stereo, so voices need stereo sources; a few mono ones are kept anyway.
constexpr ALCint kStereoSources = 1024;
constexpr ALCint kMonoSources = 16;

ALCdevice* asDevice(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* asContext(void* p) { return static_cast<ALCcontext*>(p); }

// Mono is played as two equal channels: a centred mono source would be panned 3 dB down.
const int16_t* asStereo(const int16_t* samples, size_t frames, int channels, std::vector<int16_t>& scratch) {
    // Stereo input is returned as it is. For mono, 5, 7 becomes 5, 5, 7, 7 in scratch, and the
    // result is valid only until scratch is used again.
    if (channels == 2) return samples;
    scratch.resize(frames * 2);
    for (size_t i = 0; i < frames; ++i) scratch[2 * i] = scratch[2 * i + 1] = samples[i];
    return scratch.data();
}
}  // namespace

// One clip sounding on one AL source. A stream's buffers are either queued, in play order, or
// spare and ready to refill. The buffer of a decoded clip is in neither list, because buffers_
// shares it between voices.
struct OpenALAudioBackend::Voice {
    struct Queued {
        ALuint buffer;
        int64_t start;  // the clip frame the buffer begins with
        ALint frames;
    };
    ALuint source = 0;
    std::shared_ptr<const AudioClip> clip;
    // The latest settings. feed() reads the loop flag from here, since a stream loops by rewinding
    // its reader.
    VoiceSettings settings;
    std::unique_ptr<AudioClipReader> reader;  // streamed clips only
    std::deque<Queued> queued;
    std::vector<ALuint> spare;
    std::vector<int16_t> block;
    bool exhausted = false;  // a stream with nothing more to queue
};

std::unique_ptr<OpenALAudioBackend> OpenALAudioBackend::openDevice(std::string& error) {
    // On each early return below, b is destroyed and its destructor closes whatever had been
    // opened by then.
    std::unique_ptr<OpenALAudioBackend> b(new OpenALAudioBackend());
    b->device_ = alcOpenDevice(nullptr);
    if (!b->device_) {
        error = "no sound device could be opened";
        return nullptr;
    }
    const ALCint attributes[] = {ALC_STEREO_SOURCES, kStereoSources, ALC_MONO_SOURCES, kMonoSources, 0};
    if (!b->openContext(attributes, error)) return nullptr;
    ALCint frequency = 0;
    alcGetIntegerv(asDevice(b->device_), ALC_FREQUENCY, 1, &frequency);
    b->frequency_ = frequency;
    return b;
}

std::unique_ptr<OpenALAudioBackend> OpenALAudioBackend::openLoopback(int frequency, Sink sink, std::string& error) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        error = "this OpenAL has no loopback device";
        return nullptr;
    }
    // The loopback calls belong to an extension, so their addresses are looked up at run time
    // instead of being linked.
    auto openLoop = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto formatSupported =
        reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openLoop || !formatSupported || !renderSamples) {
        error = "this OpenAL has no loopback device";
        return nullptr;
    }
    std::unique_ptr<OpenALAudioBackend> b(new OpenALAudioBackend());
    b->loopback_ = true;
    b->frequency_ = frequency;
    b->sink_ = std::move(sink);
    b->renderSamples_ = reinterpret_cast<void*>(renderSamples);
    b->device_ = openLoop(nullptr);
    if (!b->device_) {
        error = "the loopback device did not open";
        return nullptr;
    }
    if (!formatSupported(asDevice(b->device_), frequency, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        error = "the loopback device cannot render stereo float at " + std::to_string(frequency) + " Hz";
        return nullptr;
    }
    // No limiter and no HRTF: the capture is the plain sum of the voices at their gains.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY, frequency, ALC_HRTF_SOFT, ALC_FALSE, ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE,
                                 ALC_STEREO_SOURCES, kStereoSources, ALC_MONO_SOURCES, kMonoSources, 0};
    if (!b->openContext(attributes, error)) return nullptr;
    return b;
}

bool OpenALAudioBackend::openContext(const int* attributes, std::string& error) {
    context_ = alcCreateContext(asDevice(device_), attributes);
    if (!context_) {
        error = "no OpenAL context could be made";
        return false;
    }
    alcMakeContextCurrent(asContext(context_));
    // With distance attenuation off and the sources pinned to the listener by takeSource(), gain
    // alone decides how loud a voice is.
    alDistanceModel(AL_NONE);
    return true;
}

OpenALAudioBackend::~OpenALAudioBackend() {
    if (context_) {
        makeCurrent();
        std::vector<uint32_t> ids;
        // stop() erases from voices_, so the ids are copied first; looping over the map itself
        // would leave the iterator dangling.
        for (auto& [id, v] : voices_) ids.push_back(id);
        for (uint32_t id : ids) stop(id);
        // stop() has returned the voices' sources to this list with their buffers detached.
        // Buffers follow the sources because AL refuses to delete one that is still attached.
        if (!freeSources_.empty()) alDeleteSources(ALsizei(freeSources_.size()), freeSources_.data());
        for (auto& [id, b] : buffers_) alDeleteBuffers(1, &b.buffer);
        // A context has to stop being current before it is destroyed.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(asContext(context_));
    }
    if (device_) alcCloseDevice(asDevice(device_));
}

void OpenALAudioBackend::makeCurrent() const {
    // A capture and the device backend may both exist for a moment while voices move over.
    if (alcGetCurrentContext() != asContext(context_)) alcMakeContextCurrent(asContext(context_));
}

// Uploads a decoded clip once and shares the buffer between its voices, keyed by clip id. The
// owner is kept as a weak reference, so the cache does not keep a clip alive. A result of 0 makes
// start() fall back to overflow_.
unsigned OpenALAudioBackend::bufferFor(const AudioClip& clip, std::shared_ptr<const AudioClip> owner) {
    if (auto it = buffers_.find(clip.id()); it != buffers_.end() && !it->second.clip.expired()) return it->second.buffer;
    const auto& samples = clip.samples();
    const size_t frames = samples.size() / size_t(clip.channels());
    const int16_t* data = asStereo(samples.data(), frames, clip.channels(), stereo_);
    // AL holds an error until it is read; this discards an older one that would otherwise be
    // blamed on the calls below.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return 0;
    alBufferData(buffer, AL_FORMAT_STEREO16, data, ALsizei(frames * 2 * sizeof(int16_t)), clip.frequency());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    buffers_[clip.id()] = {owner, buffer};
    return buffer;
}

// Prefers a source that stop() gave back, and generates a new one only when none is free. False
// means that AL would not give another.
bool OpenALAudioBackend::takeSource(unsigned& source) {
    if (!freeSources_.empty()) {
        source = freeSources_.back();
        freeSources_.pop_back();
        return true;
    }
    alGetError();
    ALuint s = 0;
    alGenSources(1, &s);
    if (alGetError() != AL_NO_ERROR) return false;
    // These settings send the clip's left and right channels straight to the output, without
    // panning or distance. stop() leaves them alone, so a recycled source needs no second setup.
    alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(s, AL_POSITION, 0, 0, 0);
    alSourcef(s, AL_ROLLOFF_FACTOR, 0);
    alSourcei(s, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    source = s;
    return true;
}

void OpenALAudioBackend::applySettings(unsigned source, const VoiceSettings& s) {
    // A one-shot's scale can push the gain past 1; 1.5 is played as 1.
    alSourcef(source, AL_GAIN, std::clamp(s.gain, 0.f, 1.f));
    alSourcef(source, AL_PITCH, std::clamp(s.pitch, 0.01f, 4.f));
}

bool OpenALAudioBackend::start(uint32_t id, std::shared_ptr<const AudioClip> clip, double position, const VoiceSettings& settings) {
    makeCurrent();
    // Starting an id that is in use replaces its voice, whether it lives here or in overflow_.
    stop(id);
    if (!clip) return false;
    ALuint source = 0;
    // The empty check comes first so that no source is taken for a clip with nothing to play.
    if (clip->frames() <= 0 || !takeSource(source)) return overflow_.start(id, clip, position, settings);
    auto voice = std::make_unique<Voice>();
    voice->source = source;
    voice->clip = clip;
    voice->settings = settings;
    applySettings(source, settings);
    // 1.5 s at 44100 Hz is frame 66150; a position before the start or past the end is cut to the
    // clip.
    const int64_t frame = std::clamp<int64_t>(std::llround(position * clip->frequency()), 0, clip->frames());
    alGetError();
    bool ready = false;
    if (!clip->streamed()) {
        if (ALuint buffer = bufferFor(*clip, clip)) {
            alSourcei(source, AL_BUFFER, ALint(buffer));
            alSourcei(source, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
            alSourcei(source, AL_SAMPLE_OFFSET, ALint(frame));
            ready = true;
        }
    } else {
        voice->reader = clip->openReader();
        if (voice->reader && voice->reader->seek(frame)) {
            // AL_LOOPING would repeat the queued buffers, not the clip, and a recycled source may
            // still have it on from a decoded clip.
            alSourcei(source, AL_LOOPING, AL_FALSE);
            voice->spare.resize(kStreamBuffers);
            alGenBuffers(kStreamBuffers, voice->spare.data());
            // When generating failed, spare holds no real buffers, and clearing it keeps stop()
            // from deleting them.
            if (alGetError() == AL_NO_ERROR) feed(*voice);
            else voice->spare.clear();
        }
    }
    // A stream is ready once something is queued. Starting one at its very end without looping
    // queues nothing and goes to overflow_.
    if (voice->reader) ready = !voice->queued.empty();
    if (ready) alSourcePlay(source);
    // Stored before the check, so that stop() can find the voice and release its source and
    // buffers if the start failed.
    voices_[id] = std::move(voice);
    if (!ready || alGetError() != AL_NO_ERROR) {
        stop(id);
        return overflow_.start(id, clip, position, settings);
    }
    return true;
}

// Takes back the buffers AL has finished with, then fills and queues spare ones until none is left
// or the clip runs out. The caller must have made the context current, and the voice must have a
// reader.
void OpenALAudioBackend::feed(Voice& v) {
    ALint processed = 0;
    alGetSourcei(v.source, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0 && !v.queued.empty(); --processed) {
        ALuint b = 0;
        // AL returns buffers in the order they were queued, so the one coming back is the front of
        // queued.
        alSourceUnqueueBuffers(v.source, 1, &b);
        v.queued.pop_front();
        v.spare.push_back(b);
    }
    const int channels = v.clip->channels();
    v.block.resize(kStreamFrames * size_t(channels));
    while (!v.spare.empty() && !v.exhausted) {
        // A looping clip of 10000 frames is queued as 8192 frames from 0, 1808 from 8192, then
        // 8192 from 0 again.
        int64_t start = v.reader->position();
        size_t n = v.reader->read(v.block.data(), kStreamFrames);
        // A buffer never spans the loop point, so a queued buffer maps to one run of frames.
        if (n == 0 && v.settings.loop && start > 0 && v.reader->seek(0)) {
            start = 0;
            n = v.reader->read(v.block.data(), kStreamFrames);
        }
        if (n == 0) {
            // playing() needs this flag to tell a stream that has finished from one that merely
            // ran dry.
            v.exhausted = true;
            break;
        }
        ALuint b = v.spare.back();
        v.spare.pop_back();
        const int16_t* data = asStereo(v.block.data(), n, channels, stereo_);
        // AL copies the data, so block and stereo_ can be reused for the next buffer at once.
        alBufferData(b, AL_FORMAT_STEREO16, data, ALsizei(n * 2 * sizeof(int16_t)), v.clip->frequency());
        alSourceQueueBuffers(v.source, 1, &b);
        v.queued.push_back({b, start, ALint(n)});
    }
    ALint state = 0;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    // The frame loop stalled for longer than the queue lasts: carry on where the stream is.
    if (state == AL_STOPPED && !v.queued.empty()) alSourcePlay(v.source);
}

void OpenALAudioBackend::update(uint32_t id, const VoiceSettings& settings) {
    auto it = voices_.find(id);
    if (it == voices_.end()) {
        overflow_.update(id, settings);
        return;
    }
    makeCurrent();
    Voice& v = *it->second;
    v.settings = settings;
    applySettings(v.source, settings);
    if (!v.clip->streamed()) alSourcei(v.source, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
}

void OpenALAudioBackend::stop(uint32_t id) {
    overflow_.stop(id);
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    makeCurrent();
    Voice& v = *it->second;
    alSourceStop(v.source);
    // Setting buffer 0 on a stopped source detaches its whole queue, which must happen before the
    // buffers can be deleted. A decoded clip's buffer stays in buffers_ for later voices.
    alSourcei(v.source, AL_BUFFER, 0);
    for (auto& q : v.queued) v.spare.push_back(q.buffer);
    if (!v.spare.empty()) alDeleteBuffers(ALsizei(v.spare.size()), v.spare.data());
    alSourcef(v.source, AL_PITCH, 1.f);
    freeSources_.push_back(v.source);
    voices_.erase(it);
}

bool OpenALAudioBackend::playing(uint32_t id) const {
    if (overflow_.playing(id)) return true;
    auto it = voices_.find(id);
    if (it == voices_.end()) return false;
    makeCurrent();
    const Voice& v = *it->second;
    ALint state = 0;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    // A stream whose queue ran dry is stopped in AL but still counts as playing while its reader
    // has more; otherwise AudioSystem::beginFrame() would drop it during a stall.
    if (v.clip->streamed()) return state != AL_STOPPED || !v.exhausted;
    return state != AL_STOPPED;
}

double OpenALAudioBackend::position(uint32_t id) const {
    if (overflow_.playing(id)) return overflow_.position(id);
    auto it = voices_.find(id);
    if (it == voices_.end()) return 0.0;
    makeCurrent();
    const Voice& v = *it->second;
    ALint offset = 0;
    alGetSourcei(v.source, AL_SAMPLE_OFFSET, &offset);
    const double rate = v.clip->frequency();
    // One buffer holds the whole clip, so the offset is already a clip frame: 22050 at 44100 Hz is
    // 0.5 s.
    if (!v.clip->streamed()) return offset / rate;
    ALint state = 0;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    // Starved (the frame loop stalled): everything queued has played.
    if (state == AL_STOPPED)
        return v.queued.empty() ? v.clip->length() : double(v.queued.back().start + v.queued.back().frames) / rate;
    // The offset counts from the first buffer still queued, played ones included.
    for (const auto& q : v.queued) {
        // Across a loop point, with 1808 frames from 8192 and then 8192 frames from 0 queued,
        // offset 2000 passes the first buffer and leaves 192, so the clip stands at frame 192.
        if (offset < q.frames) return double(q.start + offset) / rate;
        offset -= q.frames;
    }
    return v.queued.empty() ? v.clip->length() : double(v.queued.back().start + v.queued.back().frames) / rate;
}

void OpenALAudioBackend::setListenerGain(float gain) {
    makeCurrent();
    alListenerf(AL_GAIN, gain);
}

void OpenALAudioBackend::service() {
    makeCurrent();
    for (auto& [id, v] : voices_)
        if (v->reader) feed(*v);
    // Buffers of clips nobody holds any more are given back.
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        // A voice holds its clip by shared_ptr, so an expired clip has no voice left that could be
        // using the buffer.
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.buffer);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

void OpenALAudioBackend::advance(double seconds) {
    overflow_.advance(seconds);
    // A device plays by its own clock, so here the step matters only to overflow_; the loopback
    // renders nothing until it is asked to.
    if (!loopback_) {
        service();
        return;
    }
    if (seconds <= 0) return;
    // Whole frames of output per step, with the remainder carried so that time never drifts.
    renderedSeconds_ += seconds;
    // Steps of 0.016 s at 44100 Hz are 705.6 frames each; rounding the running total gives 706,
    // 705, 706 and so on, where rounding each step would gain 0.4 frames every time.
    const long long target = std::llround(renderedSeconds_ * frequency_);
    if (target > renderedFrames_) render(size_t(target - renderedFrames_));
}

void OpenALAudioBackend::render(size_t frames) {
    makeCurrent();
    auto renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(renderSamples_);
    renderBuffer_.resize(kRenderSlice * 2);
    while (frames > 0) {
        // 2500 frames are rendered as 1024, 1024 and 452. Without a refill before each slice, one
        // long step could use up all that a stream has queued and leave a gap in the mix.
        const size_t n = std::min(frames, kRenderSlice);
        for (auto& [id, v] : voices_)
            if (v->reader) feed(*v);
        renderSamples(asDevice(device_), renderBuffer_.data(), ALCsizei(n));
        if (sink_) sink_(renderBuffer_.data(), n);
        renderedFrames_ += (long long)n;
        frames -= n;
    }
}

}  // namespace engine
