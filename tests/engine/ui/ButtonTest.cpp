/*
 * Builds small canvases from JSON, taps or presses buttons through the harness and checks which
 * clicks reach the game code. A click can arrive in two ways: through listeners added to the
 * button, and through a handler name in the layout, which a recorder component on the canvas
 * answers and logs. Tests step one frame before they point at anything, because a canvas lays out
 * during the frame. The later cases put covers and groups around a button to see when its clicks
 * are held back.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "UiTestScene.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

using namespace engine;
using nlohmann::json;

namespace {
// A screen component that records which buttons called its handler.
class ClickRecorder : public Component {
public:
    std::vector<std::string> pressed;

protected:
    void awake() override {
        // The name must equal the onClick text that button() writes, or no press is recorded.
        on("onClickButton", [this](const Message& m) {
            auto object = m.sender.as<GameObject>();
            // A sender that is no object still leaves an entry, so the number of presses stays
            // right.
            pressed.push_back(object ? object->name() : "?");
        });
    }
};

json button(const std::string& name, float x, float y, json extra = json::object()) {
    json b = {{"type", "Button"}, {"onClick", "onClickButton"}};
    // Keys in extra replace the ones above or add to them, for instance interactable set to false.
    b.update(extra);
    return uiNode(name, {{"position", {x, y}}, {"size", {200, 100}}},
                  json::array({{{"type", "Image"}, {"sprite", "Sprites/UI/button_primary"}, {"imageType", "Sliced"}}, b}));
}
}  // namespace

TEST(Button, TapCallsListenersThenTheBoundHandler) {
    Harness h;
    // The centres are 200 apart and the buttons 100 high, so they do not overlap and a tap hits
    // just one.
    auto canvas = buildUiScene(json::array({button("OkButton", 0, 0), button("CancelButton", 0, -200)}));
    auto recorder = canvas->addComponent<ClickRecorder>();
    std::vector<std::string> order;
    auto ok = h.find("Canvas/OkButton")->getComponent<Button>();
    int id = ok->onClick.addListener([&] { order.push_back("listener"); });
    h.step();
    ASSERT_TRUE(h.tapUI("Canvas/OkButton"));
    ASSERT_TRUE(h.tapUI("Canvas/CancelButton"));
    EXPECT_EQ(recorder->pressed, (std::vector<std::string>{"OkButton", "CancelButton"}));
    EXPECT_EQ(order, (std::vector<std::string>{"listener"}));

    // The id from addListener names the one listener to remove; the second must then be the only
    // one called.
    ok->onClick.removeListener(id);
    ok->onClick.addListener([&] { order.push_back("second"); });
    h.tapUI("Canvas/OkButton");
    EXPECT_EQ(order, (std::vector<std::string>{"listener", "second"}));
    ok->onClick.removeAllListeners();
    // With no listeners left, the handler still gets the tap. Four are recorded in all: OK,
    // Cancel, OK and OK again.
    h.tapUI("Canvas/OkButton");
    EXPECT_EQ(order.size(), 2u);
    // Removing the listeners leaves the layout's binding.
    EXPECT_EQ(recorder->pressed.size(), 4u);
}

TEST(Button, ReleaseAwayFromTheButtonIsNoClick) {
    Harness h;
    auto canvas = buildUiScene(json::array({button("OkButton", 0, 0)}));
    auto recorder = canvas->addComponent<ClickRecorder>();
    h.step();
    Vec2 at;
    ASSERT_TRUE(h.uiScreenPoint("Canvas/OkButton", at));
    h.pointerDown(at);
    // The press gets a frame of its own, so the held state can be checked before the release.
    h.step();
    EXPECT_TRUE(h.find("Canvas/OkButton")->getComponent<Button>()->isPressed());
    // 300 pixels up is far outside a button 100 units high. A click needs the release over the
    // button as well as the press.
    h.pointerUp(at + Vec2{0, 300});
    h.step();
    EXPECT_TRUE(recorder->pressed.empty());
}

TEST(Button, PressShrinksAndTintsWhileHeld) {
    Harness h;
    buildUiScene(json::array({button("OkButton", 0, 0)}));
    auto ok = h.find("Canvas/OkButton")->getComponent<Button>();
    h.step();
    Vec2 at;
    h.uiScreenPoint("Canvas/OkButton", at);
    h.pointerDown(at);
    // Size and tint change over time, so 0.2 s pass before the final values are compared.
    h.stepSeconds(0.2);
    EXPECT_FLOAT_EQ(ok->visualScale(), 0.95f);
    EXPECT_LT(ok->targetGraphic->tint().r, 0.8f);
    h.pointerUp(at);
    h.stepSeconds(0.2);
    EXPECT_FLOAT_EQ(ok->visualScale(), 1.f);
    EXPECT_FLOAT_EQ(ok->targetGraphic->tint().r, 1.f);
}

// The type stays in the same namespace as PrintTo below, because gtest finds that function by
// argument lookup.
struct BlockCase {
    const char* name;
    // Becomes the cover's first component exactly as written here.
    json group;        // the canvas group of the cover over the button
    bool coverIsImage;  // the cover draws an image (something to hit)
    bool clicks;
};

class ButtonUnderCover : public ::testing::TestWithParam<BlockCase> {};
// Test lists name the case, not its bytes.
void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.name; }

TEST_P(ButtonUnderCover, ClicksOnlyWhenNothingTakesTheHit) {
    const BlockCase& c = GetParam();
    Harness h;
    json coverComponents = json::array({c.group});
    if (c.coverIsImage) coverComponents.push_back({{"type", "Image"}, {"color", "#00000080"}});
    // Stretched anchors with size 0 cover the whole canvas. The cover comes after the button in
    // the list, which puts it on top.
    json cover = uiNode("Cover", {{"anchors", "stretch"}, {"size", {0, 0}}}, coverComponents);
    auto canvas = buildUiScene(json::array({button("OkButton", 0, 0), cover}));
    auto recorder = canvas->addComponent<ClickRecorder>();
    h.step();
    h.tapUI("Canvas/OkButton");
    EXPECT_EQ(recorder->pressed.size(), c.clicks ? 1u : 0u) << c.name;
}

// Blocking depends on the flag and on having an image to hit, not on being visible: a cover with
// alpha 0 still takes the tap, while a group without an image does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonUnderCover,
    ::testing::Values(BlockCase{"veil that blocks", {{"type", "CanvasGroup"}, {"blocksRaycasts", true}}, true, false},
                      BlockCase{"invisible veil still blocks", {{"type", "CanvasGroup"}, {"alpha", 0}, {"blocksRaycasts", true}}, true, false},
                      BlockCase{"veil that lets taps through", {{"type", "CanvasGroup"}, {"blocksRaycasts", false}}, true, true},
                      BlockCase{"group with nothing to hit", {{"type", "CanvasGroup"}}, false, true}),
    [](const auto& info) {
        // gtest allows only letters, digits and underscores in these names, so "veil that blocks"
        // becomes "veil_that_blocks". Two cases must not end up with the same name.
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(Button, NotInteractableOrInANonInteractableGroupIgnoresTaps) {
    Harness h;
    // The button inside has no setting of its own and is held back by its parent's group alone.
    json group = uiNode("Group", {{"anchors", "stretch"}, {"size", {0, 0}}}, json::array({{{"type", "CanvasGroup"}, {"interactable", false}}}),
                        json::array({button("Inside", 0, 200)}));
    auto canvas = buildUiScene(json::array({button("Off", 0, 0, {{"interactable", false}}), group}));
    auto recorder = canvas->addComponent<ClickRecorder>();
    h.step();
    h.tapUI("Canvas/Off");
    h.tapUI("Canvas/Group/Inside");
    EXPECT_TRUE(recorder->pressed.empty());
    // The flag counts from the next tap, with no frame or rebuild in between.
    h.find("Canvas/Group")->getComponent<CanvasGroup>()->interactable = true;
    h.tapUI("Canvas/Group/Inside");
    EXPECT_EQ(recorder->pressed, (std::vector<std::string>{"Inside"}));
}
