#pragma once

namespace Quillory {

// The notification center's channels of the game. A post calls each observer's handler of the
// channel's own name, so one constant names both.
class Notifications {
public:
    // A touch that reached the play area (data: "gameObject", "vector3", "type").
    static constexpr const char* ON_GESTURE = "onGesture";
    // The coin balance has just changed (no data).
    static constexpr const char* ON_CHANGE_COIN_DATA = "onChangeCoinData";
    // A rewarded video failed to open (data: "error").
    static constexpr const char* ON_FAILED_REWARD = "onFailedReward";
};

}  // namespace Quillory
