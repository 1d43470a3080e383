/*
 * Pins down how the audio service plays, fades, mutes and caches music and effects, by stepping a
 * world at 30 frames per second and reading the service's sources after each step. Music
 * alternates between two sources: a cross-fade brings the new track in on the one that is not
 * current while the other fades out. With the default settings a fade lasts 3 s, or 90 frames, so
 * an expected volume is a fraction of 90. Tests of what the service picks up when it is created
 * build their scene first on a plain AudioWorld; the others start from ServiceWorld, where it
 * already exists.
 */
#include <gtest/gtest.h>

#include "engine/testing/AudioTestKit.h"
#include "audio/AudioService.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioOutputGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

// Length of one step in seconds; playback positions are expected as multiples of it.
constexpr double kFrame = 1.0 / 30.0;

// Three tracks and an effect, at 30 frames per second on a silent output.
class ServiceWorld : public audiotest::AudioWorld {
public:
    // Creates the service at once, so anything a test adds to the scene afterwards was not there
    // when the service looked for a camera, an output group or a listener. s0 and s1 keep the
    // order of AudioSources, which decides the source a first track plays on.
    ServiceWorld() {
        addTone("Audio/BGM", "a", 5.0, 440);
        addTone("Audio/BGM", "b", 5.0, 550);
        addTone("Audio/BGM", "c", 5.0, 660);
        addTone("Audio/SE", "ping", 0.3, 1000);
        svc = AudioService::Instance();
        s0 = svc->AudioSources.at(0);
        s1 = svc->AudioSources.at(1);
    }
    // The track a source holds, "" for none.
    static std::string track(const Ref<AudioSource>& s) { return s->clip() ? s->clip()->name() : ""; }

    Ref<AudioService> svc;
    Ref<AudioSource> s0, s1;
};

}  // namespace

// Two looping sources for music start at volume 0, and one non-looping source for effects starts
// at volume 1. With no current source, SubAudioSource() gives the first, which is why the first
// track in the tests below lands on s0.
TEST(AudioService, IsCreatedOnceOnASurvivingObjectWithItsThreeSources) {
    ServiceWorld w;
    EXPECT_EQ(AudioService::Instance(), w.svc);
    EXPECT_EQ(w.svc->gameObject().name(), "AudioService");
    EXPECT_TRUE(w.svc->gameObject().survivesSceneLoad());
    ASSERT_EQ(w.svc->AudioSources.size(), 2u);
    for (const auto& s : w.svc->AudioSources) {
        EXPECT_FALSE(s->playOnAwake());
        EXPECT_EQ(s->volume(), 0.f);
        EXPECT_TRUE(s->loop());
    }
    ASSERT_TRUE(w.svc->SeAudioSource);
    EXPECT_FALSE(w.svc->SeAudioSource->playOnAwake());
    EXPECT_EQ(w.svc->SeAudioSource->volume(), 1.f);
    EXPECT_FALSE(w.svc->SeAudioSource->loop());
    EXPECT_TRUE(w.svc->AudioClipDict.empty());
    EXPECT_FALSE(w.svc->CurrentAudioSource);
    EXPECT_EQ(w.svc->SubAudioSource(), w.s0);
}

// The camera and its source must exist before Instance() is called, hence the plain AudioWorld.
// The service takes over the group of the camera's source and disables that source; the effects
// source gets no group.
TEST(AudioService, TakesTheMainCamerasOutputGroupForTheMusic) {
    audiotest::AudioWorld w;
    auto cameraObject = GameObject::create("Main Camera");
    cameraObject->setTag("MainCamera");
    cameraObject->addComponent<Camera>();
    auto cameraSource = cameraObject->addComponent<AudioSource>();
    auto music = AudioSystem::get().outputGroup("Music");
    cameraSource->setOutputGroup(music);
    auto svc = AudioService::Instance();
    EXPECT_EQ(svc->mixer, music);
    EXPECT_FALSE(cameraSource->enabled());
    for (const auto& s : svc->AudioSources) EXPECT_EQ(s->outputGroup(), music);
    EXPECT_EQ(svc->SeAudioSource->outputGroup(), nullptr);
}

// A listener counts only if its component is enabled and its object is active; otherwise the
// service adds one to its own object. In every case something ends up listening, so heard() holds
// throughout.
TEST(AudioService, AddsAListenerOnlyWhenNoListenerIsEnabled) {
    struct Case {
        const char* what;
        bool listener, componentEnabled, objectActive;
        bool serviceAddsOne;
    };
    const Case cases[] = {
        {"no listener at all", false, true, true, true},
        {"an enabled listener", true, true, true, false},
        {"a disabled listener", true, false, true, true},
        {"a listener on an inactive object", true, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        audiotest::AudioWorld w;
        if (c.listener) {
            auto o = GameObject::create("Main Camera");
            auto l = o->addComponent<AudioListener>();
            l->setEnabled(c.componentEnabled);
            o->setActive(c.objectActive);
        }
        // Called after the listener has been set up, because the choice is checked on the freshly
        // created service.
        auto svc = AudioService::Instance();
        EXPECT_EQ(bool(svc->getComponent<AudioListener>()), c.serviceAddsOne);
        EXPECT_TRUE(AudioSystem::get().heard());
    }
}

TEST(AudioService, PlayBgmStartsAtOnceAndDoesNotRestartTheSameTrack) {
    ServiceWorld w;
    w.svc->PlayBgm("a");
    EXPECT_EQ(w.svc->CurrentAudioSource, w.s0);
    EXPECT_EQ(ServiceWorld::track(w.s0), "a");
    EXPECT_EQ(w.s0->volume(), 1.f);
    EXPECT_TRUE(w.svc->IsPlayingBGM());
    w.h.step(30);
    w.svc->PlayBgm("a");
    w.h.step(1);
    // 30 frames before the repeated request and one after it: a restart would leave the position
    // at one frame instead of 31.
    EXPECT_NEAR(w.s0->time(), 31 * kFrame, 1e-6);
    // Another track stops everything first, so it starts on the first source again.
    w.svc->PlayBgm("b");
    EXPECT_EQ(w.svc->CurrentAudioSource, w.s0);
    EXPECT_EQ(ServiceWorld::track(w.s0), "b");
    EXPECT_NEAR(w.s0->time(), 0.0, 1e-9);
    EXPECT_FALSE(w.s1->isPlaying());
}

TEST(AudioService, CrossFadeFadesBothTracksTogetherOverTimeToFade) {
    ServiceWorld w;
    w.svc->PlayBgm("a");
    w.svc->PlayBgmCrossFade("b");
    EXPECT_TRUE(w.svc->fadeInRoutine);
    EXPECT_TRUE(w.svc->fadeOutRoutine);
    EXPECT_EQ(w.svc->CurrentAudioSource, w.s1);
    int stepped = 0;
    // These are frame numbers counted from the start of the fade, so only the difference from the
    // last one is stepped. At frame 15 the volumes are 1 - 15/90 = 0.833 and 15/90 = 0.167, adding
    // up to one.
    for (int k : {15, 45, 60, 89}) {
        w.h.step(k - stepped);
        stepped = k;
        SCOPED_TRACE(k);
        EXPECT_NEAR(w.s0->volume(), 1.f - k / 90.f, 1e-4);
        EXPECT_NEAR(w.s1->volume(), k / 90.f, 1e-4);
    }
    // Brings the total to 92 frames, just past the 90 of the fade, so both routines have finished
    // and cleared their handles. The outgoing source is then stopped and has let go of its clip.
    w.h.step(3);
    EXPECT_FALSE(w.svc->fadeInRoutine);
    EXPECT_FALSE(w.svc->fadeOutRoutine);
    EXPECT_FALSE(w.s0->isPlaying());
    EXPECT_EQ(w.s0->clip(), nullptr);
    EXPECT_EQ(w.s1->volume(), 1.f);
    EXPECT_TRUE(w.svc->IsPlayingBGM());
}

TEST(AudioService, CrossFadeToTheCurrentTrackDoesNothing) {
    ServiceWorld w;
    w.svc->PlayBgmCrossFade("a");
    // 3.2 s is 96 frames, enough for the 90-frame fade to be over, so the empty handles checked
    // below show that the second request started nothing.
    w.h.stepSeconds(3.2);
    const double before = w.s0->time();
    w.svc->PlayBgmCrossFade("a");
    EXPECT_FALSE(w.svc->fadeInRoutine);
    EXPECT_FALSE(w.svc->fadeOutRoutine);
    EXPECT_EQ(w.svc->CurrentAudioSource, w.s0);
    w.h.step(1);
    EXPECT_NEAR(w.s0->time(), before + kFrame, 1e-6) << "the track is not restarted";
    EXPECT_EQ(w.s0->volume(), 1.f);
    EXPECT_FALSE(w.s1->isPlaying());

    // Mid-way through a fade, asking again for the incoming track leaves the fades running.
    w.svc->PlayBgmCrossFade("b");
    w.h.step(30);
    // The handles are kept for comparison: equal ones afterwards show that the fades were left
    // alone and not replaced by new ones. The volumes confirm it, since 30 + 15 frames is half of
    // 90 and both stand at 0.5.
    auto fadeIn = w.svc->fadeInRoutine, fadeOut = w.svc->fadeOutRoutine;
    w.svc->PlayBgmCrossFade("b");
    EXPECT_EQ(w.svc->fadeInRoutine, fadeIn);
    EXPECT_EQ(w.svc->fadeOutRoutine, fadeOut);
    w.h.step(15);
    EXPECT_NEAR(w.s1->volume(), 0.5f, 1e-4);
    EXPECT_NEAR(w.s0->volume(), 0.5f, 1e-4);
}

TEST(AudioService, ASecondCrossFadeMidWayFadesFromWhereTheFirstStood) {
    ServiceWorld w;
    w.svc->PlayBgmCrossFade("a");
    w.h.stepSeconds(3.2);
    w.svc->PlayBgmCrossFade("b");
    w.h.step(30);  // one second in: "a" at 2/3 falling, "b" at 1/3 rising
    EXPECT_NEAR(w.s0->volume(), 2.f / 3.f, 1e-4);
    EXPECT_NEAR(w.s1->volume(), 1.f / 3.f, 1e-4);

    w.svc->PlayBgmCrossFade("c");
    // "b" (incoming until now) fades out from its 1/3; "c" comes in on the other source from
    // the 2/3 that source stood at.
    EXPECT_EQ(w.svc->CurrentAudioSource, w.s0);
    EXPECT_EQ(ServiceWorld::track(w.s0), "c");
    EXPECT_EQ(ServiceWorld::track(w.s1), "b");
    EXPECT_NEAR(w.s0->volume(), 2.f / 3.f, 1e-4);
    EXPECT_NEAR(w.s1->volume(), 1.f / 3.f, 1e-4);
    EXPECT_NEAR(w.s0->time(), 0.0, 1e-9) << "the new track starts from its beginning";

    // Half of a new, full-length fade: "c" has covered half of the way from 2/3 to 1 and stands at
    // 5/6, and "b" has halved its 1/3 to 1/6. The time does not shrink because the volumes start
    // part of the way.
    w.h.step(45);
    EXPECT_NEAR(w.s0->volume(), 2.f / 3.f + 0.5f * (1.f / 3.f), 1e-4);
    EXPECT_NEAR(w.s1->volume(), 0.5f * (1.f / 3.f), 1e-4);

    // 48 more frames make 93 since the second cross-fade, so both of its fades are complete.
    w.h.stepSeconds(1.6);
    EXPECT_EQ(w.s0->volume(), 1.f);
    EXPECT_TRUE(w.s0->isPlaying());
    EXPECT_FALSE(w.s1->isPlaying());
    EXPECT_EQ(w.s1->clip(), nullptr);
    EXPECT_FALSE(w.svc->fadeInRoutine);
    EXPECT_FALSE(w.svc->fadeOutRoutine);
}

TEST(AudioService, AVolumeSetDuringAFadeHoldsForOneFrameThenTheFadesGoOn) {
    ServiceWorld w;
    w.svc->PlayBgmCrossFade("a");
    w.h.stepSeconds(3.2);
    w.svc->PlayBgmCrossFade("b");
    w.h.step(30);
    // Writes the volume straight to both sources, but a running fade computes its value from the
    // start and end it was given, so the next frame overwrites it.
    w.svc->setBgmVolume(0.3f);
    EXPECT_EQ(w.svc->TargetVolumeBgm, 0.3f);
    EXPECT_EQ(w.s0->volume(), 0.3f);
    EXPECT_EQ(w.s1->volume(), 0.3f);
    w.h.step(1);
    // Each fade sets its source from its own start and end values again.
    EXPECT_NEAR(w.s0->volume(), 1.f - 31.f / 90.f, 1e-4);
    EXPECT_NEAR(w.s1->volume(), 31.f / 90.f, 1e-4);
    w.h.stepSeconds(2.2);
    // The fade still ends at 1, the target when it began, although TargetVolumeBgm is now 0.3.
    EXPECT_EQ(w.s1->volume(), 1.f);
    EXPECT_FALSE(w.s0->isPlaying());
}

TEST(AudioService, AVolumeSetBeforeACrossFadeStartsTheNewTrackAtThatVolume) {
    ServiceWorld w;
    w.svc->setBgmVolume(0.4f);
    w.svc->PlayBgmCrossFade("a");
    // Setting the volume also reached the idle sources, so the fade-in begins at 0.4 instead of 0
    // and has nowhere to rise.
    EXPECT_NEAR(w.s0->volume(), 0.4f, 1e-6);
    w.h.step(45);
    EXPECT_NEAR(w.s0->volume(), 0.4f, 1e-6);
    w.h.stepSeconds(3.0);
    w.svc->PlayBgmCrossFade("b");
    EXPECT_NEAR(w.s1->volume(), 0.4f, 1e-6) << "the fade-in runs from 0.4 to 0.4";
    w.h.step(45);
    EXPECT_NEAR(w.s1->volume(), 0.4f, 1e-6);
    // The outgoing track goes from 0.4 to 0, and 45 of 90 frames bring it to half of that.
    EXPECT_NEAR(w.s0->volume(), 0.2f, 1e-4);
}

TEST(AudioService, ACrossFadeRatioBelowOneDelaysTheFadeIn) {
    ServiceWorld w;
    w.svc->CrossFadeRatio = 0.5f;
    w.svc->PlayBgm("a");
    w.svc->PlayBgmCrossFade("b");
    // One frame short of the 45 that make up the 1.5 s wait. The fade-out has no such wait and is
    // already 44 frames along.
    w.h.step(44);
    EXPECT_FALSE(w.s1->isPlaying()) << "the fade-in waits 1.5 s";
    EXPECT_NEAR(w.s0->volume(), 1.f - 44.f / 90.f, 1e-4);
    w.h.step(1);
    EXPECT_TRUE(w.s1->isPlaying());
    EXPECT_NEAR(w.s1->volume(), 0.f, 1e-6);
    // The fade-in keeps its full 90 frames after the wait, so 45 frames of it give one half; with
    // this ratio it ends 135 frames after the request, 45 later than the fade-out.
    w.h.step(45);
    EXPECT_NEAR(w.s1->volume(), 0.5f, 1e-4);
}

// Muted calls differ in how far they get before returning. PlayBgm looks the clip up first, so it
// loads a track or logs a missing one; PlayBgmCrossFade and PlaySe return before any lookup and
// leave no trace. Moving the mute check in one of them would change which errors and loads appear.
TEST(AudioService, MuteModeChecksComeInTheirOwnOrder) {
    struct Case {
        const char* what;
        void (*call)(AudioService&);
        const char* error;  // logged, or null for none
        bool loadsClip;
        bool looksForAFile;
    };
    const Case cases[] = {
        {"PlayBgm of a missing name logs even muted", [](AudioService& s) { s.PlayBgm("missing"); },
         "BGM名[missing]が見つかりません。", false, true},
        {"PlayBgm of a track loads it and plays nothing", [](AudioService& s) { s.PlayBgm("a"); }, nullptr, true, false},
        {"PlayBgmCrossFade returns before looking a missing name up",
         [](AudioService& s) { s.PlayBgmCrossFade("missing"); }, nullptr, false, false},
        {"PlayBgmCrossFade loads nothing", [](AudioService& s) { s.PlayBgmCrossFade("a"); }, nullptr, false, false},
        {"PlaySe of a missing name is silent", [](AudioService& s) { s.PlaySe("missing", 1, 1); }, nullptr, false, false},
        {"PlaySe loads nothing", [](AudioService& s) { s.PlaySe("ping", 1, 1); }, nullptr, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case, so that the clip table and the log hold only what this one
        // call produced.
        ServiceWorld w;
        w.svc->SetMuteMode(true);
        c.call(*w.svc);
        w.h.step(1);
        EXPECT_FALSE(w.svc->IsPlayingBGM());
        EXPECT_FALSE(w.svc->SeAudioSource->isPlaying());
        EXPECT_FALSE(w.svc->fadeInRoutine);
        EXPECT_EQ(!w.svc->AudioClipDict.empty(), c.loadsClip);
        // This message comes from the attempt to load the file, so it tells a lookup that failed
        // from one that was never made.
        EXPECT_EQ(w.h.logged("Audio clip not found"), c.looksForAFile);
        if (c.error) EXPECT_TRUE(w.h.logged(c.error));
        else EXPECT_FALSE(w.h.logged("が見つかりません"));
    }
}

// Muting writes 0 to both targets and to the music sources. Unmuting sets both targets to 1 and
// does not bring back the 0.6 and 0.7 that were set before.
TEST(AudioService, SetMuteModeSetsTheTargetsAndTheMusicVolumes) {
    ServiceWorld w;
    w.svc->setBgmVolume(0.6f);
    w.svc->setSeVolume(0.7f);
    w.svc->PlayBgm("a");
    w.svc->SetMuteMode(true);
    EXPECT_TRUE(w.svc->IsMuteMode());
    EXPECT_EQ(w.svc->TargetVolumeBgm, 0.f);
    EXPECT_EQ(w.svc->TargetVolumeSe, 0.f);
    EXPECT_EQ(w.s0->volume(), 0.f);
    EXPECT_EQ(w.s1->volume(), 0.f);
    EXPECT_TRUE(w.svc->IsPlayingBGM()) << "muting silences the music, it does not stop it";
    w.svc->SetMuteMode(false);
    EXPECT_EQ(w.svc->TargetVolumeBgm, 1.f);
    EXPECT_EQ(w.svc->TargetVolumeSe, 1.f);
    EXPECT_EQ(w.s0->volume(), 1.f);
}

// A failed load leaves no entry in the table, so a later request looks for the file again. If
// failures were remembered, a file that appears afterwards would stay missing.
TEST(AudioService, AFailedLoadIsTriedAgainOnTheNextRequest) {
    ServiceWorld w;
    struct Case {
        const char* folder;
        bool (*exists)(AudioService&, const std::string&);
        void (*play)(AudioService&, const std::string&);
        const char* error;
    };
    const Case cases[] = {
        {"Audio/BGM", [](AudioService& s, const std::string& n) { return s.isExistBgm(n); },
         [](AudioService& s, const std::string& n) { s.PlayBgm(n); }, "BGM名[late_bgm]が見つかりません。"},
        {"Audio/SE", [](AudioService& s, const std::string& n) { return s.isExistSe(n); },
         [](AudioService& s, const std::string& n) { s.PlaySe(n, 1, 1); }, "SE名[late_se]が見つかりません。"},
    };
    for (const auto& c : cases) {
        const std::string name = std::string("late_") + (std::string(c.folder) == "Audio/BGM" ? "bgm" : "se");
        SCOPED_TRACE(name);
        c.play(*w.svc, name);
        EXPECT_TRUE(w.h.logged(c.error));
        EXPECT_FALSE(c.exists(*w.svc, name));
        EXPECT_EQ(w.svc->AudioClipDict.count(name), 0u);
        w.addTone(c.folder, name, 0.5, 800);
        // The check itself loads the clip and stores it in the table, as the count on the next
        // line shows.
        EXPECT_TRUE(c.exists(*w.svc, name)) << "the file that has appeared since is found";
        EXPECT_EQ(w.svc->AudioClipDict.count(name), 1u);
    }
    w.svc->PlayBgm("late_bgm");
    EXPECT_TRUE(w.svc->IsPlayingBGM());
}

TEST(AudioService, OneTableHoldsMusicAndEffects) {
    ServiceWorld w;
    // The same name in both folders, with different lengths to tell them apart.
    w.addTone("Audio/BGM", "dual", 2.0, 300);
    w.addTone("Audio/SE", "dual", 0.2, 900);
    // The table is keyed by name alone, without the folder, so whichever clip is loaded first
    // answers for both music and effects.
    w.svc->LoadBgm("dual");
    EXPECT_TRUE(w.svc->isExistSe("dual"));
    ASSERT_EQ(w.svc->AudioClipDict.size(), 1u);
    EXPECT_NEAR(w.svc->AudioClipDict.at("dual")->length(), 2.0, 1e-3) << "not loaded again from the effects folder";
    w.svc->PlaySe("dual", 1, 1);
    // One second is past the end of the 0.2 s effect but within the 2 s track, so still playing
    // means the longer clip was used.
    w.h.step(30);
    EXPECT_TRUE(w.svc->SeAudioSource->isPlaying()) << "the effect is the two-second music clip";

    // An effect-only name plays as music once it is in the table.
    w.svc->LoadSe("ping");
    w.svc->PlayBgm("ping");
    EXPECT_TRUE(w.svc->IsPlayingBGM());
    EXPECT_FALSE(w.h.logged("BGM名[ping]"));
}

TEST(AudioService, EffectsOverlapAtTheEffectVolumeAndPitch) {
    ServiceWorld w;
    w.svc->TargetVolumeSe = 0.5f;
    // One effect starts on each of four frames. None has yet played its six frames when the loop
    // ends, so all four still overlap.
    for (int i = 0; i < 4; ++i) {
        w.svc->PlaySe("ping", 1.5f, 1);
        w.h.step(1);
    }
    EXPECT_EQ(w.svc->SeAudioSource->playingOneShots(), 4);
    EXPECT_EQ(w.svc->SeAudioSource->pitch(), 1.5f);
    // 0.3 s at pitch 1.5 lasts 0.2 s: six frames.
    w.h.step(3);
    // Seven frames after the first start only that effect has ended. Four frames later the last
    // one, begun three frames after the first, has had eight frames and is over too.
    EXPECT_EQ(w.svc->SeAudioSource->playingOneShots(), 3);
    w.h.step(4);
    EXPECT_EQ(w.svc->SeAudioSource->playingOneShots(), 0);
    w.svc->PlaySe("nothing_here", 1, 1);
    EXPECT_TRUE(w.h.logged("SE名[nothing_here]が見つかりません。"));
}

// A stop is a fade-out over the same 90 frames, so 45 of them leave half the volume, and the track
// is dropped only when the fade is finished. The source remains current, which is why
// IsPlayingBGM() has to be false by its own test and not by a missing source.
TEST(AudioService, StopBgmFadesOutAndLeavesTheSourceEmpty) {
    ServiceWorld w;
    w.svc->StopBgm();
    EXPECT_FALSE(w.svc->fadeOutRoutine) << "no current source: nothing to stop";
    w.svc->PlayBgm("a");
    w.h.step(10);
    w.svc->StopBgm();
    EXPECT_TRUE(w.svc->fadeOutRoutine);
    w.h.step(45);
    EXPECT_NEAR(w.s0->volume(), 0.5f, 1e-4);
    w.h.stepSeconds(1.6);
    EXPECT_EQ(w.svc->CurrentAudioSource, w.s0) << "faded out: the source stays current";
    EXPECT_EQ(w.s0->clip(), nullptr);
    EXPECT_FALSE(w.svc->IsPlayingBGM());
    EXPECT_FALSE(w.svc->fadeOutRoutine);
}

TEST(AudioService, StopBgmImmediatelyEndsTheFadesSoTheyCannotTouchTheNextTrack) {
    ServiceWorld w;
    w.svc->PlayBgmCrossFade("a");
    w.h.stepSeconds(3.2);
    w.svc->PlayBgmCrossFade("b");
    w.h.step(15);
    // Called 15 frames into a cross-fade, while both routines are still running. It clears the
    // current source as well, unlike StopBgm, so the next track begins on the first source again.
    w.svc->StopBgmImmediately();
    EXPECT_FALSE(w.svc->CurrentAudioSource);
    EXPECT_FALSE(w.s0->isPlaying());
    EXPECT_FALSE(w.s1->isPlaying());
    // Read after the stop, so the comparison five frames later catches a fade that still writes to
    // its source.
    const double volume0 = w.s0->volume(), volume1 = w.s1->volume();
    w.h.step(5);
    EXPECT_EQ(w.s0->volume(), volume0) << "no fade goes on";
    EXPECT_EQ(w.s1->volume(), volume1);

    w.svc->PlayBgmCrossFade("c");
    EXPECT_EQ(w.svc->CurrentAudioSource, w.s0);
    // Four seconds outlast a whole fade; a leftover fade-out on this source would have stopped the
    // track or lowered its volume by then.
    w.h.stepSeconds(4.0);
    EXPECT_TRUE(w.svc->IsPlayingBGM());
    EXPECT_EQ(ServiceWorld::track(w.s0), "c");
    EXPECT_EQ(w.s0->volume(), 1.f);
}

TEST(AudioService, MusicPlaysOnAcrossASceneLoad) {
    ServiceWorld w;
    w.svc->PlayBgm("a");
    w.h.step(30);
    // The service sits on an object that survives scene loads, so the same instance, its sources
    // and their positions carry over: 30 frames before the load and 15 after it make 1.5 s.
    w.h.loadScene("SceneThatIsNotThere");
    EXPECT_TRUE(AudioService::Instance() == w.svc);
    w.h.step(15);
    EXPECT_TRUE(w.svc->IsPlayingBGM());
    EXPECT_NEAR(w.s0->time(), 1.5, 1e-6);
}

// The panel is a dark box whose top-left corner is at (10, 10) and whose width is 200, so it
// reaches x = 210. Its height grows with the number of clips in the table: 50 for none and 200 for
// two.
TEST(AudioService, DeveloperPanelShowsWhileDebugModeIsSet) {
    struct Case {
        const char* what;
        int clips;
        int boxHeight;
    };
    const Case cases[] = {{"no clips", 0, 50}, {"two clips", 2, 200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ServiceWorld w;
        auto cameraObject = GameObject::create("Main Camera");
        cameraObject->setTag("MainCamera");
        auto camera = cameraObject->addComponent<Camera>();
        // A white background makes the dark box stand out in the pixel checks.
        camera->backgroundColor = Color{1, 1, 1, 1};
        // Playing or loading a track each puts one clip in the table, which gives the two entries
        // the second case needs.
        if (c.clips > 0) w.svc->PlayBgm("a");
        if (c.clips > 1) w.svc->LoadBgm("b");
        auto dark = [](const std::shared_ptr<Texture>& shot, int x, int yFromTop) {
            // Texture rows count from the bottom, so a distance from the top is turned round: 30
            // from the top of a picture of height h is row h - 31.
            Color32 p = shot->getPixel(x, shot->height() - 1 - yFromTop);
            return p.r < 128 && p.g < 128 && p.b < 128;
        };
        w.h.step(2);
        auto before = w.h.screenshot();
        ASSERT_TRUE(before);
        EXPECT_FALSE(dark(before, 100, 30)) << "no panel without DebugMode";
        w.svc->DebugMode = true;
        w.h.step(2);
        auto shot = w.h.screenshot();
        ASSERT_TRUE(shot);
        EXPECT_TRUE(dark(shot, 15, 15));
        // Probes 5 pixels inside the right and bottom edges, with the next two checks 5 pixels
        // outside them. For two clips the lower probes are at 205, inside, and 215, outside.
        EXPECT_TRUE(dark(shot, 205, 10 + c.boxHeight - 5));
        EXPECT_FALSE(dark(shot, 215, 30)) << "the box is 200 wide";
        EXPECT_FALSE(dark(shot, 100, 10 + c.boxHeight + 5));
        w.h.saveScreenshot(std::string("audio_panel_") + std::to_string(c.clips));
    }
}
