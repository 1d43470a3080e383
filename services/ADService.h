#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Quillory {

// The game's facade over the ad network: starts it once, picks the ad units, keeps the pacing
// clock of interstitials and forwards show requests. Lives for the process on "AD_SERVICE".
class ADService : public engine::Component {
public:
    static constexpr float INTERSTITIAL_INTERVAL = 180;

    static engine::Ref<ADService> getInstance();

    // Seconds since the last interstitial or rewarded video was started, or since creation.
    float t = 0;
    // Set when the network has reported that its initialisation completed.
    bool initialized = false;

    // Starts the network with the test units for a developer, the production units otherwise.
    // Does nothing once initialised; until then each call starts the initialisation again.
    void init(bool is_developer);
    bool canShowInterstitial() const;
    bool isTimeForInterstitial() const;
    // Resets the clock; `callback` runs when the interstitial closes, fails or is not ready.
    void showInterstitial(std::function<void()> callback);
    bool canShowReward() const;
    // `callback(false)` at once when no video can be shown (the clock stays); otherwise the
    // clock is reset and `callback(true)` runs when the reward is earned.
    void showReward(std::function<void(bool)> callback);
    void initializeAdNetwork(std::function<void()> callback);
    void setAdNetworkTestDevice();

    // The ad unit settings ("ads.interstitial_unit", "ads.rewarded_unit", each with a "_test"
    // twin) and the test devices ("ads.test_devices", comma-separated).
    static std::string interstitialUnitId(bool test);
    static std::string rewardedUnitId(bool test);
    static std::vector<std::string> testDeviceIds();

protected:
    void update() override;

private:
    static inline engine::Ref<ADService> instance_;
};

}  // namespace Quillory
