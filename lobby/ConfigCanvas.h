#pragma once
#include "engine/core/Component.h"
#include "foundation/ScreenSingleton.h"

namespace Quillory {

// The settings screen: music and effect volumes, play time, language, the privacy page, a
// feedback mail with the save file, the data reset, and a developer switch behind repeated
// presses on the name label. Built from "Prefabs/ConfigCanvas".
class ConfigCanvas : public Plover::ScreenSingleton<ConfigCanvas> {
public:
    static constexpr const char* TEMPLATE = "Prefabs/ConfigCanvas";
    // Presses on "Label" that unlock the developer switch.
    static constexpr int DEBUG_UNLOCK_COUNT = 7;

    int debug_count = 0;

    void init();

    void show();
    using ScreenSingleton::hide;
    void render();
    void renderDebug();
    void onClickButton(engine::Ref<engine::GameObject> button);
    void onChangeSlider(engine::Ref<engine::GameObject> slider);
    void onChangeDropdown(engine::Ref<engine::GameObject> dropdown);

protected:
    void awake() override;

private:
    void confirmReset();
    void toggleDeveloper();
};

}  // namespace Quillory
