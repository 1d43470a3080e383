#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

AudioListener::~AudioListener() {
    if (auto* system = AudioSystem::existing()) system->removeListener(this);
}

void AudioListener::onEnable() { AudioSystem::get().addListener(this); }

void AudioListener::onDisable() { AudioSystem::get().removeListener(this); }

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::AudioListener, "AudioListener")
