/*
 * Simulates an advertisement network inside the process: outcomes come from settings or from the
 * caller, and callbacks arrive later through a queue. post stores an event with its due time, and
 * AdEventSystem runs it at the start of a later frame. Settings, creatives and the initialized
 * flag share one State, while waiting events live in the system, so reset has to clear both.
 */
#include "engine/ads/AdNetwork.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Settings.h"

namespace engine {

namespace {

struct Pending {
    double dueAt;
    // The earliest frame for delivery. It keeps an event with no delay from running in the frame
    // that posted it, so a caller can finish its own setup first.
    uint64_t notBeforeFrame;
    std::function<void()> event;
};

// Delivers the network's callbacks at the start of a frame, on the main thread.
class AdEventSystem : public System {
public:
    AdEventSystem() { World::get().addSystem(this); }
    ~AdEventSystem() override { World::get().removeSystem(this); }

    void beginFrame() override {
        // Events may post further events; those wait for their own time.
        std::vector<Pending> due;
        for (size_t i = 0; i < pending.size();) {
            // The small tolerance lets an event run on time when floating-point sums leave the
            // clock a hair below dueAt. Both conditions must hold.
            if (pending[i].dueAt <= Time::time() + 1e-9 && Time::frameCount() >= pending[i].notBeforeFrame) {
                due.push_back(std::move(pending[i]));
                // The index stays put after an erase because the next event has moved into this
                // slot; advancing would skip it.
                pending.erase(pending.begin() + long(i));
            } else {
                ++i;
            }
        }
        // Events run only after the scan, from a separate list, because an event that calls post
        // may reallocate `pending`. They run in the order they were posted, not by due time, and
        // events already taken still run if one of them calls reset.
        for (auto& p : due) p.event();
    }

    std::vector<Pending> pending;
};

struct State {
    bool initialized = false;
    std::vector<std::string> testDevices;
    std::optional<AdOutcomes> outcomes;
    HouseAdContent content;
    // Counts up without wrapping to the list size; nextCreative takes the remainder.
    size_t nextCreative = 0;
};

State& state() {
    static State s;
    return s;
}

// Built on first use, which also registers it with the World. Even pendingEvents and reset create
// it when nothing has been posted.
AdEventSystem& events() {
    static AdEventSystem system;
    return system;
}

}  // namespace

AdOutcomes AdOutcomes::fromSettings() {
    AdOutcomes o;
    o.initializeDelay = Settings::getNumber("ads.initialize_delay", o.initializeDelay);
    o.loadDelay = Settings::getNumber("ads.load_delay", o.loadDelay);
    // The general switch is only the default for the two specific ones: with ads.fill false and
    // ads.rewarded_fill true, rewarded ads fill and interstitials do not.
    bool fill = Settings::getBool("ads.fill", true);
    o.interstitialFill = Settings::getBool("ads.interstitial_fill", fill);
    o.rewardedFill = Settings::getBool("ads.rewarded_fill", fill);
    o.noFillMessage = Settings::getString("ads.no_fill_message", o.noFillMessage);
    o.failToOpen = Settings::getBool("ads.fail_to_open", o.failToOpen);
    o.openErrorMessage = Settings::getString("ads.open_error_message", o.openErrorMessage);
    o.interstitialSeconds = Settings::getNumber("ads.interstitial_seconds", o.interstitialSeconds);
    o.rewardedSeconds = Settings::getNumber("ads.rewarded_seconds", o.rewardedSeconds);
    return o;
}

void AdNetwork::initialize(std::function<void()> onComplete) {
    // The delay is read now, so outcomes changed later do not move a pending start.
    post(outcomes().initializeDelay, [onComplete = std::move(onComplete)] {
        // Set before the callback so that code inside it already sees the network as initialized.
        state().initialized = true;
        if (onComplete) onComplete();
    });
}

bool AdNetwork::isInitialized() { return state().initialized; }

void AdNetwork::setTestDeviceIds(std::vector<std::string> ids) { state().testDevices = std::move(ids); }

const std::vector<std::string>& AdNetwork::testDeviceIds() { return state().testDevices; }

void AdNetwork::setOutcomes(AdOutcomes outcomes) { state().outcomes = std::move(outcomes); }

const AdOutcomes& AdNetwork::outcomes() {
    auto& s = state();
    // Settings are read once, at the first request, unless setOutcomes came earlier. Later changes
    // to the settings have no effect until reset.
    if (!s.outcomes) s.outcomes = AdOutcomes::fromSettings();
    return *s.outcomes;
}

void AdNetwork::registerHouseAds(HouseAdContent content) {
    // The turn of creatives carries on: a new language must not show the first one again.
    state().content = std::move(content);
}

const HouseAdContent& AdNetwork::houseAds() { return state().content; }

const HouseAdCreative* AdNetwork::nextCreative() {
    auto& s = state();
    if (s.content.creatives.empty()) return nullptr;
    // With 3 creatives and the counter at 4 the index is 1. The remainder is taken at each call,
    // so a list of another length stays in range. The pointer refers into the stored content and
    // must not be kept past registerHouseAds or reset.
    const HouseAdCreative* c = &s.content.creatives[s.nextCreative % s.content.creatives.size()];
    ++s.nextCreative;
    return c;
}

void AdNetwork::post(double delay, std::function<void()> event) {
    // A negative delay counts as 0. An event posted in frame 10 without a delay runs in frame 11
    // at the earliest.
    events().pending.push_back({Time::time() + (delay > 0 ? delay : 0), Time::frameCount() + 1, std::move(event)});
}

size_t AdNetwork::pendingEvents() { return events().pending.size(); }

void AdNetwork::reset() {
    // Waiting events are dropped without being called, so an initialize still under way never
    // reports completion.
    events().pending.clear();
    state() = State{};
}

}  // namespace engine
