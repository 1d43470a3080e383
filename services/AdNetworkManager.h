#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class InterstitialAd;
}

namespace Quillory {

// Loads, shows and reloads the interstitial. Lives for the process on "AD_NETWORK_MANAGER".
class AdNetworkManager : public engine::Component {
public:
    static engine::Ref<AdNetworkManager> getInstance();

    // Stores the unit and loads an ad.
    void init(const std::string& adUnitId);
    // Replaces the held ad with a new load; a failed load is logged and not retried.
    void LoadInterstitialAd();
    // `callback` runs when the interstitial closes or fails to open, or at once when none is
    // ready, so the caller always goes on.
    void ShowInterstitialAd(std::function<void()> callback);
    bool CanShowAd() const;
    void RegisterEventHandlers(const std::shared_ptr<engine::InterstitialAd>& interstitialAd);

    const std::string& adUnitId() const { return _adUnitId; }
    const std::shared_ptr<engine::InterstitialAd>& interstitialAd() const { return _interstitialAd; }

private:
    void runCallback();
    std::string _adUnitId;
    std::shared_ptr<engine::InterstitialAd> _interstitialAd;
    std::function<void()> callback;
    static inline engine::Ref<AdNetworkManager> instance_;
};

}  // namespace Quillory
