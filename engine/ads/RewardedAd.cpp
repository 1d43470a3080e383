/*
 * Loads and shows rewarded ads through FullScreenAd, handing it the reward callback to run when
 * the countdown ends.
 */
#include "engine/ads/RewardedAd.h"

namespace engine {

void RewardedAd::load(const std::string& adUnitId, const AdRequest&, LoadCallback done) {
    loadAd(Format::Rewarded, adUnitId, [done = std::move(done)](std::shared_ptr<FullScreenAd> ad, const AdError* error) {
        // The cast relies on loadAd building a RewardedAd for this format.
        if (done) done(std::static_pointer_cast<RewardedAd>(ad), error);
    });
}

void RewardedAd::show(std::function<void(AdReward)> onUserEarnedReward) { present(std::move(onUserEarnedReward)); }

}  // namespace engine
