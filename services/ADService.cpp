/*
 * Puts one entry point in front of the interstitial and rewarded managers. Starting up is
 * asynchronous: init picks the unit ids, and the network's completion callback then marks the
 * service initialized and hands each manager its id. Show requests go through the same managers,
 * and both kinds restart the one clock that update advances.
 */
#include "services/ADService.h"

#include "engine/ads/AdNetwork.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Settings.h"
#include "foundation/Singletons.h"
#include "services/AdNetworkManager.h"
#include "services/AdNetworkRewardManager.h"
#include "services/HouseAdCatalog.h"

namespace Quillory {

using engine::Ref;
using engine::Settings;

Ref<ADService> ADService::getInstance() { return Plover::namedInstance<ADService>(instance_, "AD_SERVICE", true); }

std::string ADService::interstitialUnitId(bool test) {
    return test ? Settings::getString("ads.interstitial_unit_test", "house-test-interstitial")
                : Settings::getString("ads.interstitial_unit", "house-interstitial");
}

std::string ADService::rewardedUnitId(bool test) {
    return test ? Settings::getString("ads.rewarded_unit_test", "house-test-rewarded")
                : Settings::getString("ads.rewarded_unit", "house-rewarded");
}

std::vector<std::string> ADService::testDeviceIds() { return Settings::getList("ads.test_devices"); }

void ADService::update() { t += engine::Time::deltaTime(); }

void ADService::init(bool is_developer) {
    if (initialized) return;
    HouseAdCatalog::registerContent();
    std::string interstitial = interstitialUnitId(is_developer);
    std::string rewarded = rewardedUnitId(is_developer);
    // The unit ids are captured by value because the completion may run after init has returned.
    initializeAdNetwork([self = Ref<ADService>(this), interstitial, rewarded] {
        if (!self) return;
        self->initialized = true;
        Log::log("Initialize Completed.");
        // The test devices are set before the managers start, since the interstitial manager
        // requests its first ad as soon as it is initialised.
        self->setAdNetworkTestDevice();
        AdNetworkManager::getInstance()->init(interstitial);
        AdNetworkRewardManager::getInsntace()->init(rewarded);
    });
}

bool ADService::canShowInterstitial() const { return AdNetworkManager::getInstance()->CanShowAd(); }

// Only reports the pacing: showInterstitial does not check it, so a caller that wants the 180
// second gap must ask first.
bool ADService::isTimeForInterstitial() const { return t >= INTERSTITIAL_INTERVAL; }

void ADService::showInterstitial(std::function<void()> callback) {
    // Reset before the outcome is known, so a request that finds no ad ready also starts the 180
    // seconds again.
    t = 0;
    HouseAdCatalog::registerContent();
    AdNetworkManager::getInstance()->ShowInterstitialAd([callback = std::move(callback)] {
        if (callback) callback();
    });
}

bool ADService::canShowReward() const { return AdNetworkRewardManager::getInsntace()->CanShowAd(); }

void ADService::showReward(std::function<void(bool)> callback) {
    // Tested before the reset, so a refused video does not delay the next interstitial.
    if (!canShowReward()) {
        if (callback) callback(false);
        return;
    }
    t = 0;
    HouseAdCatalog::registerContent();
    AdNetworkRewardManager::getInsntace()->ShowRewardedAd(std::move(callback));
}

void ADService::initializeAdNetwork(std::function<void()> callback) {
    // The wrapper lets callers pass an empty function, which would throw if it were called
    // directly.
    engine::AdNetwork::initialize([callback = std::move(callback)] {
        if (callback) callback();
    });
}

void ADService::setAdNetworkTestDevice() { engine::AdNetwork::setTestDeviceIds(testDeviceIds()); }

}  // namespace Quillory
