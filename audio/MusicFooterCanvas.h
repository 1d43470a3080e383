#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace Quillory {

// The now-playing footer: the current track's jacket as a disc that turns with the music,
// its title written around it. A tap on the disc opens or closes the music list.
// Built from "Prefabs/MusicFooterCanvas".
class MusicFooterCanvas : public engine::Component {
public:
    static constexpr const char* TEMPLATE = "Prefabs/MusicFooterCanvas";
    static constexpr float TURN_SPEED = 45.f;

    int32_t _cached_sound_id = -1;

    static engine::Ref<MusicFooterCanvas> getInstance();
    void init();
    void show();
    void hide();
    void onClickButton(engine::Ref<engine::GameObject> button);
    // Seconds into the current music, 0 when none plays.
    float getCurrentTime() const;

protected:
    void awake() override;
    void update() override;

private:
    engine::Ref<engine::GameObject> window() const;
    static inline engine::Ref<MusicFooterCanvas> instance_;
};

}  // namespace Quillory
