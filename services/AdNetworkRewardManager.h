#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class RewardedAd;
}

namespace Quillory {

// Loads, shows and reloads the rewarded video, and tells the game (the notification
// "onFailedReward" with the key "error") when one fails to open. Lives for the process on
// "AD_NETWORK_REWARD_MANAGER".
class AdNetworkRewardManager : public engine::Component {
public:
    static engine::Ref<AdNetworkRewardManager> getInsntace();

    void init(const std::string& adUnitId);
    void LoadRewardedAd();
    // Shows the held video when it can be shown, otherwise does nothing. `callback(true)` runs
    // when the reward is earned; a video closed before that calls nothing.
    void ShowRewardedAd(std::function<void(bool)> callback);
    bool CanShowAd() const;
    void RegisterEventHandlers(const std::shared_ptr<engine::RewardedAd>& ad);

    const std::string& adUnitId() const { return _adUnitId; }
    const std::shared_ptr<engine::RewardedAd>& rewardedAd() const { return _rewardedAd; }

private:
    std::string _adUnitId;
    std::shared_ptr<engine::RewardedAd> _rewardedAd;
    static inline engine::Ref<AdNetworkRewardManager> instance_;
};

}  // namespace Quillory
