#pragma once
#include <functional>

#include "engine/core/Component.h"

namespace Quillory {

// The stamp card: one slot per bonus ticket, the stamps earned before shown at once and the
// new ones pressed on with a pop. Built from "Prefabs/BonusStampCanvas".
class BonusStampCanvas : public engine::Component {
public:
    static constexpr const char* TEMPLATE = "Prefabs/BonusStampCanvas";

    static engine::Ref<BonusStampCanvas> getInstance();
    void init();

    // Stamps below `from` show at once, those from `from` to `to` pop in together; `callback`
    // runs 0.5 s after the last has landed.
    void show(int from, int to, std::function<void()> callback);
    void hide();

private:
    engine::Ref<engine::GameObject> cardWindow() const;
    engine::Routine finish(std::function<void()> callback);
    static inline engine::Ref<BonusStampCanvas> instance_;
};

}  // namespace Quillory
