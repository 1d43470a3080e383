#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "foundation/ScreenSingleton.h"

namespace Quillory {

// The stamp card: one slot per bonus ticket, the stamps earned before shown at once and the
// new ones pressed on with a pop. Built from "Prefabs/BonusStampCanvas".
class BonusStampCanvas : public Plover::ScreenSingleton<BonusStampCanvas> {
public:
    static constexpr const char* TEMPLATE = "Prefabs/BonusStampCanvas";
    static constexpr const char* WINDOW = "Canvas/Wrapper";

    // Stamps below `from` show at once, those from `from` to `to` pop in together; `callback`
    // runs 0.5 s after the last has landed.
    void show(int from, int to, std::function<void()> callback);
    using ScreenSingleton::hide;

private:
    engine::Routine finish(std::function<void()> callback);
};

}  // namespace Quillory
