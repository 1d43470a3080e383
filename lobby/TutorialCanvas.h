#pragma once
#include <string>

#include "engine/core/Component.h"
#include "foundation/ScreenSingleton.h"

namespace Quillory {

// The one-page "how to play" popup for a player who has not cleared an art yet. Built from
// "Prefabs/TutorialCanvas".
class TutorialCanvas : public Plover::ScreenSingleton<TutorialCanvas> {
public:
    static constexpr const char* TEMPLATE = "Prefabs/TutorialCanvas";

    class Param {
    public:
        std::string title;
        std::string body;
    };

    void show(const Param& param);
    using ScreenSingleton::hide;
    void onClickButton(engine::Ref<engine::GameObject> button);

protected:
    void awake() override;
};

}  // namespace Quillory
