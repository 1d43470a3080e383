#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/ads/FullScreenAd.h"

namespace engine {

// A full-screen advertisement the player chooses to watch; it pays its reward when its
// countdown ends. Closing it earlier pays nothing.
class RewardedAd : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<RewardedAd> ad, const AdError* error)>;
    static void load(const std::string& adUnitId, const AdRequest& request, LoadCallback done);
    // `onUserEarnedReward` runs when the reward is earned, before the ad is closed.
    void show(std::function<void(AdReward)> onUserEarnedReward);

    RewardedAd(std::string adUnitId, std::string responseInfo)
        : FullScreenAd(Format::Rewarded, std::move(adUnitId), std::move(responseInfo)) {}
};

}  // namespace engine
