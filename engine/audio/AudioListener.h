#pragma once
#include "engine/core/Component.h"

namespace engine {

// The ears of the scene: while no listener is enabled anywhere, nothing is heard.
class AudioListener : public Component {
public:
    ~AudioListener() override;

protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
