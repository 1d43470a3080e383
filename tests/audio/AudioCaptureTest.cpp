/*
 * Checks what is really heard by recording the mix to a WAV file and measuring tone levels in it.
 * Each test begins a capture, steps the world frame by frame, ends the capture and only then opens
 * the file as a CapturedMix. Sounds are pure tones at separate frequencies, so the level of one
 * can be read while others play. Thirty steps make one second of sound, which is how step counts
 * turn into the time windows measured.
 */
#include <gtest/gtest.h>

#include <sndfile.h>

#include "engine/testing/AudioTestKit.h"
#include "audio/AudioService.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioOutputGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"

using namespace engine;
using audiotest::CapturedMix;

namespace {

// Captured mixes are kept under the build folder, for people to listen to.
std::filesystem::path captureFile(const std::string& name) {
    // The captures folder is a sibling of the default resources folder, not inside it.
    return std::filesystem::path(QUILLORY_DEFAULT_RESOURCES).parent_path() / "captures" / (name + ".wav");
}

// Each window holds a whole number of cycles of every tone used (0.1 s: 44, 66 and 100).
constexpr double kOld = 440, kNew = 660, kPing = 1000;

}  // namespace

TEST(AudioCapture, ACrossFadeReallyFadesAndAnEffectReallySounds) {
    audiotest::AudioWorld w;
    // Tracks long enough to be streamed, one of them Vorbis.
    audiotest::writeTone(w.resources / "Audio/BGM/old.ogg", 12.0, kOld, 0.5f, 2, SF_FORMAT_OGG | SF_FORMAT_VORBIS);
    w.addTone("Audio/BGM", "new", 12.0, kNew);
    w.addTone("Audio/SE", "ping", 0.3, kPing);
    const auto file = captureFile("crossfade");
    ASSERT_TRUE(AudioSystem::get().beginCapture(file));
    EXPECT_EQ(AudioSystem::get().backendName(), "OpenAL loopback");

    // No listener in this scene: the one the service brings is what makes the mix heard.
    auto svc = AudioService::Instance();
    // Starts at full volume with no fade, so the windows at 0.4 s and 0.8 s already expect the
    // tone's whole 0.5.
    svc->PlayBgm("old");
    w.h.stepSeconds(1.0);
    svc->PlayBgmCrossFade("new");
    w.h.stepSeconds(3.5);
    svc->PlaySe("ping", 1, 1);
    w.h.stepSeconds(0.5);
    // 1.0 + 3.5 + 0.5 seconds were stepped, so exactly 220500 sample frames must have been
    // written.
    EXPECT_EQ(AudioSystem::get().endCapture(), 5 * 44100);

    CapturedMix mix(file);
    ASSERT_EQ(mix.frequency(), 44100);
    struct Window {
        double from;
        double oldLevel, newLevel;
    };
    // The fade runs from 1 s to 4 s, linear in volume.
    const Window windows[] = {
        {0.4, 0.5, 0.0},   {0.8, 0.5, 0.0},    {1.7, 0.375, 0.125}, {2.45, 0.25, 0.25},
        {3.2, 0.125, 0.375}, {4.1, 0.0, 0.5}, {4.35, 0.0, 0.5},
    };
    // Expected levels belong to the middle of each 0.1 s window. The one from 1.7 s is centred on
    // 1.75 s, a quarter of the way through the 3 s fade: the old tone is at 0.5 * 0.75 = 0.375 and
    // the new one at 0.5 * 0.25 = 0.125.
    for (const auto& win : windows) {
        SCOPED_TRACE(win.from);
        EXPECT_NEAR(mix.toneLevel(kOld, win.from, win.from + 0.1), win.oldLevel, 0.02);
        EXPECT_NEAR(mix.toneLevel(kNew, win.from, win.from + 0.1), win.newLevel, 0.02);
    }
    EXPECT_LT(mix.toneLevel(kPing, 4.3, 4.5), 0.005) << "no effect before it is played";
    // The effect starts at 4.5 s and ends at 4.8 s, so this window lies wholly inside it and the
    // next one wholly after it.
    EXPECT_NEAR(mix.toneLevel(kPing, 4.55, 4.75), 0.5, 0.02);
    EXPECT_LT(mix.toneLevel(kPing, 4.85, 4.95), 0.005) << "the effect ends after its 0.3 s";
    EXPECT_LT(mix.peak(), 1.0);
}

TEST(AudioCapture, OneShotsOverlapAndAddUp) {
    audiotest::AudioWorld w;
    w.addTone("Audio/SE", "ping", 0.5, kPing, 0.2f);
    const auto file = captureFile("one_shots");
    ASSERT_TRUE(AudioSystem::get().beginCapture(file));
    auto svc = AudioService::Instance();
    // Three steps put the first ping at 0.1 s, and six more put the other two at 0.3 s. The gap of
    // 0.2 s is 200 whole cycles at 1000 Hz, which is why the three line up in phase and their
    // amplitudes simply add.
    w.h.step(3);
    svc->PlaySe("ping", 1, 1);
    w.h.step(6);
    svc->PlaySe("ping", 1, 1);
    svc->PlaySe("ping", 1, 1);
    w.h.step(30);
    AudioSystem::get().endCapture();
    CapturedMix mix(file);
    // Three in phase from 0.3 s sum to three times one; one alone before that.
    EXPECT_NEAR(mix.toneLevel(kPing, 0.15, 0.25), 0.2, 0.01);
    EXPECT_NEAR(mix.toneLevel(kPing, 0.35, 0.55), 0.6, 0.01);
    // The first ping ends at 0.6 s and the others at 0.8 s. Two at 0.2 give an amplitude of 0.4,
    // and a sine's RMS is its amplitude over the square root of two, about 0.283.
    EXPECT_NEAR(mix.rms(0.65, 0.75), 0.4 / std::sqrt(2.0), 0.01) << "the first has ended, two remain";
    EXPECT_LT(mix.rms(0.9, 1.2), 0.001);
}

TEST(AudioCapture, NothingIsHeardWithoutAListenerAndGroupsScaleTheirSources) {
    struct Case {
        const char* what;
        bool listener;
        float groupVolume;  // below 0: no group
        double level;
    };
    const Case cases[] = {
        {"no listener anywhere", false, -1, 0.0},
        {"a listener", true, -1, 0.5},
        {"through a group at half volume", true, 0.5f, 0.25},
        {"through a silenced group", true, 0.f, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        audiotest::AudioWorld w;
        const auto file = w.h.dataDir() / "listener.wav";
        ASSERT_TRUE(AudioSystem::get().beginCapture(file));
        auto o = GameObject::create("SPEAKER");
        if (c.listener) o->addComponent<AudioListener>();
        auto source = o->addComponent<AudioSource>();
        // One second of a mono sine at amplitude 0.5, longer than the half second stepped below,
        // so the clip cannot run out inside the measured window.
        source->setClip(AudioClip::fromSamples("tone", 1, 44100, [] {
            std::vector<float> s(44100);
            for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * float(std::sin(2 * 3.14159265358979 * kOld * double(i) / 44100));
            return s;
        }()));
        // Zero must still create a group, since a silenced group is a case of its own; only a
        // negative value means none.
        if (c.groupVolume >= 0) {
            auto group = std::make_shared<AudioOutputGroup>("Test");
            group->setVolume(c.groupVolume);
            source->setOutputGroup(group);
        }
        source->play();
        w.h.step(15);
        AudioSystem::get().endCapture();
        CapturedMix mix(file);
        EXPECT_NEAR(mix.toneLevel(kOld, 0.2, 0.4), c.level, 0.01);
    }
}

TEST(AudioCapture, VoicesCarryOnWhenACaptureBeginsAndEnds) {
    audiotest::AudioWorld w;
    w.addTone("Audio/BGM", "long", 11.0, kOld);
    auto svc = AudioService::Instance();
    svc->PlayBgm("long");
    w.h.step(30);
    EXPECT_EQ(AudioSystem::get().backendName(), "silent");
    const auto file = captureFile("carry_on");
    ASSERT_TRUE(AudioSystem::get().beginCapture(file));
    // The position reached on the silent output, 30 frames or 1.0 s, must survive the change of
    // backend. The check after the capture ends does the same for the way back.
    EXPECT_NEAR(svc->CurrentAudioSource->time(), 1.0, 1e-3);
    w.h.step(15);
    EXPECT_NEAR(svc->CurrentAudioSource->time(), 1.5, 1e-3);
    AudioSystem::get().endCapture();
    EXPECT_EQ(AudioSystem::get().backendName(), "silent");
    w.h.step(15);
    EXPECT_NEAR(svc->CurrentAudioSource->time(), 2.0, 1e-3);
    EXPECT_TRUE(svc->IsPlayingBGM());
    CapturedMix mix(file);
    // Only the 15 steps between begin and end are recorded, not the second before or the half
    // second after.
    EXPECT_NEAR(mix.seconds(), 0.5, 1e-3);
    EXPECT_NEAR(mix.toneLevel(kOld, 0.0, 0.5), 0.5, 0.01);
}
