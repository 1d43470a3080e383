#pragma once
#include "engine/core/Component.h"

namespace Orrin {

// The header every mini-game shows: a bar whose close button returns to the launcher. Made
// from "Prefabs/CommonHeaderCanvas" on first use; it belongs to the scene that made it.
class CommonHeaderCanvas : public engine::Component {
public:
    static engine::Ref<CommonHeaderCanvas> getInstance();

    CommonHeaderCanvas();
    void init() { hide(); }
    void show();
    void hide();
    void onClickButton(engine::GameObject& o);
    bool isShown() const;

protected:
    void awake() override;

private:
    void setHeaderActive(bool active);
    static inline engine::Ref<CommonHeaderCanvas> instance;
};

}  // namespace Orrin
