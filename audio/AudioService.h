#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/SingletonComponent.h"

namespace engine {
class AudioClip;
class AudioOutputGroup;
class AudioSource;
}  // namespace engine

// The one player of background music and sound effects for the whole game, reached as
// AudioService::Instance() and kept across scene loads. Music plays on two looping sources so
// that one track fades in while the other fades out; effects are one-shots on a third source.
// Clips load by name on first use from "Audio/BGM/" or "Audio/SE/" into one table.
class AudioService : public Plover::SingletonComponent<AudioService, Plover::Lifetime::Process> {
public:
    bool DebugMode = false;  // draws the developer panel
    bool MuteMode = false;   // while set, nothing starts playing
    float TargetVolumeBgm = 1.f;
    float TargetVolumeSe = 1.f;
    float TimeToFade = 3.f;
    // 1: the new track fades in while the old fades out; less delays the fade-in.
    float CrossFadeRatio = 1.f;
    engine::Ref<engine::AudioSource> CurrentAudioSource;
    engine::Ref<engine::AudioSource> SeAudioSource;
    std::vector<engine::Ref<engine::AudioSource>> AudioSources;
    // Music and effects together, by each clip's own name.
    std::map<std::string, std::shared_ptr<engine::AudioClip>> AudioClipDict;
    engine::RoutineHandle fadeOutRoutine;
    engine::RoutineHandle fadeInRoutine;
    std::shared_ptr<engine::AudioOutputGroup> mixer;  // where music goes, taken from the main camera

    // The first music source that does not hold the current track.
    engine::Ref<engine::AudioSource> SubAudioSource() const;

    void PlayBgm(const std::string& bgmName);
    void PlayBgmCrossFade(const std::string& bgmName);
    void StopBgm();
    void StopBgmImmediately();
    bool IsPlayingBGM() const;
    // `volume` keeps the callers' shape; an effect's loudness is TargetVolumeSe.
    void PlaySe(const std::string& seName, float pitch = 1, float volume = 1);

    bool isExistBgm(const std::string& fileName);
    bool isExistSe(const std::string& fileName);
    void LoadBgm(const std::string& fileName);
    void LoadSe(const std::string& fileName);

    bool IsMuteMode() const { return MuteMode; }
    void SetMuteMode(bool flag);
    void setBgmVolume(float v);
    void setSeVolume(float v);

    engine::Routine fadeIn(engine::Ref<engine::AudioSource> bgm, float timeToFade, float fromVolume, float toVolume, float delay);
    engine::Routine fadeOut(engine::Ref<engine::AudioSource> bgm, float timeToFade, float fromVolume, float toVolume);
    void stopFadeIn();
    void stopFadeOut();

protected:
    // The service's own creation step, in place of the generic singleton hook.
    void awake() override;
    void update() override;

private:
    bool isExist(const std::string& folder, const std::string& fileName);
    std::shared_ptr<engine::AudioClip> clipNamed(const std::string& name) const;
    engine::RoutineHandle started(engine::Routine routine);
    void drawPanel();
};
