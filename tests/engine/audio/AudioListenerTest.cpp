/*
 * Checks when ensureHeard adds an AudioListener to the object it is given. Each row builds a fresh
 * AudioWorld, so no listener is left over from the row before. An existing listener counts only
 * while it is enabled and its object is active.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/testing/AudioTestKit.h"

using namespace engine;

TEST(AudioListener, EnsureHeardAddsOneOnlyWhenNoEnabledListenerIsInTheWorld) {
    struct Case {
        const char* what;
        bool listener, componentEnabled, objectActive, hostGetsOne;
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
        auto host = GameObject::create("Sketch");
        AudioListener::ensureHeard(*host);
        EXPECT_EQ(bool(host->getComponent<AudioListener>()), c.hostGetsOne);
        // Whichever object carries the listener, the audio system must end up heard.
        EXPECT_TRUE(AudioSystem::get().heard());
    }
}
