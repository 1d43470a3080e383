/*
 * Holds one rewarded video at a time and replaces it after use. init() stores the unit and starts
 * a load; the load's callback keeps the ad and attaches its handlers; closing, or failing to open,
 * starts the next load. The caller's callback hangs on the reward alone, so a failure to open
 * reaches the game as a notification instead.
 */
#include "services/AdNetworkRewardManager.h"

#include <cstdio>

#include "engine/ads/RewardedAd.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "foundation/Notifications.h"
#include "foundation/Singletons.h"

namespace Quillory {

using engine::Ref;
using engine::RewardedAd;

namespace {
// %g drops trailing zeros, so 1.0 reads "1" and 0.5 reads "0.5".
std::string amountText(double amount) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", amount);
    return buf;
}
}  // namespace

Ref<AdNetworkRewardManager> AdNetworkRewardManager::getInsntace() {
    return Plover::namedInstance<AdNetworkRewardManager>(instance_, "AD_NETWORK_REWARD_MANAGER", true);
}

void AdNetworkRewardManager::init(const std::string& adUnitId) {
    _adUnitId = adUnitId;
    LoadRewardedAd();
}

void AdNetworkRewardManager::LoadRewardedAd() {
    // The old video goes before the new request, so CanShowAd() is false until another has loaded.
    // After a failed load it stays false until a later LoadRewardedAd() succeeds.
    if (_rewardedAd) {
        _rewardedAd->destroy();
        _rewardedAd.reset();
    }
    RewardedAd::load(_adUnitId, engine::AdRequest{},
                     [self = Ref<AdNetworkRewardManager>(this)](std::shared_ptr<RewardedAd> ad, const engine::AdError* error) {
                         if (!self) return;
                         if (error || !ad) {
                             Log::error("Rewarded ad failed to load an ad with error : " +
                                        (error ? error->message : std::string("no ad")));
                             return;
                         }
                         Log::log("Rewarded ad loaded with response : " + ad->responseInfo());
                         self->_rewardedAd = ad;
                         // Handlers belong to one ad object, so each loaded ad needs its own;
                         // without them its closing would not start the next load.
                         self->RegisterEventHandlers(ad);
                     });
}

bool AdNetworkRewardManager::CanShowAd() const { return _rewardedAd && _rewardedAd->canShowAd(); }

void AdNetworkRewardManager::ShowRewardedAd(std::function<void(bool)> callback) {
    if (!CanShowAd()) return;
    _rewardedAd->show([callback = std::move(callback)](engine::AdReward reward) {
        Log::log(Log::format("Rewarded ad rewarded the user. Type: {0}, amount: {1}.", {reward.type, amountText(reward.amount)}));
        if (callback) callback(true);
    });
}

void AdNetworkRewardManager::RegisterEventHandlers(const std::shared_ptr<RewardedAd>& ad) {
    Ref<AdNetworkRewardManager> self(this);
    ad->onAdPaid = [](engine::AdValue v) {
        Log::log(Log::format("Rewarded ad paid {0} {1}.", {std::to_string(v.value), v.currencyCode}));
    };
    ad->onAdImpressionRecorded = [] { Log::log("Rewarded ad recorded an impression."); };
    ad->onAdClicked = [] { Log::log("Rewarded ad was clicked."); };
    ad->onAdFullScreenContentOpened = [] { Log::log("Rewarded ad full screen content opened."); };
    ad->onAdFullScreenContentClosed = [self] {
        Log::log("Rewarded ad full screen content closed.");
        if (self) self->LoadRewardedAd();
    };
    ad->onAdFullScreenContentFailed = [self](engine::AdError error) {
        Log::error("Rewarded ad failed to open full screen content with error : " + error.message);
        if (!self) return;
        self->LoadRewardedAd();
        engine::Table data;
        // StatusHeaderCanvas reads this key for its error dialog, so the name must match there.
        data.set("error", error.message);
        engine::NotificationCenter::defaultCenter().post(Ref<engine::Object>(self.get()), Notifications::ON_FAILED_REWARD, std::move(data));
    };
}

}  // namespace Quillory
