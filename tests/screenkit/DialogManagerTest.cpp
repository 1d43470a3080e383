/*
 * Checks how DialogManager queues, shows and closes dialogs, using frames and taps on a live
 * scene. A request passed to add() waits in paramList until a later frame makes it active; a press
 * then calls its callback with the button's index and, unless auto_hide is off, closes it so that
 * the next can follow. The tests keep the shared Param that add() returns and read its active flag
 * and sceneObject to see where the request stands. Because the order of frames is what is being
 * tested, the number of h.step() calls between checks matters.
 */
#include <string>
#include <vector>

#include "tests/lobby/LobbyScreenFixture.h"
#include "engine/core/World.h"
#include "engine/platform/Haptics.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screenkit/DialogManager.h"

using namespace engine;
using Quillory::DialogManager;
using Param = DialogManager::Param;

namespace {

class DialogManagerTest : public LobbyScreenFixture {
public:
    Ref<GameObject> content(const std::shared_ptr<Param>& p) const {
        // Null for a missing request and for one whose dialog is not up, so the helpers below
        // build on a dialog that is showing.
        return p && p->sceneObject ? p->sceneObject->find("Window/Frame/Content") : Ref<GameObject>();
    }
    // The template is also called "Button" but stays inactive, so only the buttons made from the
    // request are listed.
    std::vector<Ref<GameObject>> buttons(const std::shared_ptr<Param>& p) const { return shownChildren(content(p), "Button"); }
    std::vector<std::string> labels(const std::shared_ptr<Param>& p) const {
        std::vector<std::string> out;
        for (auto& b : buttons(p)) out.push_back(textOf(b, "Label"));
        return out;
    }
    // How many dialog objects are in the scene.
    int dialogsOnScreen() const {
        int n = 0;
        // A destroyed object can still be among the roots for a moment, so those waiting to be
        // destroyed are not counted.
        for (auto* root : World::get().roots())
            if (root->name() == "CommonDialogCanvas" && !root->destroyPending()) ++n;
        return n;
    }
};

}  // namespace

TEST_F(DialogManagerTest, DialogsAddedTogetherShowOneAfterAnotherInOrder) {
    std::vector<std::string> pressed;
    auto dm = DialogManager::getInsntace();
    ASSERT_TRUE(dm);
    EXPECT_EQ(dm->gameObject().name(), "DIALOG_MANAGER");
    auto first = dm->add({.title = "First", .body = "one", .buttons = {"A", "B"},
                          .callback = [&](int i) { pressed.push_back("first:" + std::to_string(i)); }});
    auto second = dm->add({.body = "two", .callback = [&](int i) { pressed.push_back("second:" + std::to_string(i)); }});
    EXPECT_FALSE(first->active) << "shown from the next frame on";
    // One frame is enough to bring up the first request, and only that one.
    h.step();
    ASSERT_TRUE(first->active);
    EXPECT_FALSE(second->active);
    EXPECT_EQ(dialogsOnScreen(), 1);
    EXPECT_EQ(textOf(first->sceneObject, "Window/Frame/Header/Label"), "First");
    EXPECT_EQ(textOf(content(first), "Body"), "one");
    EXPECT_EQ(labels(first), (std::vector<std::string>{"A", "B"}));
    EXPECT_FALSE(content(first)->find("Button")->activeSelf()) << "the template stays hidden";
    // The buttons follow the body, in order.
    auto bs = buttons(first);
    EXPECT_GT(bs[0]->siblingIndex(), content(first)->find("Body")->siblingIndex());
    EXPECT_GT(bs[1]->siblingIndex(), bs[0]->siblingIndex());

    h.step(5);
    EXPECT_FALSE(second->active) << "one dialog at a time";
    // The list of haptics keeps growing, so the press is measured as a difference.
    int hapticsBefore = int(Haptics::played().size());
    tapObject(bs[1]);
    EXPECT_EQ(pressed, (std::vector<std::string>{"first:1"}));
    EXPECT_EQ(int(Haptics::played().size()), hapticsBefore + 1);
    EXPECT_FALSE(first->sceneObject) << "auto_hide closes it";
    // The closed request has left the list and only the second remains, although it is not active
    // yet.
    EXPECT_EQ(dm->paramList.size(), 1u);
    EXPECT_FALSE(second->active) << "not in the frame of the press";
    h.step();
    EXPECT_TRUE(second->active);
    // The second request gave neither title nor buttons, so this checks the defaults "Info" and
    // "OK".
    EXPECT_EQ(textOf(second->sceneObject, "Window/Frame/Header/Label"), "Info");
    EXPECT_EQ(labels(second), (std::vector<std::string>{"OK"}));
    h.step(5);
    tapObject(buttons(second)[0]);
    EXPECT_EQ(pressed, (std::vector<std::string>{"first:1", "second:0"}));
    EXPECT_TRUE(dm->paramList.empty());
    EXPECT_EQ(dialogsOnScreen(), 0);
}

TEST_F(DialogManagerTest, NoButtonsOrEmptyButtonsBecomeOneOK) {
    auto dm = DialogManager::getInsntace();
    auto none = dm->add(Param{});
    auto empty = dm->add({.buttons = {}});
    // Checked before any frame has run: the OK is in the request itself, not just drawn on the
    // dialog.
    EXPECT_EQ(none->buttons, (std::vector<std::string>{"OK"}));
    EXPECT_EQ(empty->buttons, (std::vector<std::string>{"OK"}));
    h.step();
    ASSERT_EQ(buttons(none).size(), 1u);
    EXPECT_EQ(labels(none)[0], "OK");
    // Without a callback a press simply closes.
    tapObject(buttons(none)[0]);
    EXPECT_FALSE(none->sceneObject);
    h.step();
    // The empty request was queued second, so its turn comes only after the first one has closed.
    EXPECT_TRUE(empty->active);
}

TEST_F(DialogManagerTest, WithoutAutoHideTheDialogStaysAndHoldsTheQueueUntilHidden) {
    std::vector<int> pressed;
    auto dm = DialogManager::getInsntace();
    // With auto_hide off a press only reports its index; closing is left to whoever holds the
    // request.
    auto sticky = dm->add({.buttons = {"OK", "Watch a video"}, .callback = [&](int i) { pressed.push_back(i); }, .auto_hide = false});
    auto later = dm->add({.body = "later"});
    h.step(3);
    tapObject(buttons(sticky)[0]);
    tapObject(buttons(sticky)[1]);
    // The same button is pressed twice to show that a press does not disable it, hence 0, 1, 1.
    tapObject(buttons(sticky)[1]);
    EXPECT_EQ(pressed, (std::vector<int>{0, 1, 1})) << "every press reaches the callback, by index";
    EXPECT_TRUE(sticky->sceneObject);
    h.step(10);
    EXPECT_FALSE(later->active) << "the queue waits behind it";
    dm->hide(sticky);
    // The hidden dialog must be gone after this first frame, and the waiting one must be up after
    // the second.
    h.step();
    EXPECT_FALSE(sticky->sceneObject);
    h.step();
    EXPECT_TRUE(later->active);
    EXPECT_EQ(dialogsOnScreen(), 1);
}

TEST_F(DialogManagerTest, ADialogQueuedFromACallbackWaitsBehindEarlierOnes) {
    std::vector<std::string> order;
    auto dm = DialogManager::getInsntace();
    std::shared_ptr<Param> fromCallback;
    // The callback runs in the middle of the press on the first dialog, so add() has to cope with
    // being called while the manager is handling that press. The result is stored outside the
    // lambda to be followed afterwards.
    auto first = dm->add({.body = "first", .callback = [&](int) {
        fromCallback = DialogManager::getInsntace()->add({.body = "from callback"});
    }});
    auto queued = dm->add({.body = "queued"});
    h.step();
    tapObject(buttons(first)[0]);
    ASSERT_TRUE(fromCallback);
    h.step();
    // "queued" was in the list before the callback added its own request, so it comes first; the
    // new one joins at the end.
    EXPECT_TRUE(queued->active);
    EXPECT_FALSE(fromCallback->active);
    tapObject(buttons(queued)[0]);
    h.step();
    EXPECT_TRUE(fromCallback->active);
    EXPECT_EQ(textOf(content(fromCallback), "Body"), "from callback");
}

TEST_F(DialogManagerTest, ShowPutsARequestUpAtOnceOutsideTheQueue) {
    int pressed = -1;
    auto dm = DialogManager::getInsntace();
    auto p = std::make_shared<Param>(Param{.body = "now", .buttons = {"Yes"}, .callback = [&](int i) { pressed = i; }});
    dm->show(p);
    // No frame has run since show(), so the dialog has to be up when the call returns; paramList
    // stays empty, as the request never enters the queue.
    EXPECT_TRUE(p->active);
    ASSERT_TRUE(p->sceneObject);
    EXPECT_TRUE(dm->paramList.empty());
    h.step(2);
    tapObject(buttons(p)[0]);
    EXPECT_EQ(pressed, 0);
    // Closing on a press works the same as for a queued request, with auto_hide left at its
    // default.
    EXPECT_FALSE(p->sceneObject);
}

TEST_F(DialogManagerTest, TheVeilTakesTapsMeantForWhatLiesBehind) {
    auto dm = DialogManager::getInsntace();
    int pressed = 0;
    auto p = dm->add({.callback = [&](int) { ++pressed; }});
    h.step(3);
    // A point near the corner of the screen, beside the card but still on the veil.
    h.tap({40, 40});
    EXPECT_EQ(pressed, 0);
    EXPECT_TRUE(p->sceneObject) << "a tap beside the card closes nothing";
}

TEST_F(DialogManagerTest, RequestsDieWithTheirScene) {
    auto dm = DialogManager::getInsntace();
    dm->add({.body = "old scene"});
    h.step();
    World::get().unloadScene();
    // The manager is fetched again instead of using dm, which belonged to the scene just unloaded.
    // The name check shows that a usable manager comes back, and the next line that it starts with
    // an empty queue.
    EXPECT_FALSE(DialogManager::getInsntace()->gameObject().name().empty());
    EXPECT_TRUE(DialogManager::getInsntace()->paramList.empty());
}

TEST_F(DialogManagerTest, ButtonsShowTheirRoleMainFilledOthersOutlinedDestructiveRed) {
    struct Case {
        // Indexes into the buttons; -1 means that no button has that role.
        int main, destructive;
        std::vector<std::string> sprites;
    };
    const std::string filled = "Sprites/UI/button_primary", outlined = "Sprites/UI/button_outline", red = "Sprites/UI/button_danger";
    // The third case has a destructive button and no main one: the other button stays outlined and
    // is not made the main one in its place.
    for (const Case& c : {Case{0, -1, {filled, outlined}}, Case{1, -1, {outlined, filled}}, Case{-1, 0, {red, outlined}}}) {
        auto p = DialogManager::getInsntace()->add({.body = "Sure?", .buttons = {"A", "B"}, .main_button = c.main, .destructive_button = c.destructive});
        h.step(2);
        auto shown = buttons(p);
        ASSERT_EQ(shown.size(), 2u);
        std::vector<std::string> sprites;
        for (auto& b : shown) sprites.push_back(b->getComponent<Image>()->spritePath());
        EXPECT_EQ(sprites, c.sprites);
        // White on a filled button, ink on an outlined one: the two never read alike.
        auto ink = [](const Ref<GameObject>& b) { return b->find("Label")->getComponent<Text>()->color; };
        EXPECT_NE(ink(shown[0]), ink(shown[1]));
        // Hidden before the next round, as a dialog still up would hold back the next request.
        DialogManager::getInsntace()->hide(p);
        h.step();
    }
    // A lone button is the main one whatever the request says.
    auto lone = DialogManager::getInsntace()->add({.body = "Done", .main_button = -1});
    h.step(2);
    // No buttons were given, so this is the default OK, and it is filled in spite of the -1.
    EXPECT_EQ(buttons(lone).front()->getComponent<Image>()->spritePath(), filled);
}

TEST(DialogManagerWide, TheVeilCoversAWideWindowAndTheButtonsStillTakeTaps) {
    // Builds its own harness, as this test needs a window of 1280 x 720; it is a plain TEST and
    // borrows only a static helper from the lobby fixture.
    Harness h(1280, 720);
    ASSERT_TRUE(h.loadScene("Game"));
    h.stepSeconds(1);
    // Takes a fresh screenshot on each call and reads a pixel 8 from the left edge at half of the
    // 720 height.
    auto corner = [&] { return h.screenshot()->getPixel(8, 360); };
    const Color32 before = corner();
    int pressed = -1;
    auto p = DialogManager::getInsntace()->add({.body = "Wide", .callback = [&](int i) { pressed = i; }});
    h.stepSeconds(0.5);
    const Color32 dimmed = corner();
    // Outside the design's band, where the scene's own camera does not reach.
    EXPECT_LT(dimmed.r, before.r * 0.6) << int(before.r) << " -> " << int(dimmed.r);
    auto buttons = LobbyScreenFixture::shownChildren(p->sceneObject->find("Window/Frame/Content"), "Button");
    ASSERT_EQ(buttons.size(), 1u);
    // Tapped where the player sees it, through the camera that draws it.
    auto canvas = buttons[0]->getComponentInParent<Canvas>();
    ASSERT_TRUE(canvas && canvas->camera());
    Vec3 world = buttons[0]->transform().position();
    // The button's world position goes through the canvas camera to a screen point, so the tap
    // fails if drawing and hit testing disagree in a wide window.
    Vec3 screen = canvas->camera()->worldToScreenPoint(world);
    h.tap({screen.x, screen.y});
    h.step(2);
    EXPECT_EQ(pressed, 0);
    EXPECT_GT(corner().r, before.r * 0.9) << "the veil goes with the dialog";
}
