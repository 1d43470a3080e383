#pragma once
#include <string>

#include "engine/core/Component.h"

namespace Quillory {

// The one-page "how to play" popup for a player who has not cleared an art yet. Built from
// "Prefabs/TutorialCanvas".
class TutorialCanvas : public engine::Component {
public:
    static constexpr const char* TEMPLATE = "Prefabs/TutorialCanvas";

    class Param {
    public:
        std::string title;
        std::string body;
    };

    static engine::Ref<TutorialCanvas> getInstance();
    void init();

    void show(const Param& param);
    void hide();
    void onClickButton(engine::Ref<engine::GameObject> button);

protected:
    void awake() override;

private:
    engine::Ref<engine::GameObject> popup() const;
    static inline engine::Ref<TutorialCanvas> instance_;
};

}  // namespace Quillory
