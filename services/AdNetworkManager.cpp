/*
 * Keeps one interstitial ready and tells the caller when its showing is over. The cycle starts
 * with init, which loads an ad; a successful load stores it and attaches its handlers. Showing
 * keeps the caller's callback until the ad closes or fails to open, and either event requests a
 * replacement and then runs the callback. If no ad is ready, the callback runs at once.
 */
#include "services/AdNetworkManager.h"

#include "engine/ads/InterstitialAd.h"
#include "engine/core/Log.h"
#include "foundation/Singletons.h"

namespace Quillory {

using engine::InterstitialAd;
using engine::Ref;

Ref<AdNetworkManager> AdNetworkManager::getInstance() {
    return Plover::namedInstance<AdNetworkManager>(instance_, "AD_NETWORK_MANAGER", true);
}

void AdNetworkManager::init(const std::string& adUnitId) {
    _adUnitId = adUnitId;
    LoadInterstitialAd();
}

void AdNetworkManager::LoadInterstitialAd() {
    // The old ad is released before the request, so CanShowAd stays false until the new one
    // arrives.
    if (_interstitialAd) {
        _interstitialAd->destroy();
        _interstitialAd.reset();
    }
    InterstitialAd::load(_adUnitId, engine::AdRequest{},
                         [self = Ref<AdNetworkManager>(this)](std::shared_ptr<InterstitialAd> ad, const engine::AdError* error) {
                             if (!self) return;
                             // Either sign of failure ends the load with no ad stored; the message
                             // falls back to "no ad" when there is no error object to read.
                             if (error || !ad) {
                                 Log::error("interstitial ad failed to load an ad with error : " +
                                            (error ? error->message : std::string("no ad")));
                                 return;
                             }
                             Log::log("Interstitial ad loaded with response : " + ad->responseInfo());
                             self->_interstitialAd = ad;
                             // Attached on arrival, so the handlers are in place before the ad can
                             // be shown.
                             self->RegisterEventHandlers(ad);
                         });
}

bool AdNetworkManager::CanShowAd() const { return _interstitialAd && _interstitialAd->canShowAd(); }

void AdNetworkManager::runCallback() {
    // Taken before it runs: the caller's flow goes on once per showing.
    auto done = std::move(callback);
    // A moved-from std::function has an unspecified value, so it is cleared explicitly. Doing so
    // before the call lets the action request another showing without its new callback being wiped
    // afterwards.
    callback = nullptr;
    if (done) done();
}

void AdNetworkManager::ShowInterstitialAd(std::function<void()> cb) {
    // Stored before the readiness check, because the not-ready path also answers through
    // runCallback.
    callback = std::move(cb);
    if (!CanShowAd()) {
        Log::error("Interstitial ad is not ready yet.");
        runCallback();
        return;
    }
    Log::log("Showing interstitial ad.");
    _interstitialAd->show();
}

void AdNetworkManager::RegisterEventHandlers(const std::shared_ptr<InterstitialAd>& interstitialAd) {
    // The handlers capture this reference and not the ad's shared_ptr, which would make the ad own
    // itself through its own handlers.
    Ref<AdNetworkManager> self(this);
    interstitialAd->onAdPaid = [](engine::AdValue v) {
        Log::log(Log::format("Interstitial ad paid {0} {1}.", {std::to_string(v.value), v.currencyCode}));
    };
    interstitialAd->onAdImpressionRecorded = [] { Log::log("Interstitial ad recorded an impression."); };
    interstitialAd->onAdClicked = [] { Log::log("Interstitial ad was clicked."); };
    interstitialAd->onAdFullScreenContentOpened = [] { Log::log("Interstitial ad full screen content opened."); };
    interstitialAd->onAdFullScreenContentClosed = [self] {
        Log::log("Interstitial ad full screen content closed.");
        if (!self) return;
        self->LoadInterstitialAd();
        self->runCallback();
    };
    interstitialAd->onAdFullScreenContentFailed = [self](engine::AdError error) {
        Log::error("Interstitial ad failed to open full screen content with error : " + error.message);
        if (!self) return;
        self->LoadInterstitialAd();
        // A failed opening also continues the caller's flow, which would otherwise wait for a
        // close that never comes.
        self->runCallback();
    };
}

}  // namespace Quillory
