/*
 * Checks moving the interface focus by keyboard and controller: which control takes it, when the
 * ring shows, what a key presses, and how dialogs, scroll lists, sliders and dropdowns treat it.
 * Most tests build a small scene through the harness, send keys, and read the outcome from the
 * current FocusNavigator and from a recorder that notes button presses by name. One rule runs
 * through them: while the ring is hidden, the first key only shows it, so a test spends one key
 * press before its moves count. The last tests also compare pixels and redrawn areas, to see that
 * the ring is drawn where it should be and nowhere else.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "UiTestScene.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/resources/LayoutBuilder.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

using namespace engine;
using nlohmann::json;

namespace {
// Keeps the sender's name for each "onClickButton" message, in order of arrival, so a test can
// check both which buttons were pressed and how often. A sender that is not a GameObject is noted
// as "?".
class FocusPressRecorder : public Component {
public:
    std::vector<std::string> pressed;

protected:
    void awake() override {
        on("onClickButton", [this](const Message& m) {
            auto object = m.sender.as<GameObject>();
            pressed.push_back(object ? object->name() : "?");
        });
    }
};

json focusButton(const std::string& name, float x, float y, json extra = json::object()) {
    json b = {{"type", "Button"}, {"onClick", "onClickButton"}};
    // Keys in extra are merged over the defaults, so {{"cancel", true}} adds a flag, while an
    // extra "onClick" would replace the message the recorder listens for.
    b.update(extra);
    return uiNode(name, {{"position", {x, y}}, {"size", {160, 100}}},
                  json::array({{{"type", "Image"}, {"sprite", "Sprites/UI/button_primary"}, {"imageType", "Sliced"}}, b}));
}

// A 2 x 2 grid of buttons and a back button at the top left.
struct FocusScreen {
    // Must stay the first member: members are initialised in the order they are declared, and nav
    // below dereferences the current navigator, which has to exist by then.
    Harness h;
    Ref<FocusPressRecorder> recorder;
    FocusNavigator& nav = *FocusNavigator::current();
    FocusScreen() {
        auto canvas = buildUiScene(json::array({focusButton("Back", -220, 450, {{"cancel", true}}), focusButton("A", -100, 100),
                                                focusButton("B", 100, 100), focusButton("C", -100, -100), focusButton("D", 100, -100, {{"focusFirst", true}})}));
        // One recorder on the canvas is enough for the whole screen; it also hears the buttons of
        // a dialog opened later.
        recorder = canvas->addComponent<FocusPressRecorder>();
        h.step();
    }
    // With no focus it gives "(none)" rather than following a null reference, so a failed check
    // prints a readable name.
    std::string focusedName() const { return nav.focused() ? nav.focused()->gameObject().name() : "(none)"; }
    // A dialog over everything: a veil that takes taps and two buttons, the first its main one.
    void openDialog() {
        // The veil is the first child, so the two buttons come after it and lie on top; placed
        // last, it would cover them as well.
        json veil = uiNode("Veil", {{"anchors", "stretch"}, {"size", {0, 0}}}, json::array({{{"type", "Image"}, {"color", "#0000008C"}}}));
        json dialog = uiNode("Dialog", {{"anchors", "stretch"}, {"size", {0, 0}}}, json::array(),
                             json::array({veil, focusButton("Ok", -100, 0, {{"focusFirst", true}}), focusButton("Cancel", 100, 0, {{"cancel", true}})}));
        LayoutBuilder::build(dialog, h.find("Canvas"));
        // The dialog is added to a running scene, and this frame lets the navigator find it before
        // a test asks for the focus.
        h.step();
    }
};
}  // namespace

TEST(FocusNavigation, TheFirstKeyShowsTheRingWhereTheScreenSaysThenArrowsMoveAndEnterPresses) {
    FocusScreen s;
    EXPECT_FALSE(s.nav.ringShown());
    s.h.pressKey(KeyCode::UpArrow);
    EXPECT_TRUE(s.nav.ringShown());
    EXPECT_EQ(s.focusedName(), "D");  // shown, not moved
    s.h.pressKey(KeyCode::UpArrow);
    // D is at (100, -100) and B straight above it at (100, 100), so this second key is the first
    // that moves.
    EXPECT_EQ(s.focusedName(), "B");
    s.h.pressKey(KeyCode::LeftArrow);
    EXPECT_EQ(s.focusedName(), "A");
    s.h.pressKey(KeyCode::LeftArrow);  // nothing further left on that row: the focus stays
    // Back is further left, at x -220, but 350 units higher than A, and must not catch a left
    // arrow meant for A's row.
    EXPECT_EQ(s.focusedName(), "A");
    s.h.pressKey(KeyCode::DownArrow);
    EXPECT_EQ(s.focusedName(), "C");
    s.h.pressKey(KeyCode::Return);
    auto c = s.h.find("Canvas/C")->getComponent<Button>();
    EXPECT_TRUE(c->isPressed()) << "a key's press shows as a tap's does, for a moment";
    // Long enough for the pressed look to run out, after which the scale must be exactly back at
    // 1.
    s.h.stepSeconds(0.3);
    EXPECT_FALSE(c->isPressed());
    EXPECT_FLOAT_EQ(c->visualScale(), 1.f);
    s.h.pressKey(KeyCode::Space);
    // C twice: once from Return and once from Space, both of which press the focused button.
    EXPECT_EQ(s.recorder->pressed, (std::vector<std::string>{"C", "C"}));
}

TEST(FocusNavigation, TabGoesInReadingOrderAndShiftTabBack) {
    FocusScreen s;
    s.h.pressKey(KeyCode::Tab);  // shows the ring on the start
    std::vector<std::string> order;
    for (int i = 0; i < 5; ++i) {
        s.h.pressKey(KeyCode::Tab);
        order.push_back(s.focusedName());
    }
    // The ring starts on D, the last button, so the first counted Tab wraps round to Back. From
    // there the order runs from top to bottom and left to right: Back at y 450, A and B at 100, C
    // and D at -100.
    EXPECT_EQ(order, (std::vector<std::string>{"Back", "A", "B", "C", "D"}));
    // Shift is held down around the Tab press and released only afterwards, since the two must be
    // down together.
    s.h.keyDown(KeyCode::LeftShift);
    s.h.pressKey(KeyCode::Tab);
    s.h.keyUp(KeyCode::LeftShift);
    EXPECT_EQ(s.focusedName(), "C");
}

TEST(FocusNavigation, ADialogTakesTheFocusOnItsMainButtonAndGivesItBack) {
    FocusScreen s;
    s.h.pressKey(KeyCode::UpArrow);
    // Moves off D on purpose: D is where the screen starts, so only a focus on another button can
    // show later that the old place was remembered.
    s.h.pressKey(KeyCode::LeftArrow);  // from D to C
    ASSERT_EQ(s.focusedName(), "C");
    s.openDialog();
    EXPECT_EQ(s.focusedName(), "Ok");
    // What the veil covers cannot be reached.
    s.h.pressKey(KeyCode::UpArrow);
    // A, at (-100, 100), is straight above Ok and would be the natural target if the veil did not
    // shut it out.
    EXPECT_EQ(s.focusedName(), "Ok");
    s.h.pressKey(KeyCode::RightArrow);
    EXPECT_EQ(s.focusedName(), "Cancel");
    // Escape presses the dialog's own close choice, not the screen's back button beneath.
    s.h.pressKey(KeyCode::Escape);
    EXPECT_EQ(s.recorder->pressed, (std::vector<std::string>{"Cancel"}));
    // With the dialog gone the navigator needs frames to notice it and put the focus back, so the
    // check waits for two.
    GameObject::destroy(s.h.find("Canvas/Dialog"));
    s.h.step(2);
    EXPECT_EQ(s.focusedName(), "C");
    s.h.pressKey(KeyCode::Escape);
    EXPECT_EQ(s.recorder->pressed, (std::vector<std::string>{"Cancel", "Back"}));
}

TEST(FocusNavigation, EscapeDoesNothingWithoutABackControlAndThePointerHidesTheRing) {
    Harness h;
    // The only button has no "cancel" flag, so Escape finds nothing to press.
    auto canvas = buildUiScene(json::array({focusButton("A", 0, 0)}));
    auto recorder = canvas->addComponent<FocusPressRecorder>();
    h.step();
    h.pressKey(KeyCode::Escape);
    EXPECT_TRUE(recorder->pressed.empty());
    h.pressKey(KeyCode::DownArrow);
    EXPECT_TRUE(FocusNavigator::current()->ringShown());
    h.pointerMove({10, 10});
    h.step();
    EXPECT_FALSE(FocusNavigator::current()->ringShown());
    // The first key after the pointer shows the ring again and presses nothing.
    h.pressKey(KeyCode::Return);
    EXPECT_TRUE(recorder->pressed.empty());
    h.pressKey(KeyCode::Return);
    EXPECT_EQ(recorder->pressed, (std::vector<std::string>{"A"}));
}

TEST(FocusNavigation, TheControllerMovesAndPressesAsTheKeysDo) {
    FocusScreen s;
    s.h.pressKey(KeyCode::PadUp);
    s.h.pressKey(KeyCode::PadUp);
    s.h.pressKey(KeyCode::PadLeft);
    EXPECT_EQ(s.focusedName(), "A");
    s.h.pressKey(KeyCode::PadA);
    s.h.pressKey(KeyCode::PadB);
    // The first PadUp shows the ring on D, the second goes to B and PadLeft to A. PadA then
    // presses as Return does, and PadB presses the cancel button as Escape does.
    EXPECT_EQ(s.recorder->pressed, (std::vector<std::string>{"A", "Back"}));
}

TEST(FocusNavigation, AKeyTheGameTookIsNotUsedAgainByTheFocus) {
    FocusScreen s;
    s.h.pressKey(KeyCode::UpArrow);
    // Takes the key during its own update, so the focus must not see it any more. It is added only
    // after the ring is shown; the second UpArrow would otherwise go from D to B.
    class Taker : public Component {
    protected:
        void update() override { Input::takeKeyDown(KeyCode::UpArrow); }
    };
    s.h.find("Canvas")->addComponent<Taker>();
    s.h.pressKey(KeyCode::UpArrow);
    EXPECT_EQ(s.focusedName(), "D");
}

TEST(FocusNavigation, TheRingIsDrawnAroundTheFocusedButton) {
    FocusScreen s;
    // Taken while the ring is hidden, so the same pixel can be shown to be plain background
    // without it.
    auto before = s.h.screenshot();
    s.h.pressKey(KeyCode::DownArrow);
    auto shot = s.h.screenshot();
    s.h.saveScreenshot("focus_ring");
    Rect ring;
    ASSERT_TRUE(s.nav.ringRect(ring));
    // D is 160 x 100 at (100, -100) from the centre; the ring lies a few units outside it.
    int x = int(ring.x + ring.width / 2), y = int(ring.yMax() - 2);
    EXPECT_TRUE(colorNear(shot->getPixel(x, y), kTeal)) << "ring top edge";
    EXPECT_TRUE(colorNear(before->getPixel(x, y), kPaper));
    // The ring stands 6 units out on each side: 160 + 2 * 6 = 172 wide and 100 + 2 * 6 = 112 high,
    // give or take 2 for rounding.
    EXPECT_NEAR(ring.width, 160 + 12, 2);
    EXPECT_NEAR(ring.height, 100 + 12, 2);
}

TEST(FocusNavigation, AScrollListFollowsTheFocus) {
    Harness h;
    json rows = json::array();
    // The rows all start at (0, 0) because the layout group places them; only their height of 100
    // is kept, as childControlHeight is off.
    for (int i = 0; i < 8; ++i) rows.push_back(focusButton("Row" + std::to_string(i), 0, 0));
    json content = uiNode("Content", {{"anchors", "stretchTop"}, {"pivot", {0.5, 1}}, {"size", {0, 0}}},
                          json::array({{{"type", "VerticalLayoutGroup"}, {"spacing", 10}, {"childControlWidth", true}, {"childControlHeight", false},
                                        {"childForceExpandWidth", true}},
                                       {{"type", "ContentSizeFitter"}, {"verticalFit", "PreferredSize"}}}),
                          rows);
    json viewport = uiNode("Viewport", {{"anchors", "stretch"}, {"size", {0, 0}}},
                           json::array({{{"type", "RectMask2D"}}, {{"type", "Image"}, {"color", "#FFFFFF"}}}), json::array({content}));
    buildUiScene(json::array({uiNode("List", {{"size", {400, 300}}},
                                     json::array({{{"type", "ScrollRect"}, {"content", "Viewport/Content"}, {"viewport", "Viewport"}, {"horizontal", false}}}),
                                     json::array({viewport}))}));
    h.step();
    auto scroll = h.find("Canvas/List")->getComponent<ScrollRect>();
    auto contentRect = h.find("Canvas/List/Viewport/Content")->getComponent<RectTransform>();
    // The check below is on the distance scrolled from here, so it does not depend on where the
    // content rests at first.
    float start = contentRect->anchoredPosition().y;
    h.pressKey(KeyCode::DownArrow);
    ASSERT_EQ(FocusNavigator::current()->focused()->gameObject().name(), "Row0");
    // Seven presses for eight rows, since the first key put the ring on Row0 without moving.
    for (int i = 0; i < 7; ++i) h.pressKey(KeyCode::DownArrow);
    EXPECT_EQ(FocusNavigator::current()->focused()->gameObject().name(), "Row7");
    // Eight rows of 110 in a view of 300: the last one is in view at the bottom.
    EXPECT_NEAR(contentRect->anchoredPosition().y - start, 8 * 100 + 7 * 10 - 300, 2);
    h.pressKey(KeyCode::UpArrow);
    EXPECT_EQ(FocusNavigator::current()->focused()->gameObject().name(), "Row6");
    (void)scroll;
}

TEST(FocusNavigation, ArrowsAlongASliderChangeItsValue) {
    Harness h;
    json s = uiNode("Slider", {{"size", {400, 48}}},
                    json::array({{{"type", "Image"}, {"color", "#E4DCCD"}}, {{"type", "Slider"}, {"minValue", 0}, {"maxValue", 1}}}));
    buildUiScene(json::array({s, focusButton("Below", 0, -200)}));
    h.step();
    auto slider = h.find("Canvas/Slider")->getComponent<Slider>();
    // Starts in the middle of the range, so that neither end stops the steps.
    slider->setValue(0.5f);
    h.pressKey(KeyCode::RightArrow);  // shows the ring on the slider
    h.pressKey(KeyCode::RightArrow);
    h.pressKey(KeyCode::RightArrow);
    // The first arrow only shows the ring; the other two add a tenth of the range each, 0.5 to 0.6
    // to 0.7.
    EXPECT_NEAR(slider->value(), 0.7f, 1e-4);
    h.pressKey(KeyCode::LeftArrow);
    EXPECT_NEAR(slider->value(), 0.6f, 1e-4);
    // Down runs across the slider, so it leaves the value alone and moves the focus on.
    h.pressKey(KeyCode::DownArrow);
    EXPECT_EQ(FocusNavigator::current()->focused()->gameObject().name(), "Below");
}

// The ring comes and goes on a still screen through partial redraws: only its area is drawn
// again, and what is drawn matches the whole frame drawn afresh.
TEST(FocusNavigation, TheRingIsRedrawnOnlyWhereItChanges) {
    FocusScreen s;
    auto& device = s.h.app().renderer().device();
    s.h.app().renderer().setDrawing(true);
    s.h.step(3);
    // Judges the last frame drawn, so it must be called straight after the step that changed the
    // ring. An empty damage list means a whole redraw. The ASSERT ends only this lambda, not the
    // test around it.
    auto samePicture = [&](const char* when) {
        ASSERT_FALSE(device.lastDamage().empty()) << when << ": a whole frame was drawn";
        float area = 0;
        for (const Rect& r : device.lastDamage()) area += r.width * r.height;
        // The limit is a quarter of the window, 181,760 pixels. A move touches two rings of about
        // 172 x 112, some 38,500 pixels together. Overlapping rectangles are counted twice, which
        // only makes the check stricter.
        EXPECT_LT(area, 640.f * 1136.f / 4) << when;
        // Read before redrawWhole, which draws the frame again; afterwards the partly drawn
        // picture could no longer be compared.
        auto partial = device.readPixels();
        auto whole = device.redrawWhole();
        int wrong = 0;
        for (int i = 0; i < partial->width() * partial->height(); ++i) {
            Color32 a = partial->data()[i], b = whole->data()[i];
            if (std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > 2) ++wrong;
        }
        EXPECT_EQ(wrong, 0) << when;
    };
    // The key is held and the frame stepped by hand, so the frame that shows the ring is the very
    // one whose damage is read.
    s.h.keyDown(KeyCode::DownArrow);
    s.h.step();
    samePicture("ring shown");
    // The release has a frame of its own, which keeps it out of the damage measured for the move.
    s.h.keyUp(KeyCode::DownArrow);
    s.h.step();
    s.h.keyDown(KeyCode::LeftArrow);
    s.h.step();
    samePicture("ring moved");
    s.h.pointerMove({5, 5});
    s.h.step();
    samePicture("ring hidden");
    s.h.app().renderer().setDrawing(false);
}

// A dropdown by keys: Enter opens its list with the focus on the chosen option, the arrows go
// through the options, Enter chooses one and the focus is back on the dropdown; Escape
// closes an open list without choosing.
TEST(FocusNavigation, ADropdownOpensChoosesAndClosesByKeys) {
    Harness h;
    json d = uiNode("Dropdown", {{"position", {0, 200}}, {"size", {360, 88}}},
                    json::array({{{"type", "Image"}, {"sprite", "Sprites/UI/panel"}, {"imageType", "Sliced"}},
                                 {{"type", "Dropdown"}, {"options", {"English", "Français", "日本語"}}}}));
    buildUiScene(json::array({d}));
    h.step();
    auto dropdown = h.find("Canvas/Dropdown")->getComponent<Dropdown>();
    auto& nav = *FocusNavigator::current();
    h.pressKey(KeyCode::Return);  // shows the ring
    h.pressKey(KeyCode::Return);
    ASSERT_TRUE(dropdown->isExpanded());
    // The list is open already, but its options get the focus in a later frame.
    h.step();
    EXPECT_EQ(nav.focused()->gameObject().name(), "Item 0") << "the chosen option first";
    h.pressKey(KeyCode::DownArrow);
    h.pressKey(KeyCode::DownArrow);
    EXPECT_EQ(nav.focused()->gameObject().name(), "Item 2");
    h.pressKey(KeyCode::Return);
    h.step();
    EXPECT_FALSE(dropdown->isExpanded());
    // Two downs from Item 0 reach index 2, and Return makes that the value.
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(nav.focused().get(), dropdown.get()) << "the focus goes back to the dropdown";
    h.pressKey(KeyCode::Space);
    ASSERT_TRUE(dropdown->isExpanded());
    h.step();
    EXPECT_EQ(nav.focused()->gameObject().name(), "Item 2");
    // Moves to Item 1 before Escape, so a value still at 2 shows that passing over an option does
    // not choose it.
    h.pressKey(KeyCode::UpArrow);
    h.pressKey(KeyCode::Escape);
    h.step();
    EXPECT_FALSE(dropdown->isExpanded());
    EXPECT_EQ(dropdown->value(), 2);
}
