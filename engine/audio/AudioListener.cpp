/*
 * Keeps the audio system's list of listeners in step with the enabled components. Enabling and
 * disabling go through get(), which builds the system on demand, while the destructor asks
 * existing(), so that a listener destroyed late at exit does not touch a system already torn down.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

AudioListener::~AudioListener() {
    if (auto* system = AudioSystem::existing()) system->removeListener(this);
}

void AudioListener::ensureHeard(GameObject& host) {
    for (GameObject* root : World::get().roots())
        for (auto& listener : root->getComponentsInChildren<AudioListener>(true))
            if (listener->isActiveAndEnabled()) return;
    host.addComponent<AudioListener>();
}

void AudioListener::onEnable() { AudioSystem::get().addListener(this); }

void AudioListener::onDisable() { AudioSystem::get().removeListener(this); }

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::AudioListener, "AudioListener")
