/*
 * Loads and shows interstitials through FullScreenAd, adding only the typed callback.
 */
#include "engine/ads/InterstitialAd.h"

namespace engine {

void InterstitialAd::load(const std::string& adUnitId, const AdRequest&, LoadCallback done) {
    loadAd(Format::Interstitial, adUnitId, [done = std::move(done)](std::shared_ptr<FullScreenAd> ad, const AdError* error) {
        // The cast holds because loadAd builds an InterstitialAd for this format; a null ad stays
        // null.
        if (done) done(std::static_pointer_cast<InterstitialAd>(ad), error);
    });
}

void InterstitialAd::show() { present({}); }

}  // namespace engine
