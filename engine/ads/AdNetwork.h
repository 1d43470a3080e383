#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/ads/AdTypes.h"

namespace engine {

// The ad network's entry point, in the shape of a mobile ads SDK. Everything it reports
// (initialisation, loads, the events of shown ads) arrives later, on the main thread, from
// the frame loop; no callback ever runs inside the call that asked for it.
// The desktop network serves house ads (HouseAdOverlay) whose content the game registers.
class AdNetwork {
public:
    // Completes after the configured delay; each call completes on its own.
    static void initialize(std::function<void()> onComplete);
    static bool isInitialized();

    static void setTestDeviceIds(std::vector<std::string> ids);
    static const std::vector<std::string>& testDeviceIds();

    static void setOutcomes(AdOutcomes outcomes);
    static const AdOutcomes& outcomes();

    static void registerHouseAds(HouseAdContent content);
    static const HouseAdContent& houseAds();
    // The creative for the next showing, in turn.
    static const HouseAdCreative* nextCreative();

    // Runs `event` from the frame loop once `delay` seconds of game time have passed (at the
    // earliest in the next frame).
    static void post(double delay, std::function<void()> event);
    static size_t pendingEvents();

    // Forgets initialisation, pending events, outcomes, test devices and content (tests).
    static void reset();
};

}  // namespace engine
