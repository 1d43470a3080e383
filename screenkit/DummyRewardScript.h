#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "foundation/ScreenSingleton.h"

namespace Quillory {

// The screens' entry to a rewarded video: shows one when it is ready, otherwise tells the
// player none could be loaded. Built from "Common/DummyReward/DummyRewardCanvas" in the current
// scene on first use and kept until the scene ends.
class DummyRewardScript : public Plover::ScreenSingleton<DummyRewardScript> {
public:
    static constexpr const char* TEMPLATE = "Common/DummyReward/DummyRewardCanvas";
    // The pause between the earned reward and granting it.
    static constexpr float REWARD_DELAY = 0.2f;

    // `callback` grants the reward; it runs 0.2 s after the video reports it was earned, and
    // never when the video fails, is closed early or none is ready.
    void show(std::function<void()> callback);
};

}  // namespace Quillory
