/*
 * Resolves a music or effect name to a clip, loading it on first use, and plays it through sources
 * created in awake. A music request goes from name to table to clip, then stops or fades the
 * current source and takes the other one; CurrentAudioSource marks which is which. Fades are
 * coroutines that step once a frame, and their handles are kept so that a later request can cut
 * them short. awake has to run before any request, since without its sources the play methods
 * return without a sound.
 */
#include "audio/AudioService.h"

#include <algorithm>
#include <cstdio>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/devgui/DevGui.h"
#include "engine/devgui/DevPanel.h"
#include "engine/render/Camera.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::Ref;

namespace {
const char* const kBgmFolder = "Audio/BGM/";
const char* const kSeFolder = "Audio/SE/";

std::string twoDecimals(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", double(v));
    return text;
}
}  // namespace

void AudioService::awake() {
    // The main camera's source only lends its output group to the music.
    if (auto camera = engine::Camera::main()) {
        if (auto source = camera->getComponent<AudioSource>()) {
            mixer = source->outputGroup();
            source->setEnabled(false);
        }
    }
    // Both sources start silent, so the first cross-fade, which begins at the source's own volume,
    // rises from 0.
    for (int i = 0; i < 2; ++i) {
        auto source = gameObject().addComponent<AudioSource>();
        source->setPlayOnAwake(false);
        source->setVolume(0.f);
        source->setLoop(true);
        if (mixer) source->setOutputGroup(mixer);
        AudioSources.push_back(source);
    }
    // Effects get a source outside AudioSources, so stopping the music or changing its volume does
    // not touch them.
    SeAudioSource = gameObject().addComponent<AudioSource>();
    SeAudioSource->setPlayOnAwake(false);
    SeAudioSource->setVolume(1.f);
    SeAudioSource->setLoop(false);
    AudioClipDict.clear();
    // Sound must always be heard: without an enabled listener anywhere, bring one.
    bool listening = false;
    for (engine::GameObject* root : engine::World::get().roots())
        for (auto& listener : root->getComponentsInChildren<engine::AudioListener>(true))
            if (listener->isActiveAndEnabled()) listening = true;
    if (!listening) gameObject().addComponent<engine::AudioListener>();
}

// With no current track the first source already differs from it and is returned. The result is
// empty only when the list holds no other source.
Ref<AudioSource> AudioService::SubAudioSource() const {
    for (const auto& source : AudioSources)
        if (!(source == CurrentAudioSource)) return source;
    return {};
}

// Looks in the table without loading, so the play methods run isExistBgm or isExistSe first.
std::shared_ptr<AudioClip> AudioService::clipNamed(const std::string& name) const {
    auto it = AudioClipDict.find(name);
    return it == AudioClipDict.end() ? nullptr : it->second;
}

// Answers from the table when it can and otherwise loads, so a successful check also leaves the
// clip ready to play. The folder counts only for the load: a name already in the table is accepted
// for music and effects alike.
bool AudioService::isExist(const std::string& folder, const std::string& fileName) {
    if (AudioClipDict.count(fileName)) return true;
    // Only clips that loaded are kept: a missing one is looked for again next time.
    auto clip = AudioClip::load(folder + fileName);
    if (!clip) return false;
    // try_emplace keeps an entry already stored under the clip's own name, so a clip in use is not
    // swapped for a second copy.
    AudioClipDict.try_emplace(clip->name(), clip);
    return true;
}

bool AudioService::isExistBgm(const std::string& fileName) { return isExist(kBgmFolder, fileName); }

bool AudioService::isExistSe(const std::string& fileName) { return isExist(kSeFolder, fileName); }

// Preloads by running the check for its side effect; a missing clip is not logged here, only when
// it is played.
void AudioService::LoadBgm(const std::string& fileName) { isExistBgm(fileName); }

void AudioService::LoadSe(const std::string& fileName) { isExistSe(fileName); }

void AudioService::PlayBgm(const std::string& bgmName) {
    // A clip whose own name differs from the requested one cannot be found under it.
    auto clip = isExistBgm(bgmName) ? clipNamed(bgmName) : nullptr;
    if (!clip) {
        Log::error(Log::format("BGM名[{0}]が見つかりません。", {bgmName}));
        return;
    }
    // A track that is already current goes on from where it is instead of starting over. Comparing
    // pointers works because the table holds one clip per name.
    if (CurrentAudioSource && CurrentAudioSource->clip() == clip) return;
    // Tested after the lookup, so a muted request still loads the clip and logs a missing name;
    // PlayBgmCrossFade returns before either.
    if (MuteMode) return;
    stopFadeOut();
    stopFadeIn();
    StopBgmImmediately();
    // The stop above cleared the current source, so this gives the first one in the list.
    CurrentAudioSource = SubAudioSource();
    if (!CurrentAudioSource) return;
    CurrentAudioSource->setClip(clip);
    CurrentAudioSource->setVolume(TargetVolumeBgm);
    CurrentAudioSource->play();
}

void AudioService::PlayBgmCrossFade(const std::string& bgmName) {
    if (MuteMode) return;
    auto clip = isExistBgm(bgmName) ? clipNamed(bgmName) : nullptr;
    if (!clip) {
        Log::error(Log::format("BGM名[{0}]が見つかりません。", {bgmName}));
        return;
    }
    if (CurrentAudioSource && CurrentAudioSource->clip() == clip) return;
    // Fades cut short leave their sources at the volume they had reached.
    stopFadeOut();
    stopFadeIn();
    // The old source must begin its fade-out while it is still current; after that SubAudioSource
    // can pick the other one.
    StopBgm();
    CurrentAudioSource = SubAudioSource();
    if (!CurrentAudioSource) return;
    CurrentAudioSource->setClip(clip);
    // The delay is the share of the fade time that CrossFadeRatio leaves over: with TimeToFade 3,
    // a ratio of 1 gives 0 s, 0.5 gives 1.5 s and 0 gives 3 s. The start volume is read from the
    // source, so one taken back halfway through its fade-out rises from there without a jump.
    fadeInRoutine = started(fadeIn(CurrentAudioSource, TimeToFade, CurrentAudioSource->volume(), TargetVolumeBgm,
                                   TimeToFade * (1.f - CrossFadeRatio)));
}

// The source stays current while it fades, so IsPlayingBGM keeps asking it until the fade ends.
void AudioService::StopBgm() {
    if (!CurrentAudioSource) return;
    // One stored fade-out at a time: an earlier one would later stop whatever its source holds.
    stopFadeOut();
    fadeOutRoutine = started(fadeOut(CurrentAudioSource, TimeToFade, CurrentAudioSource->volume(), 0.f));
}

void AudioService::StopBgmImmediately() {
    // The fades stop too: left running, a fade-in would start its track again and a fade-out
    // would later stop and empty a source that holds the next track by then.
    stopFadeIn();
    stopFadeOut();
    for (auto& source : AudioSources)
        if (source) source->stop();
    // The stopped sources keep their clips, so clearing the current one is what lets the same
    // track be started again.
    CurrentAudioSource = {};
}

bool AudioService::IsPlayingBGM() const { return CurrentAudioSource && CurrentAudioSource->isPlaying(); }

void AudioService::PlaySe(const std::string& seName, float pitch, float volume) {
    if (MuteMode) return;
    auto clip = isExistSe(seName) ? clipNamed(seName) : nullptr;
    if (!clip) {
        Log::error(Log::format("SE名[{0}]が見つかりません。", {seName}));
        return;
    }
    if (!SeAudioSource) return;
    // Pitch is set on the shared source and stays there after this effect, so it is set anew on
    // each call.
    SeAudioSource->setPitch(pitch);
    SeAudioSource->playOneShot(clip, TargetVolumeSe);
}

// Music that is running is not stopped by muting: it goes on at volume 0. Both targets become
// exactly 0 or 1.
void AudioService::SetMuteMode(bool flag) {
    MuteMode = flag;
    TargetVolumeBgm = flag ? 0.f : 1.f;
    TargetVolumeSe = flag ? 0.f : 1.f;
    for (auto& source : AudioSources)
        if (source) source->setVolume(TargetVolumeBgm);
}

void AudioService::setBgmVolume(float v) {
    TargetVolumeBgm = v;
    for (auto& source : AudioSources)
        if (source) source->setVolume(v);
}

// PlaySe reads this at each call, so a change counts from the next effect on.
void AudioService::setSeVolume(float v) { TargetVolumeSe = v; }

// A fade with a negative time finishes inside its first step and clears its stored handle there;
// without this check the caller's assignment would put the finished handle back.
engine::RoutineHandle AudioService::started(engine::Routine routine) {
    engine::RoutineHandle handle = startRoutine(std::move(routine));
    // A fade that ended in its first step is not a fade in progress.
    return engine::World::get().isRunning(handle) ? handle : engine::RoutineHandle{};
}

// The clip must already be on the source. The clock starts after the delay, so the wait takes
// nothing from the fade itself.
engine::Routine AudioService::fadeIn(Ref<AudioSource> bgm, float timeToFade, float fromVolume, float toVolume, float delay) {
    if (delay > 0) co_await engine::waitSeconds(delay);
    const double start = engine::Time::time();
    if (bgm) bgm->play();
    while (true) {
        const double elapsed = engine::Time::time() - start;
        if (elapsed > timeToFade) {
            if (bgm) bgm->setVolume(toVolume);
            fadeInRoutine = {};
            co_return;
        }
        // A time of 0 gives ratio 1 and avoids the division. Going from 0 to 1 over 3 s, the
        // volume is 0.5 after 1.5 s.
        const float ratio = timeToFade > 0 ? std::clamp(float(elapsed / timeToFade), 0.f, 1.f) : 1.f;
        if (bgm) bgm->setVolume(fromVolume + ratio * (toVolume - fromVolume));
        co_await engine::nextFrame();
    }
}

engine::Routine AudioService::fadeOut(Ref<AudioSource> bgm, float timeToFade, float fromVolume, float toVolume) {
    const double start = engine::Time::time();
    while (true) {
        const double elapsed = engine::Time::time() - start;
        if (elapsed > timeToFade) {
            if (bgm) {
                bgm->setVolume(toVolume);
                bgm->stop();
                // After StopBgm this source is still the current one, so emptying it lets the same
                // track pass the already-current check when it is asked for again.
                bgm->setClip(nullptr);
            }
            // The routine clears its own handle, so stopFadeOut does not try to stop one that has
            // ended.
            fadeOutRoutine = {};
            co_return;
        }
        const float ratio = timeToFade > 0 ? std::clamp(float(elapsed / timeToFade), 0.f, 1.f) : 1.f;
        if (bgm) bgm->setVolume(fromVolume + ratio * (toVolume - fromVolume));
        co_await engine::nextFrame();
    }
}

void AudioService::stopFadeIn() {
    if (fadeInRoutine) stopRoutine(fadeInRoutine);
    fadeInRoutine = {};
}

void AudioService::stopFadeOut() {
    if (fadeOutRoutine) stopRoutine(fadeOutRoutine);
    fadeOutRoutine = {};
}

void AudioService::update() {
    if (DebugMode && engine::DevGui::ready()) drawPanel();
}

void AudioService::drawPanel() {
    // Each clip adds a row of 25 below the fixed lines. With 3 clips the height is 225: rows start
    // at 100, Stop sits at 175 and the last button ends at 220.
    const float height = AudioClipDict.empty() ? 50.f : 150.f + 25.f * float(AudioClipDict.size());
    std::string play;
    bool stop = false;
    bool stopNow = false;
    {
        engine::DevPanel panel("AudioService", 10, 10, 200, height);
        if (AudioClipDict.empty()) {
            panel.text(20, 20, "Audio clips not found.");
            return;
        }
        panel.text(20, 30, "Target Volume : " + twoDecimals(TargetVolumeBgm));
        panel.text(20, 50, "Time to Fade : " + twoDecimals(TimeToFade));
        panel.text(20, 70, "Crossfade Ratio : " + twoDecimals(CrossFadeRatio));
        const auto current = CurrentAudioSource ? CurrentAudioSource->clip() : nullptr;
        float y = 100;
        for (const auto& [name, clip] : AudioClipDict) {
            if (panel.button(20, y, 40, 20, "Play", name)) play = name;
            // The test on clip keeps an empty entry from being marked as playing when there is no
            // current clip either.
            panel.text(65, y + 2, Log::format("[{0}] {1}", {clip && clip == current ? "X" : "_", name}));
            y += 25;
        }
        stop = panel.button(20, y, 180, 20, "Stop");
        stopNow = panel.button(20, y + 25, 180, 20, "Stop Immediately");
    }
    // Acted on after drawing, so that the table is not changed while it is walked.
    if (!play.empty()) PlayBgm(play);
    if (stop) StopBgm();
    if (stopNow) StopBgmImmediately();
}
