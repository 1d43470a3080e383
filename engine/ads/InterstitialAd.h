#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/ads/FullScreenAd.h"

namespace engine {

// A full-screen advertisement shown between screens; it may be closed once its countdown ends.
class InterstitialAd : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd> ad, const AdError* error)>;
    // Exactly one of `ad` and `error` is set when `done` runs.
    static void load(const std::string& adUnitId, const AdRequest& request, LoadCallback done);
    // A failure to present arrives as onAdFullScreenContentFailed.
    void show();

    InterstitialAd(std::string adUnitId, std::string responseInfo)
        : FullScreenAd(Format::Interstitial, std::move(adUnitId), std::move(responseInfo)) {}
};

}  // namespace engine
