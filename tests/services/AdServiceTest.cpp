/*
 * Tests the ad services from start-up to the player's reward, against a simulated ad network whose
 * delays, fills and failures are set through AdOutcomes. ADService initialises the network, and an
 * interstitial and a rewarded ad are loaded; the tests then show them through ADService or
 * DummyRewardScript and follow the overlay, the log and the callbacks. Fill settings matter when
 * an ad loads and open failures when it is shown, so the order of setOutcomes, startAds and the
 * show call decides what a test covers. Showing an ad sets the interstitial clock ADService::t
 * back to 0.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "data/DatabaseManager.h"
#include "data/StatsService.h"
#include "engine/ads/AdNetwork.h"
#include "engine/ads/HouseAdOverlay.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/ads/RewardedAd.h"
#include "engine/core/World.h"
#include "engine/platform/DataFolder.h"
#include "engine/core/Component.h"
#include "engine/core/NotificationCenter.h"
#include "engine/platform/Settings.h"
#include "engine/testing/Harness.h"
#include "screenkit/DialogManager.h"
#include "engine/ui/Text.h"
#include "master/LanguageLogic.h"
#include "master/StringManager.h"
#include "services/ADService.h"
#include "services/AdNetworkManager.h"
#include "services/AdNetworkRewardManager.h"
#include "screenkit/DummyRewardScript.h"
#include "ServicesFixture.h"

using namespace Quillory;

namespace {

// Listens to "onFailedReward" the way the status header does.
class FailedRewardObserver : public engine::Component {
public:
    // Error texts in order of arrival; an empty list means that no failure was posted.
    std::vector<std::string> errors;
    void awake() override {
        // The handler is tied to the message name here, and the next line asks the centre to
        // deliver that name to this component; both have to use the same name.
        on("onFailedReward", [this](const engine::Message& m) { errors.push_back(m.data.get<std::string>("error")); });
        engine::NotificationCenter::defaultCenter().addObserver(engine::Ref<engine::Component>(this), "onFailedReward");
    }
};

class AdTest : public ServicesFixture {
public:
    void SetUp() override {
        ServicesFixture::SetUp();
        engine::AdNetwork::setOutcomes(outcomes());
    }

    // Returns a fresh copy with short times, so a test can change one field and set the result
    // while the others keep their values.
    static engine::AdOutcomes outcomes() {
        engine::AdOutcomes o;
        o.initializeDelay = 0.1;
        o.loadDelay = 0.1;
        o.interstitialSeconds = 1;
        o.rewardedSeconds = 2;
        return o;
    }
    // Initialises the service and lets both loads finish.
    void startAds() {
        ADService::getInstance()->init(false);
        // Initialising and then loading take about 0.2 s together, so 0.5 s leaves a margin. Tests
        // that count seconds from the start have to add this wait.
        h.stepSeconds(0.5);
    }
    bool overlayShown() { return engine::HouseAdOverlay::active(); }
    // A failed ASSERT leaves only this helper; the test that called it is marked as failed but
    // runs on.
    void tapClose() { ASSERT_TRUE(h.tapUI("HOUSE_AD_OVERLAY/CloseButton")); }
};

TEST_F(AdTest, InitialisesOnceAndLoadsBothUnits) {
    auto ads = ADService::getInstance();
    ads->init(false);
    // Initialising ends in a later frame, not inside the call.
    EXPECT_FALSE(ads->initialized);
    h.stepSeconds(0.5);
    EXPECT_TRUE(ads->initialized);
    EXPECT_TRUE(h.logged("Initialize Completed."));
    EXPECT_EQ(AdNetworkManager::getInstance()->adUnitId(), "house-interstitial");
    EXPECT_EQ(AdNetworkRewardManager::getInsntace()->adUnitId(), "house-rewarded");
    EXPECT_TRUE(ads->canShowInterstitial());
    EXPECT_TRUE(ads->canShowReward());

    // A second init must neither queue new events nor replace the loaded ad, so the same object
    // has to be held afterwards.
    auto held = AdNetworkManager::getInstance()->interstitialAd();
    ads->init(false);
    EXPECT_EQ(engine::AdNetwork::pendingEvents(), 0u);
    h.stepSeconds(0.5);
    EXPECT_EQ(AdNetworkManager::getInstance()->interstitialAd(), held);
}

TEST_F(AdTest, DeveloperGetsTestUnitsAndDevicesFromSettings) {
    engine::Settings::set("ads.interstitial_unit_test", "unit-i-test");
    engine::Settings::set("ads.rewarded_unit_test", "unit-r-test");
    // The spaces around the id are deliberate: the list of devices must come out trimmed.
    engine::Settings::set("ads.test_devices", " device-1 ");
    ADService::getInstance()->init(true);
    h.stepSeconds(0.5);
    EXPECT_EQ(AdNetworkManager::getInstance()->adUnitId(), "unit-i-test");
    EXPECT_EQ(AdNetworkRewardManager::getInsntace()->adUnitId(), "unit-r-test");
    EXPECT_EQ(engine::AdNetwork::testDeviceIds(), std::vector<std::string>{"device-1"});
}

TEST_F(AdTest, OutcomesComeFromTheSettingsFile) {
    // The temporary stream closes at the end of this statement, so the file is complete before
    // reset makes the network drop the outcomes given in SetUp and take these.
    std::ofstream(engine::DataFolder::path() / "settings.ini")
        << "ads.rewarded_fill = false\nads.no_fill_message = Nothing to show\nads.load_delay = 0.05\nads.initialize_delay = 0.05\nads.interstitial_seconds = 2\n";
    engine::AdNetwork::reset();
    EXPECT_DOUBLE_EQ(engine::AdNetwork::outcomes().interstitialSeconds, 2);
    // The file does not mention this value, so it keeps its default; a partial file changes only
    // what it names.
    EXPECT_TRUE(engine::AdNetwork::outcomes().interstitialFill);
    startAds();
    EXPECT_TRUE(h.logged("Rewarded ad failed to load an ad with error : Nothing to show"));
    EXPECT_FALSE(ADService::getInstance()->canShowReward());
    EXPECT_TRUE(ADService::getInstance()->canShowInterstitial());
}

TEST_F(AdTest, NoInterstitialForThreeMinutesAfterStartEvenWhenLoaded) {
    startAds();
    auto ads = ADService::getInstance();
    EXPECT_TRUE(ads->canShowInterstitial());
    EXPECT_FALSE(ads->isTimeForInterstitial());
    // 179.5 s in total with the half second of startAds, just under the three minutes; the next
    // second passes 180. A loaded ad and an ad that is due are two separate questions.
    h.stepSeconds(179.0);
    EXPECT_FALSE(ads->isTimeForInterstitial());
    h.stepSeconds(1.0);
    EXPECT_TRUE(ads->isTimeForInterstitial());
}

TEST_F(AdTest, InterstitialClosesAfterItsCountdownAndReloads) {
    startAds();
    auto ads = ADService::getInstance();
    // Moves the clock past the 180 s limit without running that many frames, so the drop to 0 at
    // the show can be seen.
    ads->t = 200;
    auto first = AdNetworkManager::getInstance()->interstitialAd();
    int done = 0;
    ads->showInterstitial([&] { ++done; });
    // The clock restarts at the show call, before the overlay has opened.
    EXPECT_EQ(ads->t, 0.f);
    EXPECT_TRUE(h.logged("Showing interstitial ad."));
    h.step(2);
    EXPECT_TRUE(overlayShown());
    EXPECT_TRUE(h.logged("Interstitial ad full screen content opened."));
    EXPECT_TRUE(h.logged("Interstitial ad recorded an impression."));
    EXPECT_TRUE(h.logged("Interstitial ad paid 0 USD."));
    // The close button only appears once the countdown has run out.
    EXPECT_FALSE(h.find("HOUSE_AD_OVERLAY/CloseButton")->activeSelf());
    // A close asked for from code during the countdown is refused too, not only the tap on the
    // hidden button.
    EXPECT_FALSE(engine::HouseAdOverlay::current()->close());
    h.stepSeconds(1.0);
    tapClose();
    h.step(2);
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(h.logged("Interstitial ad full screen content closed."));
    EXPECT_TRUE(first->destroyed());
    // Closing destroyed the used ad and began a new load of 0.1 s. The new ad is ready but not yet
    // due, as the clock has only just restarted.
    h.stepSeconds(0.5);
    EXPECT_TRUE(ads->canShowInterstitial());
    EXPECT_NE(AdNetworkManager::getInstance()->interstitialAd(), first);
    EXPECT_FALSE(ads->isTimeForInterstitial());
}

TEST_F(AdTest, PlayOnReportsTheClickAndLetsThePlayerGoOn) {
    startAds();
    auto ads = ADService::getInstance();
    ads->t = 200;
    int done = 0;
    ads->showInterstitial([&] { ++done; });
    h.step(2);
    ASSERT_TRUE(overlayShown());
    // Mid-countdown, while the close button is not there yet.
    ASSERT_TRUE(h.tapUI("HOUSE_AD_OVERLAY/Window/ActionButton"));
    h.step(2);
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(done, 1);
    const auto& lines = h.logLines();
    // Finds the first log line that contains the text. Both lines are asserted to exist before
    // their order is compared, because a missing "closed" line would give end() and pass the
    // comparison.
    auto at = [&](const std::string& s) { return std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(s) != std::string::npos; }); };
    ASSERT_NE(at("Interstitial ad was clicked."), lines.end());
    ASSERT_NE(at("Interstitial ad full screen content closed."), lines.end());
    EXPECT_LT(at("Interstitial ad was clicked."), at("Interstitial ad full screen content closed.")) << "the click comes first";

    // A rewarded ad offers it once the reward is earned, and still pays.
    h.stepSeconds(0.5);
    int granted = 0;
    DummyRewardScript::getInstance()->show([&] { ++granted; });
    h.step(2);
    ASSERT_TRUE(overlayShown());
    EXPECT_FALSE(h.find("HOUSE_AD_OVERLAY/Window/ActionButton")->activeSelf());
    // Just past the two-second countdown, after which the action button appears; on the
    // interstitial above it could be tapped during the countdown.
    h.stepSeconds(2.1);
    ASSERT_TRUE(h.find("HOUSE_AD_OVERLAY/Window/ActionButton")->activeSelf());
    ASSERT_TRUE(h.tapUI("HOUSE_AD_OVERLAY/Window/ActionButton"));
    // The reward comes a moment after it is earned, so it must still arrive although the overlay
    // has already closed.
    h.stepSeconds(0.5);
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(granted, 1);
    EXPECT_TRUE(h.logged("Rewarded ad was clicked."));
}

TEST_F(AdTest, InterstitialNotReadyGoesOnAtOnce) {
    auto o = outcomes();
    // Set before startAds, since the fill is decided when the ad loads.
    o.interstitialFill = false;
    engine::AdNetwork::setOutcomes(o);
    startAds();
    auto ads = ADService::getInstance();
    EXPECT_TRUE(h.logged("interstitial ad failed to load an ad with error : No fill."));
    EXPECT_FALSE(ads->canShowInterstitial());
    int done = 0;
    ads->showInterstitial([&] { ++done; });
    // No frame has run since the call: without a loaded ad the callback runs inside
    // showInterstitial, so the game is not held up.
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(h.logged("Interstitial ad is not ready yet."));
    // A failed load is not retried.
    h.stepSeconds(2);
    EXPECT_FALSE(ads->canShowInterstitial());
    EXPECT_EQ(done, 1);
}

TEST_F(AdTest, InterstitialThatFailsToOpenStillRunsTheCallbackAndReloads) {
    startAds();
    auto o = outcomes();
    // Set after loading, so a good ad is in hand and only opening it fails.
    o.failToOpen = true;
    o.openErrorMessage = "Presenter gone";
    engine::AdNetwork::setOutcomes(o);
    auto ads = ADService::getInstance();
    ads->t = 500;
    int done = 0;
    ads->showInterstitial([&] { ++done; });
    // Unlike the case without a loaded ad, the failure arrives in a later frame, and so does the
    // callback.
    EXPECT_EQ(done, 0);
    h.step(2);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(overlayShown());
    EXPECT_TRUE(h.logged("Interstitial ad failed to open full screen content with error : Presenter gone"));
    // The attempt restarted the clock even though the player saw no ad.
    EXPECT_FALSE(ads->isTimeForInterstitial());
    h.stepSeconds(0.5);
    EXPECT_TRUE(ads->canShowInterstitial());
}

TEST_F(AdTest, RewardIsGrantedAFifthOfASecondAfterItIsEarnedNotOnClose) {
    startAds();
    auto ads = ADService::getInstance();
    ads->t = 300;
    int granted = 0;
    DummyRewardScript::getInstance()->show([&] { ++granted; });
    EXPECT_EQ(ads->t, 0.f);
    h.step(2);
    ASSERT_TRUE(overlayShown());
    // Countdown of 2 s: the earned event arrives a frame after it runs out.
    h.stepSeconds(2.0);
    h.step(1);
    EXPECT_TRUE(h.logged("Rewarded ad rewarded the user. Type: Reward, amount: 1."));
    EXPECT_EQ(granted, 0);
    h.stepSeconds(0.1);
    EXPECT_EQ(granted, 0);
    // 0.22 s after the earned event was seen, past the 0.2 s delay; the check before it stood at
    // 0.1 s. The overlay is still open, so the grant does not wait for the close, and closing
    // later must not grant a second time.
    h.stepSeconds(0.12);
    EXPECT_EQ(granted, 1);
    EXPECT_TRUE(overlayShown());
    tapClose();
    h.step(2);
    EXPECT_EQ(granted, 1);
    EXPECT_TRUE(h.logged("Rewarded ad full screen content closed."));
    h.stepSeconds(0.5);
    EXPECT_TRUE(ads->canShowReward());
}

TEST_F(AdTest, RewardedVideoClosedEarlyPaysNothingAndSaysNothing) {
    startAds();
    auto observer = engine::GameObject::create("OBSERVER")->addComponent<FailedRewardObserver>();
    int granted = 0;
    DummyRewardScript::getInstance()->show([&] { ++granted; });
    // Half of the two-second countdown. A rewarded ad can be closed this early, while an
    // interstitial keeps its button hidden until the end.
    h.stepSeconds(1.0);
    tapClose();
    // Runs well past the moment when the reward would have been earned and granted.
    h.stepSeconds(3.0);
    EXPECT_EQ(granted, 0);
    EXPECT_TRUE(observer->errors.empty());
    EXPECT_TRUE(DialogManager::getInsntace()->paramList.empty());
    EXPECT_FALSE(h.logged("Rewarded ad rewarded the user."));
}

TEST_F(AdTest, RewardedVideoThatFailsToOpenPostsTheError) {
    startAds();
    auto observer = engine::GameObject::create("OBSERVER")->addComponent<FailedRewardObserver>();
    auto o = outcomes();
    o.failToOpen = true;
    o.openErrorMessage = "Renderer lost";
    engine::AdNetwork::setOutcomes(o);
    int granted = 0;
    DummyRewardScript::getInstance()->show([&] { ++granted; });
    h.step(2);
    ASSERT_EQ(observer->errors.size(), 1u);
    EXPECT_EQ(observer->errors[0], "Renderer lost");
    EXPECT_TRUE(h.logged("Rewarded ad failed to open full screen content with error : Renderer lost"));
    // Leaves time for a replacement to load after the failure, so the next request can be served.
    h.stepSeconds(1.0);
    EXPECT_EQ(granted, 0);
    EXPECT_TRUE(AdNetworkRewardManager::getInsntace()->CanShowAd());
}

TEST_F(AdTest, RewardedVideoThatFailedToLoadTellsThePlayerAndCounts) {
    auto o = outcomes();
    o.rewardedFill = false;
    engine::AdNetwork::setOutcomes(o);
    startAds();
    auto ads = ADService::getInstance();
    EXPECT_TRUE(h.logged("Rewarded ad failed to load an ad with error : No fill."));
    // An arbitrary value that must survive: when there is no video to show, the interstitial clock
    // is left alone.
    ads->t = 42;
    bool answer = true;
    int calls = 0;
    // Asking the service directly answers false inside the call, without a frame in between.
    ads->showReward([&](bool ok) { answer = ok; ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(answer);
    EXPECT_EQ(ads->t, 42.f);

    int granted = 0;
    DummyRewardScript::getInstance()->show([&] { ++granted; });
    auto& list = DialogManager::getInsntace()->paramList;
    // The request is in the queue at once, before a frame makes it active. After both attempts it
    // is the only dialog, and the error counter below stands at 1.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->body, StringManager::get("REWARD_NOT_LOADED"));
    EXPECT_EQ(list[0]->buttons, std::vector<std::string>{StringManager::get("OK")});
    EXPECT_EQ(StatsService::getInstance()->getStatsData()->reward_error_count, 1);
    EXPECT_EQ(granted, 0);
    EXPECT_FALSE(overlayShown());
}

TEST_F(AdTest, RewardedVideoResetsTheInterstitialClock) {
    startAds();
    auto ads = ADService::getInstance();
    ads->t = 400;
    ASSERT_TRUE(ads->isTimeForInterstitial());
    DummyRewardScript::getInstance()->show([] {});
    EXPECT_FALSE(ads->isTimeForInterstitial());
    // The clock runs from the show call and goes on while the video is open, since the overlay is
    // not closed here. This time there is no half second from startAds to add: the limit is
    // reached by 179 + 1 s alone.
    h.stepSeconds(179.0);
    EXPECT_FALSE(ads->isTimeForInterstitial());
    h.stepSeconds(1.0);
    EXPECT_TRUE(ads->isTimeForInterstitial());
}

TEST_F(AdTest, ServicesSurviveASceneLoadAndTheRewardEntryDoesNot) {
    startAds();
    auto script = DummyRewardScript::getInstance();
    ASSERT_TRUE(script);
    EXPECT_EQ(DummyRewardScript::getInstance(), script);
    engine::World::get().unloadScene();
    // The reference turns false because the script went with its scene, while the services stay
    // initialised with their ads loaded. Asking for the script again afterwards makes a new one.
    EXPECT_FALSE(script);
    EXPECT_TRUE(ADService::getInstance()->initialized);
    EXPECT_TRUE(AdNetworkManager::getInstance()->CanShowAd());
    EXPECT_TRUE(AdNetworkRewardManager::getInsntace()->CanShowAd());
    EXPECT_TRUE(DummyRewardScript::getInstance());
}

}  // namespace

namespace {

TEST_F(AdTest, HouseAdsMidCountdownForPeopleToLookAt) {
    auto o = outcomes();
    // Longer countdowns than the other tests use, so that the pictures catch the overlay halfway:
    // 5 - 2 = 3 s left on the interstitial and 15 - 6 = 9 s on the rewarded ad.
    o.interstitialSeconds = 5;
    o.rewardedSeconds = 15;
    engine::AdNetwork::setOutcomes(o);
    startAds();
    auto ads = ADService::getInstance();
    ads->showInterstitial([] {});
    h.stepSeconds(2.0);
    ASSERT_TRUE(overlayShown());
    EXPECT_EQ(h.find("HOUSE_AD_OVERLAY/Countdown/Label")->getComponent<engine::Text>()->text(), "3");
    EXPECT_FALSE(h.find("HOUSE_AD_OVERLAY/Window/Title")->getComponent<engine::Text>()->text().empty());
    h.saveScreenshot("house_ad_interstitial");
    // Completes the five seconds, without which the close button could not be tapped.
    h.stepSeconds(3.0);
    tapClose();
    h.stepSeconds(0.5);

    // Set before the rewarded ad is shown, so its overlay comes up in Japanese.
    StringManager::Instance()->setLang(LanguageLogic::JAPANESE);
    DummyRewardScript::getInstance()->show([] {});
    h.stepSeconds(6.0);
    ASSERT_TRUE(overlayShown());
    EXPECT_EQ(h.find("HOUSE_AD_OVERLAY/Window/Status")->getComponent<engine::Text>()->text(), "あと9秒で報酬がもらえます");
    EXPECT_TRUE(h.find("HOUSE_AD_OVERLAY/CloseButton")->activeSelf());
    h.saveScreenshot("house_ad_rewarded_ja");
}

}  // namespace
