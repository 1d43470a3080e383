#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "foundation/ScreenSingleton.h"

namespace Quillory {

// The now-playing footer: the current track's jacket as a disc that turns with the music,
// its title written around it. A tap on the disc opens or closes the music list.
// Built from "Prefabs/MusicFooterCanvas".
class MusicFooterCanvas : public Plover::ScreenSingleton<MusicFooterCanvas> {
public:
    static constexpr const char* TEMPLATE = "Prefabs/MusicFooterCanvas";
    static constexpr float TURN_SPEED = 45.f;

    int32_t _cached_sound_id = -1;

    using ScreenSingleton::show;
    using ScreenSingleton::hide;
    void onClickButton(engine::Ref<engine::GameObject> button);
    // Seconds into the current music, 0 when none plays.
    float getCurrentTime() const;

protected:
    void awake() override;
    void update() override;
};

}  // namespace Quillory
