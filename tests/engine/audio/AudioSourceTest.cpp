/*
 * Exercises audio clips and the sources that play them. The clip tests write tones or a broken
 * file below the resource folder of an AudioWorld, then load them by a path without extension. The
 * source tests build clips from samples in memory and advance time with the harness's step, so
 * positions and endings follow from frame counts at 30 frames a second, not from a sound device. A
 * source plays its own clip and any number of overlapping one-shots, and isPlaying answers for
 * both.
 */
#include <gtest/gtest.h>

#include <sndfile.h>

#include <fstream>

#include "engine/testing/AudioTestKit.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipReader.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"

using namespace engine;
using audiotest::AudioWorld;

namespace {

// Makes a source on an object of its own. The clip may be null, for tests that play nothing but
// one-shots. The Ref does not keep the source alive: it turns empty once the object is destroyed.
Ref<AudioSource> sourceWith(std::shared_ptr<AudioClip> clip, bool loop, float pitch = 1.f) {
    auto s = GameObject::create("SOURCE")->addComponent<AudioSource>();
    s->setClip(std::move(clip));
    s->setLoop(loop);
    s->setPitch(pitch);
    return s;
}

}  // namespace

TEST(AudioClip, LoadsWavOggAndFlacNamedAfterTheirFiles) {
    AudioWorld w;
    struct Case {
        const char* file;
        int format;
        int channels;
        double seconds;
        bool streamed;
    };
    // The format must suit the extension, since writeTone encodes by it and load gets no
    // extension. Just the 12 second file is expected to be streamed; the others are held as 16-bit
    // samples, two bytes per sample and channel.
    const Case cases[] = {
        {"tone_wav.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 0.5, false},
        {"tone_ogg.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 1.0, false},
        {"tone_flac.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 2, 0.75, false},
        {"long_ogg.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 12.0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        audiotest::writeTone(w.resources / "Audio/BGM" / c.file, c.seconds, 440, 0.5f, c.channels, c.format);
        std::string stem = std::filesystem::path(c.file).stem().string();
        auto clip = AudioClip::load("Audio/BGM/" + stem);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), stem);
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->frequency(), 44100);
        EXPECT_NEAR(clip->length(), c.seconds, 0.01);
        EXPECT_EQ(clip->streamed(), c.streamed);
        // A long clip costs its encoded file, far less than its samples would.
        if (c.streamed) EXPECT_LT(clip->memoryBytes(), size_t(clip->frames() * clip->channels() * 2) / 4);
        else EXPECT_EQ(clip->memoryBytes(), size_t(clip->frames() * clip->channels() * 2));
    }
}

TEST(AudioClip, AStreamedClipDecodesToTheSamplesOfItsFile) {
    AudioWorld w;
    audiotest::writeTone(w.resources / "Audio/BGM/long.wav", 11.0, 441, 0.5f, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    auto clip = AudioClip::load("Audio/BGM/long");
    ASSERT_TRUE(clip && clip->streamed());
    auto reader = clip->openReader();
    ASSERT_TRUE(reader);
    std::vector<int16_t> block(4096);
    // Seeking counts frames, so this lands 10 s into the 11 s file. The clip is mono, so samples
    // read and frames are the same number here.
    ASSERT_TRUE(reader->seek(44100 * 10));
    ASSERT_EQ(reader->read(block.data(), block.size()), block.size());
    // 441 Hz at 44.1 kHz repeats every 100 frames: frame 10 s + 25 is a crest.
    EXPECT_NEAR(block[25] / 32768.0, 0.5, 0.001);
    // Half a period after the crest, at 25 + 50 = 75, lies the trough.
    EXPECT_NEAR(block[75] / 32768.0, -0.5, 0.001);
    // Reading on until a read returns 0 must reach exactly the clip's end: 485100 frames in all,
    // less 441000 skipped and 4096 read, leaves 40004.
    size_t rest = 0;
    while (size_t n = reader->read(block.data(), block.size())) rest += n;
    EXPECT_EQ(int64_t(44100 * 10 + 4096 + rest), clip->frames());
}

TEST(AudioClip, MissingOrBrokenFilesGiveNoClipAndAWarning) {
    AudioWorld w;
    std::filesystem::create_directories(w.resources / "Audio/SE");
    // The file exists and starts like a WAV, so it is found and fails in decoding, a different
    // warning from that of an absent file.
    std::ofstream(w.resources / "Audio/SE/broken.wav") << "RIFF, but not really a wave file";
    struct Case {
        const char* path;
        const char* warning;
    };
    const Case cases[] = {
        {"Audio/SE/absent", "Audio clip not found: Audio/SE/absent"},
        {"Audio/SE/broken", "Audio clip could not be decoded"},
        {"Audio/SE/../../secret", "Resource path refused"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_FALSE(AudioClip::load(c.path));
        EXPECT_TRUE(w.h.logged(c.warning));
    }
}

TEST(AudioSource, SilentVoicesKeepTimeWithTheGameClock) {
    AudioWorld w;
    auto oneSecond = AudioClip::fromSamples("one_second", 1, 44100, std::vector<float>(44100, 0.25f));
    struct Case {
        const char* what;
        bool loop;
        float pitch;
        int frames;
        bool playing;
        double time;
    };
    // A step is 1/30 s and the clip lasts 1 s. The loop at 45 frames has run 1.5 s and wraps to
    // 0.5, and at 75 frames 2.5 s wraps to 0.5 again. At double pitch 12 frames cover 0.8 s of the
    // clip, and 16 cover more than its whole length. A source that reaches its end reports time 0.
    const Case cases[] = {
        {"half way", false, 1.f, 15, true, 0.5},
        {"a loop wraps", true, 1.f, 45, true, 0.5},
        {"a loop wraps again", true, 1.f, 75, true, 0.5},
        {"the end stops it", false, 1.f, 31, false, 0.0},
        {"double pitch plays twice as fast", false, 2.f, 12, true, 0.8},
        {"and ends at half the time", false, 2.f, 16, false, 0.0},
    };
    EXPECT_EQ(AudioSystem::get().backendName(), "silent");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = sourceWith(oneSecond, c.loop, c.pitch);
        s->play();
        EXPECT_TRUE(s->isPlaying());
        w.h.step(c.frames);
        EXPECT_EQ(s->isPlaying(), c.playing);
        EXPECT_NEAR(s->time(), c.time, 1e-6);
        // Destruction waits for the end of a frame, so one more step removes this source before
        // the next row starts.
        GameObject::destroy(s->gameObject());
        w.h.step();
    }
}

TEST(AudioSource, OneShotsOverlapAndEndAfterTheirOwnLength) {
    AudioWorld w;
    auto shortClip = AudioClip::fromSamples("short", 1, 44100, std::vector<float>(44100 / 5, 0.1f));  // 0.2 s
    // With two channels the 44100 samples make 22050 frames, hence half a second.
    auto longClip = AudioClip::fromSamples("long", 2, 44100, std::vector<float>(44100, 0.1f));        // 0.5 s
    auto s = sourceWith(nullptr, false);
    for (int i = 0; i < 5; ++i) s->playOneShot(shortClip);
    s->playOneShot(longClip);
    EXPECT_EQ(s->playingOneShots(), 6);
    EXPECT_TRUE(s->isPlaying());
    // 7 frames are 0.23 s, past the five short clips but not the long one. The 9 that follow make
    // 0.53 s, past the long one too.
    w.h.step(7);
    EXPECT_EQ(s->playingOneShots(), 1);
    w.h.step(9);
    EXPECT_EQ(s->playingOneShots(), 0);
    EXPECT_FALSE(s->isPlaying());
}

TEST(AudioSource, RemembersTheNamesOfTheLastSixtyFourOneShots) {
    AudioWorld w;
    auto tick = AudioClip::fromSamples("tick", 1, 44100, std::vector<float>(441, 0.1f));
    auto tock = AudioClip::fromSamples("tock", 1, 44100, std::vector<float>(441, 0.1f));
    auto s = sourceWith(nullptr, false);
    EXPECT_TRUE(s->recentOneShots().empty());
    s->playOneShot(tick);
    s->playOneShot(tock);
    // A null one-shot leaves no name behind.
    s->playOneShot(nullptr);
    EXPECT_EQ(s->recentOneShots(), (std::vector<std::string>{"tick", "tock"}));
    // The last call, i = 69, is odd and plays tick. The 64 names kept are those of i = 6 to 69, so
    // the oldest is tock from the even 6, and the first two names have dropped out.
    for (int i = 0; i < 70; ++i) s->playOneShot(i % 2 ? tick : tock);
    ASSERT_EQ(s->recentOneShots().size(), 64u);
    EXPECT_EQ(s->recentOneShots().back(), "tick");
    EXPECT_EQ(s->recentOneShots().front(), "tock");
}

TEST(AudioSource, StopDisableAndANewClipEndWhatPlays) {
    AudioWorld w;
    auto a = AudioClip::fromSamples("a", 1, 44100, std::vector<float>(44100, 0.1f));
    auto b = AudioClip::fromSamples("b", 1, 44100, std::vector<float>(44100, 0.1f));
    auto s = sourceWith(a, true);
    s->setPlayOnAwake(false);
    s->play();
    s->playOneShot(b);
    // Changing the clip ends the looping voice of the old one, so what isPlaying reports next is
    // the one-shot alone.
    s->setClip(b);
    EXPECT_EQ(s->playingOneShots(), 1) << "a new clip leaves the one-shots playing";
    EXPECT_TRUE(s->isPlaying());
    s->play();
    s->setEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    s->play();
    EXPECT_FALSE(s->isPlaying()) << "a disabled source plays nothing";
    EXPECT_TRUE(w.h.logged("Can not play a disabled audio source"));
    s->setEnabled(true);
    // Play resumes from this position: 0.25 s plus 3 frames of 1/30 s gives 0.35.
    s->setTime(0.25);
    s->play();
    w.h.step(3);
    EXPECT_NEAR(s->time(), 0.35, 1e-6) << "a time set while stopped is where play starts";
    s->stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(AudioSystem::get().voiceCount(), 0u);
}

TEST(AudioSource, PlayOnAwakeStartsAnEnabledSourceWithAClip) {
    AudioWorld w;
    auto clip = AudioClip::fromSamples("c", 1, 44100, std::vector<float>(4410, 0.1f));
    auto o = GameObject::create("HOLDER");
    // On an active object the source would awake inside addComponent, before it has a clip.
    // Inactive, it can be given the clip first, and activating the object then starts it.
    o->setActive(false);
    auto s = o->addComponent<AudioSource>();
    s->setClip(clip);
    EXPECT_FALSE(s->isPlaying());
    o->setActive(true);
    EXPECT_TRUE(s->isPlaying());
}
