#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/ads/AdTypes.h"
#include "engine/core/Ref.h"

namespace engine {

class HouseAdOverlay;

// What interstitial and rewarded ads share: their events, showing once, and destroying.
// Handlers are called on the main thread, from the frame loop.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    enum class Format { Interstitial, Rewarded };
    virtual ~FullScreenAd();

    std::function<void(AdValue)> onAdPaid;
    std::function<void()> onAdImpressionRecorded;
    std::function<void()> onAdClicked;
    std::function<void()> onAdFullScreenContentOpened;
    std::function<void()> onAdFullScreenContentClosed;
    std::function<void(AdError)> onAdFullScreenContentFailed;

    // Loaded, not yet shown and not destroyed.
    bool canShowAd() const;
    // Drops the ad: no event reaches its handlers afterwards.
    void destroy();
    bool destroyed() const { return destroyed_; }
    bool showing() const;
    const std::string& adUnitId() const { return adUnitId_; }
    const std::string& responseInfo() const { return responseInfo_; }
    Format format() const { return format_; }

    // Called by the overlay.
    void overlayClicked();
    void overlayCountdownEnded();
    void overlayClosed();

protected:
    FullScreenAd(Format format, std::string adUnitId, std::string responseInfo);
    void present(std::function<void(AdReward)> onReward);
    // Runs `event` later on the main thread unless the ad has been destroyed by then.
    void later(double delay, std::function<void(FullScreenAd&)> event);
    // Loads one ad of `format` for `adUnitId`; `done` receives the ad or an error.
    static void loadAd(Format format, std::string adUnitId,
                       std::function<void(std::shared_ptr<FullScreenAd>, const AdError*)> done);

private:
    Format format_;
    std::string adUnitId_;
    std::string responseInfo_;
    bool shown_ = false;
    bool destroyed_ = false;
    bool rewarded_ = false;
    std::function<void(AdReward)> onReward_;
    Ref<HouseAdOverlay> overlay_;
};

}  // namespace engine
