/*
 * Runs the life of one full-screen ad, from a delayed load through a single showing to its events.
 * A load builds the concrete ad inside an event posted to AdNetwork, and showing it opens a
 * HouseAdOverlay, which reports clicks, the end of the countdown and closing back to the ad. Those
 * reports go out through later(), so handlers run from the frame loop and not inside the call that
 * caused them. The overlay holds the ad only weakly, so whoever loaded the ad must keep its
 * shared_ptr for as long as it is on screen.
 */
#include "engine/ads/FullScreenAd.h"

#include "engine/ads/AdNetwork.h"
#include "engine/ads/HouseAdOverlay.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/RewardedAd.h"
#include "engine/core/GameObject.h"

namespace engine {

FullScreenAd::FullScreenAd(Format format, std::string adUnitId, std::string responseInfo)
    : format_(format), adUnitId_(std::move(adUnitId)), responseInfo_(std::move(responseInfo)) {}

// When the last owner lets go of a showing ad, its overlay goes too. No detach() is needed,
// because the overlay's weak pointer has already expired.
FullScreenAd::~FullScreenAd() {
    if (overlay_) GameObject::destroy(Ref<GameObject>(&overlay_->gameObject()));
}

bool FullScreenAd::canShowAd() const { return !shown_ && !destroyed_; }

bool FullScreenAd::showing() const { return overlay_.valid(); }

void FullScreenAd::destroy() {
    destroyed_ = true;
    if (overlay_) {
        // Detaching comes first so that nothing the overlay still does can report to this ad.
        overlay_->detach();
        GameObject::destroy(Ref<GameObject>(&overlay_->gameObject()));
    }
    overlay_.reset();
}

void FullScreenAd::later(double delay, std::function<void(FullScreenAd&)> event) {
    // The weak pointer keeps a queued event from prolonging the ad's life. It also means the ad
    // must be owned by a shared_ptr, or its events would be dropped.
    std::weak_ptr<FullScreenAd> weak = weak_from_this();
    AdNetwork::post(delay, [weak, event = std::move(event)] {
        auto self = weak.lock();
        if (self && !self->destroyed_) event(*self);
    });
}

void FullScreenAd::present(std::function<void(AdReward)> onReward) {
    auto fail = [this](std::string message) {
        later(0, [message](FullScreenAd& ad) {
            if (ad.onAdFullScreenContentFailed) ad.onAdFullScreenContentFailed(AdError{1, message});
        });
    };
    if (destroyed_) return;
    if (shown_) return fail("The ad has already been shown.");
    // This refusal comes before shown_ is set, so the ad can be shown later, once the other one is
    // gone.
    if (HouseAdOverlay::active()) return fail("Another ad is being shown.");
    // From here the ad is used up, even if opening fails below.
    shown_ = true;
    const AdOutcomes& o = AdNetwork::outcomes();
    if (o.failToOpen) return fail(o.openErrorMessage);
    double seconds = format_ == Format::Rewarded ? o.rewardedSeconds : o.interstitialSeconds;
    overlay_ = HouseAdOverlay::open(*this, seconds);
    if (!overlay_) return fail("No house ad layout is registered.");
    // A countdown of zero ends inside open(), before this assignment. The reward still arrives,
    // because its posted event reads onReward_ only when it runs.
    onReward_ = std::move(onReward);
    later(0, [](FullScreenAd& ad) {
        if (ad.onAdFullScreenContentOpened) ad.onAdFullScreenContentOpened();
        if (ad.onAdImpressionRecorded) ad.onAdImpressionRecorded();
        // House ads earn nothing; the event still comes, as a network's would.
        if (ad.onAdPaid) ad.onAdPaid(AdValue{0, "USD"});
    });
}

void FullScreenAd::overlayClicked() {
    later(0, [](FullScreenAd& ad) {
        if (ad.onAdClicked) ad.onAdClicked();
    });
}

void FullScreenAd::overlayCountdownEnded() {
    // rewarded_ limits the payment to one per ad, and interstitials leave here without any.
    if (format_ != Format::Rewarded || rewarded_) return;
    rewarded_ = true;
    AdReward reward = AdNetwork::houseAds().reward;
    later(0, [reward](FullScreenAd& ad) {
        if (ad.onReward_) ad.onReward_(reward);
    });
}

void FullScreenAd::overlayClosed() {
    // Cleared before the event is posted, so showing() is already false when the closed handler
    // runs.
    overlay_.reset();
    later(0, [](FullScreenAd& ad) {
        if (ad.onAdFullScreenContentClosed) ad.onAdFullScreenContentClosed();
    });
}

void FullScreenAd::loadAd(Format format, std::string adUnitId,
                          std::function<void(std::shared_ptr<FullScreenAd>, const AdError*)> done) {
    // Delay and fill are fixed when the load is requested, while the message and the registered
    // creatives are read when it completes.
    const AdOutcomes& o = AdNetwork::outcomes();
    bool fill = format == Format::Rewarded ? o.rewardedFill : o.interstitialFill;
    AdNetwork::post(o.loadDelay, [format, adUnitId = std::move(adUnitId), fill, done = std::move(done)] {
        // The error lives only for this call, so `done` must copy what it wants to keep. An empty
        // unit id is reported ahead of missing creatives, and both ahead of a missing fill.
        AdError error{3, AdNetwork::outcomes().noFillMessage};
        if (adUnitId.empty()) error = {8, "The ad unit id is empty."};
        else if (!AdNetwork::houseAds().creatives.size()) error = {3, "No house ads are registered."};
        else if (fill) {
            std::string info = "HouseAdAdapter unit=" + adUnitId;
            std::shared_ptr<FullScreenAd> ad;
            if (format == Format::Rewarded) ad = std::make_shared<RewardedAd>(adUnitId, info);
            else ad = std::make_shared<InterstitialAd>(adUnitId, info);
            done(ad, nullptr);
            return;
        }
        done(nullptr, &error);
    });
}

}  // namespace engine
