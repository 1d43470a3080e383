/*
 * Drives a slider, a dropdown and UI raycasts with simulated pointer input on scenes built from
 * JSON. slider() and dropdown() describe widget trees whose onValueChanged names match the
 * messages SettingsRecorder listens for. The recorder sits on the canvas, above the widgets, and
 * stores what reaches it, so a test can compare a widget's state with what it announced. Pointer
 * positions are screen pixels around the centre (320, 568), with one design unit to a pixel.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using namespace engine;
using nlohmann::json;

namespace {
// A settings-like screen: handlers for sliders and dropdowns, as the layouts bind them.
class SettingsRecorder : public Component {
public:
    // Source and new value of each message, in order of arrival.
    std::vector<std::pair<std::string, float>> changes;

protected:
    void awake() override {
        // A slider is recorded under the name of its parent, since the slider object itself is
        // just called "Slider"; it therefore needs a parent that tells it apart.
        on("onChangeSlider", [this](const Message& m) { changes.emplace_back(m.sender.as<GameObject>()->parent()->name(), m.data.get<float>("value")); });
        // The option index arrives as an int and is stored as a float, so both kinds of widget
        // share one list.
        on("onChangeDropdown", [this](const Message& m) { changes.emplace_back("dropdown", float(m.data.get<int>("value"))); });
    }
};

// The paths in fillRect and handleRect are relative to the slider, so they must change together
// with the node names below.
json slider() {
    // Stretch anchors with size 0 make the fill exactly as large as its anchors span, so the
    // slider can show its value by moving anchorMax alone.
    json fill = uiNode("Fill", {{"anchors", "stretch"}, {"size", {0, 0}}}, json::array({{{"type", "Image"}, {"sprite", "Sprites/UI/track_fill"}, {"imageType", "Sliced"}}}));
    json handle = uiNode("Handle", {{"size", {48, 48}}}, json::array({{{"type", "Image"}, {"sprite", "Sprites/UI/knob"}}}));
    json s = uiNode("Slider", {{"size", {400, 48}}},
                    json::array({{{"type", "Image"}, {"sprite", "Sprites/UI/track"}, {"imageType", "Sliced"}},
                                 {{"type", "Slider"}, {"fillRect", "FillArea/Fill"}, {"handleRect", "HandleArea/Handle"}, {"onValueChanged", "onChangeSlider"},
                                  {"value", 0.5}}}),
                    json::array({uiNode("FillArea", {{"anchors", "stretch"}, {"size", {0, 0}}}, json::array(), json::array({fill})),
                                 uiNode("HandleArea", {{"anchors", "stretch"}, {"size", {0, 0}}}, json::array(), json::array({handle}))}));
    // The container lifts the track 200 units above the centre and supplies the name that the
    // recorder stores.
    return uiNode("SeContainer", {{"position", {0, 200}}, {"size", {400, 48}}}, json::array(), json::array({s}));
}

// The caption is given no text here; the Dropdown component finds it through captionText and
// writes the chosen option into it.
json dropdown() {
    json caption = uiNode("Label", {{"anchors", "stretch"}, {"insets", {24, 0, 48, 0}}},
                          json::array({{{"type", "Text"}, {"alignment", "MiddleLeft"}, {"color", "#22304A"}}}));
    return uiNode("Dropdown", {{"position", {0, -100}}, {"size", {360, 88}}},
                  json::array({{{"type", "Image"}, {"sprite", "Sprites/UI/button_outline"}, {"imageType", "Sliced"}},
                               {{"type", "Dropdown"}, {"options", {"English", "Français", "日本語"}}, {"captionText", "Label"}, {"onValueChanged", "onChangeDropdown"}}}),
                  json::array({caption}));
}
}  // namespace

TEST(Slider, PressAndDragSetTheValueAndTellTheScreen) {
    Harness h;
    auto canvas = buildUiScene(json::array({slider()}));
    auto recorder = canvas->addComponent<SettingsRecorder>();
    auto s = h.find("Canvas/SeContainer/Slider")->getComponent<Slider>();
    h.step();
    EXPECT_FLOAT_EQ(s->value(), 0.5f);
    // A press at three quarters of the track jumps there.
    h.tap({320 + 100, 568 + 200});
    // The track is 400 wide around x = 320, so it runs from 120 to 520. The tap at 420 gives (420
    // - 120) / 400 = 0.75.
    EXPECT_NEAR(s->value(), 0.75, 0.01);
    ASSERT_EQ(recorder->changes.size(), 1u);
    EXPECT_EQ(recorder->changes[0].first, "SeContainer");
    // Ends at x = 20, a hundred pixels left of the track's start.
    h.drag({320 + 100, 568 + 200}, {320 - 300, 568 + 200}, 5);
    EXPECT_FLOAT_EQ(s->value(), 0.f) << "a drag past the end stops at the end";
    // The fill and the handle show the value.
    auto fill = h.find("Canvas/SeContainer/Slider/FillArea/Fill")->getComponent<RectTransform>();
    // The quiet setter still has to move the fill and the handle; it leaves out only the message.
    s->setValueWithoutNotify(0.25f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.25f);
    EXPECT_FLOAT_EQ(h.find("Canvas/SeContainer/Slider/HandleArea/Handle")->getComponent<RectTransform>()->anchorMin().x, 0.25f);
    // Counted afresh because the drag above may have sent several messages.
    size_t before = recorder->changes.size();
    s->setValueWithoutNotify(0.9f);
    EXPECT_EQ(recorder->changes.size(), before);
}

TEST(Slider, WholeNumbersAndRange) {
    Harness h;
    buildUiScene(json::array({slider()}));
    auto s = h.find("Canvas/SeContainer/Slider")->getComponent<Slider>();
    s->minValue = 1;
    s->maxValue = 5;
    s->wholeNumbers = true;
    // The range and rounding set above apply to the next setValue: 3.4 becomes 3, 99 is held at 5,
    // and 5 normalises to (5 - 1) / (5 - 1) = 1.
    s->setValue(3.4f);
    EXPECT_FLOAT_EQ(s->value(), 3.f);
    s->setValue(99);
    EXPECT_FLOAT_EQ(s->value(), 5.f);
    EXPECT_FLOAT_EQ(s->normalizedValue(), 1.f);
}

TEST(Dropdown, ChoosingAnOptionShowsItAndTellsTheScreen) {
    Harness h;
    auto canvas = buildUiScene(json::array({dropdown()}));
    auto recorder = canvas->addComponent<SettingsRecorder>();
    auto d = h.find("Canvas/Dropdown")->getComponent<Dropdown>();
    auto caption = h.find("Canvas/Dropdown/Label")->getComponent<Text>();
    // The caption is read only after a frame has run.
    h.step();
    EXPECT_EQ(caption->text(), "English");
    ASSERT_TRUE(h.tapUI("Canvas/Dropdown"));
    ASSERT_TRUE(d->isExpanded());
    h.saveScreenshot("ui_dropdown_open");
    // Items count from 0, so "Item 2" is the third option. The open list is a child of the canvas,
    // not of the dropdown.
    ASSERT_TRUE(h.tapUI("Canvas/Dropdown List/Panel/Viewport/Content/Item 2"));
    EXPECT_EQ(d->value(), 2);
    EXPECT_EQ(caption->text(), "日本語");
    EXPECT_FALSE(d->isExpanded());
    // Exactly one message: opening the list is not reported as a change.
    ASSERT_EQ(recorder->changes.size(), 1u);
    EXPECT_EQ(recorder->changes[0].second, 2.f);
    // isExpanded() is false straight after the choice, but the list object is only expected to be
    // gone after a frame.
    h.step();
    EXPECT_FALSE(h.find("Canvas/Dropdown List")) << "the list is gone";
}

TEST(Dropdown, ATapOutsideClosesTheListWithoutAChoice) {
    Harness h;
    auto canvas = buildUiScene(json::array({dropdown()}));
    auto recorder = canvas->addComponent<SettingsRecorder>();
    auto d = h.find("Canvas/Dropdown")->getComponent<Dropdown>();
    h.step();
    h.tapUI("Canvas/Dropdown");
    ASSERT_TRUE(d->isExpanded());
    // Near the upper left corner; the dropdown itself covers x 140 to 500 and y 424 to 512.
    h.tap({40, 1100});
    EXPECT_FALSE(d->isExpanded());
    EXPECT_EQ(d->value(), 0);
    EXPECT_TRUE(recorder->changes.empty());
}

TEST(EventSystem, RaycastReturnsEveryHitWithItsObjectAndTag) {
    Harness h;
    // The colour is mostly transparent (alpha 0x20, 32 of 255), yet the image still takes the ray.
    json overlay = uiNode("Hint", {{"size", {300, 300}}}, json::array({{{"type", "Image"}, {"color", "#00000020"}}}));
    overlay["tag"] = "NoUI";
    buildUiScene(json::array({uiNode("Panel", {{"size", {400, 400}}}, json::array({{{"type", "Image"}}}),
                                     json::array({uiNode("Label", {{"size", {200, 100}}}, json::array({{{"type", "Text"}, {"text", "Hi"}}}))})),
                              overlay}));
    h.step();
    auto hits = EventSystem::current()->raycastAll({320, 568});
    // Hits come front to back: Hint is the later sibling and so lies over Panel, and Label lies
    // over its parent Panel.
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject->name(), "Hint");
    EXPECT_EQ(hits[0].tag, "NoUI");
    EXPECT_EQ(hits[1].gameObject->name(), "Label");
    EXPECT_EQ(hits[2].gameObject->name(), "Panel");
    EXPECT_EQ(hits[2].tag, "Untagged");
    // Only the label drops out; Hint and Panel are still hit.
    h.find("Canvas/Panel/Label")->getComponent<Text>()->raycastTarget = false;
    EXPECT_EQ(EventSystem::current()->raycastAll({320, 568}).size(), 2u);
    // 250 above the centre is past both the panel (half height 200) and the hint (150).
    EXPECT_TRUE(EventSystem::current()->raycastAll({320, 568 + 250}).empty());
}
