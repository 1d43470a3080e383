#pragma once
#include "engine/core/Component.h"

namespace engine {

// The ears of the scene: while no listener is enabled anywhere, nothing is heard.
class AudioListener : public Component {
public:
    ~AudioListener() override;
    // Scenes whose layout has no listener still hear their sound: unless an enabled listener
    // is already in the world, one is added to `host`.
    static void ensureHeard(GameObject& host);

protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
