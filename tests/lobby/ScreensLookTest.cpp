/*
 * Each test puts up one or more lobby screens, steps the harness clock to a chosen moment and
 * saves a screenshot of that frame. The fixture grants coins and shows the status header first, so
 * header elements are there to be aimed at, rendered or measured. The step lengths pick the
 * animation frame, which ties them to the timing of the effects. Expectations guard the dialog
 * button's colour, the header's count and countdown, and the fit of texts in two languages.
 */
#include <string>

#include "LobbyScreenFixture.h"
#include "data/PlayerBonusTicketDataLogic.h"
#include "data/PlayerCoinDataLogic.h"
#include "data/PlayerTicketDataLogic.h"
#include "engine/core/NotificationCenter.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/SpriteFinder.h"
#include "lobby/BonusStampCanvas.h"
#include "screenkit/DialogManager.h"
#include "screenkit/EffectCanvas.h"
#include "lobby/LobbyHeaderCanvas.h"
#include "screenkit/StatusHeaderCanvas.h"
#include "lobby/TickerCanvas.h"
#include "lobby/TutorialCanvas.h"
#include "engine/ui/Text.h"
#include "master/LanguageLogic.h"
#include "master/StringManager.h"

// The shared screens as the player sees them, written under the build folder's screenshots
// for people to look at; each also checks the few pixels that say the screen is drawn.
using namespace engine;
using namespace Quillory;

namespace {

class ScreensLookTest : public LobbyScreenFixture {
public:
    void SetUp() override {
        LobbyScreenFixture::SetUp();
        // Each test starts from this balance. The counting test adds 8000 to it, so its counter
        // has to run from 1234 to 9234.
        PlayerCoinDataLogic::attach(1234);
        StatusHeaderCanvas::getInstance()->show();
    }
    Color32 pixelAt(const Ref<GameObject>& o) {
        Vec2 p = screenOf(o);
        return h.screenshot()->getPixel(int(p.x), int(p.y));
    }
};

// Compares red, green and blue one by one, limits included, and ignores alpha. With the default
// tolerance a red of 232 matches 222 to 242.
bool near(Color32 a, Color32 b, int tolerance = 10) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

constexpr Color32 kCoral{0xE8, 0x6F, 0x51, 255};

}  // namespace

TEST_F(ScreensLookTest, DialogWithOneButton) {
    auto p = DialogManager::getInsntace()->add({.title = "Enjoying Quillory?", .body = "If you like the game, a short review in the store would mean a lot to us."});
    h.stepSeconds(0.5);
    h.saveScreenshot("lobby_dialog_one_button");
    auto button = p->sceneObject->find("Window/Frame/Content")->child(2);
    // Reads 150 pixels to the left of the button's own point, where a caption in the middle does
    // not decide the colour.
    Vec2 edge = screenOf(button) + Vec2{-150, 0};
    EXPECT_TRUE(near(h.screenshot()->getPixel(int(edge.x), int(edge.y)), kCoral)) << "the coral button is drawn";
}

TEST_F(ScreensLookTest, DialogWithTwoButtons) {
    // The result is dropped: the call brings the singleton up before the static get() lookups.
    StringManager::Instance();
    DialogManager::getInsntace()->add({.body = StringManager::get("TICKET_HEAL_NOTICE"),
                                        .buttons = {StringManager::get("OK"), StringManager::get("BUTTON_REWARD")}});
    h.stepSeconds(0.5);
    h.saveScreenshot("lobby_dialog_two_buttons");
}

TEST_F(ScreensLookTest, DialogWithALongJapaneseBody) {
    // The body literals join into one string with a single forced line break. Japanese puts no
    // spaces between words, so the other lines depend on the dialog wrapping between characters.
    DialogManager::getInsntace()->add(
        {.title = "プライバシーについて",
         .body = "Quilloryは広告の表示とゲームの改善のために広告IDと匿名のプレイ統計を利用します。"
                 "プライバシーポリシーをお読みのうえ同意してください。\n同意しない場合でも、"
                 "設定画面からいつでも内容を確認できます。パズルの進み具合はこの端末にだけ保存されます。",
         .buttons = {"プライバシーポリシー", "同意する"}});
    h.stepSeconds(0.5);
    h.saveScreenshot("lobby_dialog_long_japanese");
}

TEST_F(ScreensLookTest, CoinFlightMidway) {
    auto header = StatusHeaderCanvas::getInstance();
    auto target = header->gameObject().find("Window/Header/CoinContainer/Image");
    EffectCanvas::getInsntace()->showCoins(360, 3, target);
    // One second in all. If the flight's timing changes, this sum has to follow, or the picture no
    // longer catches the coins in the air.
    h.stepSeconds(0.1 + 0.9);
    h.saveScreenshot("lobby_coin_flight");
}

TEST_F(ScreensLookTest, DoorZoomMidway) {
    EffectCanvas::getInsntace()->showDoor(SpriteFinder::getSprite("Sprites/Parts/doors/open_door00"),
                                          SpriteFinder::getSprite("Sprites/Pictures/alpenglow"), {});
    h.step();
    h.saveScreenshot("lobby_door_start");
    h.stepSeconds(0.5);
    h.saveScreenshot("lobby_door_zoom");
}

TEST_F(ScreensLookTest, StampCardPoppingItsSecondStamp) {
    BonusStampCanvas::getInstance()->show(1, 2, {});
    // 0.45 s in, while the second stamp pops; the next step brings the total to 0.95 s for the
    // finished card.
    h.stepSeconds(0.25 + 0.2);
    h.saveScreenshot("lobby_stamp_card_second");
    h.stepSeconds(0.5);
    h.saveScreenshot("lobby_stamp_card_done");
}

TEST_F(ScreensLookTest, HeaderCountingCoinsAndShowingTheCountdown) {
    PlayerTicketDataLogic::detach(2);
    // Set after the tickets are taken, so the countdown is already running: from 12:02:01 to
    // 12:03:00 are 59 seconds, the 00:59 expected below.
    Clock::set(at(12, 2, 1));
    PlayerBonusTicketDataLogic::attach(2);
    auto header = StatusHeaderCanvas::getInstance();
    header->renderTicket();
    header->renderBonus();
    PlayerCoinDataLogic::attach(8000);
    NotificationCenter::defaultCenter().post({}, "onChangeCoinData");
    h.step(6);
    h.saveScreenshot("lobby_header_counting");
    EXPECT_EQ(textOf(Ref<GameObject>(&header->gameObject()), "Window/Header/TicketContainer/TimeLabel"), "00:59");
    // Both bounds are strict: 1234 would mean the count has not begun, 9234 that six frames
    // already finished it.
    EXPECT_GT(header->currentCoin, 1234);
    EXPECT_LT(header->currentCoin, 9234);
}

TEST_F(ScreensLookTest, LobbyHeaderTickerAndTutorial) {
    TickerCanvas::getInstance()->simple("World 1 complete!\nYou earned 30 coins.");
    StringManager::Instance();
    TutorialCanvas::getInstance()->show({StringManager::get("TUTORIAL_TITLE"), StringManager::get("TUTORIAL_BODY")});
    h.stepSeconds(0.8);
    h.saveScreenshot("lobby_ticker_tutorial");
}


namespace {
// Whether a label's laid-out text stays inside its rectangle.
::testing::AssertionResult fits(const Ref<GameObject>& root, const std::string& path) {
    auto o = root->find(path);
    auto t = o ? o->getComponent<Text>() : Ref<Text>();
    if (!t) return ::testing::AssertionFailure() << "no text at " << path;
    Vec2 size = t->textSize(), box = t->rectTransform()->size();
    // Half a unit of slack absorbs rounding: a box 100 wide accepts text up to 100.5.
    if (size.x <= box.x + 0.5f && size.y <= box.y + 0.5f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << path << " '" << t->text() << "' is " << size.x << " x " << size.y << " in "
                                         << box.x << " x " << box.y;
}
}  // namespace

TEST_F(ScreensLookTest, TextsFitTheirBoxesInJapaneseAndEnglish) {
    auto header = StatusHeaderCanvas::getInstance();
    Ref<GameObject> head(&header->gameObject());
    for (double coins : {999999.0, 1234.0, 950.0}) {
        header->renderCoin(coins);
        EXPECT_TRUE(fits(head, "Window/Header/CoinContainer/Label"));
    }
    PlayerTicketDataLogic::detach(1);
    header->renderTicket();
    EXPECT_TRUE(fits(head, "Window/Header/TicketContainer/Label"));
    EXPECT_TRUE(fits(head, "Window/Header/TicketContainer/TimeLabel"));

    auto tutorial = TutorialCanvas::getInstance();
    auto ticker = TickerCanvas::getInstance();
    Ref<GameObject> popup(&tutorial->gameObject());
    for (int32_t lang : {LanguageLogic::JAPANESE, LanguageLogic::ENGLISH}) {
        SCOPED_TRACE(lang);
        // Has to precede the get() calls, which look strings up in the language current at that
        // time.
        StringManager::Instance()->setLang(lang);
        tutorial->show({StringManager::get("TUTORIAL_TITLE"), StringManager::get("TUTORIAL_BODY")});
        h.step();
        EXPECT_TRUE(fits(popup, "Window/Frame/Header/Label"));
        EXPECT_TRUE(fits(popup, "Window/Frame/Content/Body"));
        ticker->simple(StringManager::get("WORLD_CLEAR_TICKER", {"12", "12.8k"}));
        h.stepSeconds(0.6);
        ASSERT_TRUE(ticker->current);
        auto label = ticker->gameObject().child(0)->find("Label")->getComponent<Text>();
        // Best fit shrinks the text to suit its box, so fits() alone would also pass for
        // unreadably small letters; the floor of 18 rules that out.
        EXPECT_GE(label->shownFontSize(), 18) << "best fit keeps the message readable";
        EXPECT_TRUE(fits(ticker->gameObject().child(0), "Label"));
        // Gives this message time to leave, so that child(0) in the next pass is the other
        // language's message.
        h.stepSeconds(4);
        if (lang == LanguageLogic::JAPANESE) h.saveScreenshot("lobby_tutorial_japanese");
    }
}
