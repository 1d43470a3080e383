#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct AdError {
    int code = 0;
    std::string message;
};

// Revenue the network estimates for one showing, in micros of the currency.
struct AdValue {
    int64_t value = 0;
    std::string currencyCode;
};

struct AdReward {
    std::string type;
    double amount = 0;
};

// The targeting of one load; the game always sends the default request.
struct AdRequest {};

// What the desktop network does, so that tests and testers can reach every outcome.
// Read from the settings ("ads.*") until a test sets its own.
struct AdOutcomes {
    double initializeDelay = 0.5;  // seconds of game time until initialise completes
    double loadDelay = 0.5;        // seconds until a load succeeds or fails
    bool interstitialFill = true;  // false: loads fail with `noFillMessage`
    bool rewardedFill = true;
    std::string noFillMessage = "No fill.";
    bool failToOpen = false;  // true: every show fails with `openErrorMessage`
    std::string openErrorMessage = "The ad could not be presented.";
    double interstitialSeconds = 5;  // countdown before an interstitial may be closed
    double rewardedSeconds = 15;     // countdown before a rewarded ad pays its reward

    static AdOutcomes fromSettings();
};

// One house advertisement: a feature of the game itself, drawn in the game's own layout.
struct HouseAdCreative {
    std::string title;
    std::string body;
    std::string picture;  // a sprite by resources path
    std::string action;   // the label of the button that counts a click
};

// The game's look for house ads: its layout and the texts of the countdown, where "{0}" is the
// number of whole seconds left.
struct HouseAdContent {
    std::string templatePath;
    std::vector<HouseAdCreative> creatives;
    std::string closeCountdownText = "{0}";
    std::string rewardCountdownText = "{0}";
    std::string rewardEarnedText;
    AdReward reward{"Reward", 1};
};

}  // namespace engine
