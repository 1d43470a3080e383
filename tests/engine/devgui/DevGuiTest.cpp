/*
 * Runs developer panels inside a real harness and checks their drawing, their lifetime and their
 * hold on the mouse. A panel is a callback tied to an owning component; it runs once in each step
 * until it is removed or its owner is gone. Pointer tests push SDL events into the queue and step
 * the harness, since the GUI needs frames to notice the pointer. Results come back through
 * counters, lists, screenshots and the log.
 */
#include <gtest/gtest.h>
#include <SDL.h>
#include <imgui.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/devgui/DevGui.h"
#include "engine/devgui/DevPanel.h"
#include "engine/input/Input.h"
#include "engine/render/Texture.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {
// Has no behaviour; it only gives a panel an owner.
class PanelOwner : public Component {};

// Counts the pixels that differ from the first one (a plain scene is one colour).
int pixelsUnlike(const Texture& t, Color32 background) {
    int n = 0;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x)
            if (!(t.getPixel(x, y) == background)) ++n;
    return n;
}
}  // namespace

TEST(DevGui, PanelRunsEveryFrameAndDrawsOverTheScene) {
    Harness h(320, 240);
    auto owner = GameObject::create("OWNER")->addComponent<PanelOwner>();
    int runs = 0;
    auto id = DevGui::addPanel([&] {
        ++runs;
        // A fixed place near the left edge keeps the window off the corner whose colour is used as
        // the background below.
        ImGui::SetNextWindowPos(ImVec2(10, 10));
        ImGui::Begin("Panel");
        ImGui::Text("frame %d", runs);
        // ImGui needs an `End` for each `Begin`, whatever `Begin` returned.
        ImGui::End();
    }, owner);
    h.step(3);
    EXPECT_EQ(runs, 3);
    h.saveScreenshot("devgui_panel");
    auto shot = h.screenshot();
    ASSERT_TRUE(shot);
    Color32 corner = shot->getPixel(shot->width() - 1, 0);
    EXPECT_GT(pixelsUnlike(*shot, corner), 500) << "the panel's window should cover part of the frame";
    DevGui::removePanel(id);
    // The picture must be drawn anew without the panel before the second screenshot; after that
    // the whole frame is one colour.
    h.step(2);
    EXPECT_EQ(runs, 3);
    auto bare = h.screenshot();
    EXPECT_EQ(pixelsUnlike(*bare, bare->getPixel(0, 0)), 0);
}

TEST(DevGui, PanelEndsWithItsOwner) {
    Harness h(320, 240);
    auto object = GameObject::create("OWNER");
    auto owner = object->addComponent<PanelOwner>();
    int runs = 0;
    DevGui::addPanel([&] { ++runs; }, owner);
    h.step(1);
    EXPECT_EQ(runs, 1);
    GameObject::destroy(object);
    // The owner goes at the end of the next frame, which still draws its panel.
    h.step(3);
    // One run in the first step and one in the frame that removes the owner; the last two steps
    // add none.
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(DevGui::panelCount(), 0);
}

TEST(DevGui, ImmediateCallsFromAnUpdateAreAllowed) {
    Harness h(320, 240);
    struct Immediate : Component {
        bool pressed = false;
        void update() override {
            // ImGui calls need a live context, so the component does nothing without one.
            if (!DevGui::ready()) return;
            ImGui::Begin("Audio");
            // The button comes first in the expression so that it is drawn each time; the other
            // way round, a true `pressed` would skip the call.
            pressed = ImGui::Button("Play") || pressed;
            ImGui::End();
        }
    };
    auto object = GameObject::create("IMMEDIATE");
    auto c = object->addComponent<Immediate>();
    h.step(5);
    EXPECT_FALSE(c->pressed);
    EXPECT_FALSE(DevGui::wantsPointer());
}

// A new harness gets a fresh GUI context; the old one went with its renderer.
TEST(DevGui, SurvivesOneHarnessAfterAnother) {
    for (int i = 0; i < 2; ++i) {
        // Declared inside the loop, so the first harness is fully gone before the second is built.
        Harness h(200, 200);
        EXPECT_TRUE(DevGui::ready());
        // Called before any step, so a GUI frame must already be open once the harness exists.
        ImGui::Begin("Again");
        ImGui::End();
        h.step(1);
        EXPECT_TRUE(h.screenshot());
    }
}

namespace {
// A press and release at a window point, through SDL's queue as a real mouse gives them.
void click(Harness& h, int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
    // ImGui decides what the pointer is over from windows it has already laid out, so the move
    // needs its own frames before the press.
    h.step(2);
    // `SDL_Event` is a union, so the motion fields are cleared before the button fields are
    // filled.
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
    // Press and release fall in separate frames, so that the button sees both.
    h.step();
    // Only the type changes; button and position stay those of the press.
    e.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&e);
    h.step(2);
}
}  // namespace

TEST(DevGui, APanelWithoutALivingOwnerIsNotAdded) {
    Harness h(320, 240);
    int runs = 0;
    EXPECT_EQ(DevGui::addPanel([&] { ++runs; }, {}), 0);
    auto object = GameObject::create("GONE");
    auto owner = object->addComponent<PanelOwner>();
    GameObject::destroy(object);
    h.step();
    // The reference was valid once but its component is gone, and it is refused just like the
    // empty one above.
    EXPECT_EQ(DevGui::addPanel([&] { ++runs; }, owner), 0);
    h.step(2);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(DevGui::panelCount(), 0);
    EXPECT_TRUE(h.logged("A developer panel without a living owner was not added"));
}

// The game's panels: texts and buttons at screen points, a click reported in its frame only.
TEST(DevPanel, ButtonsReportTheirClickAndSameLabelsStayApart) {
    Harness h(320, 240);
    auto owner = GameObject::create("OWNER")->addComponent<PanelOwner>();
    std::vector<std::string> clicks;
    DevGui::addPanel([&] {
        DevPanel panel("Buttons", 10, 10, 200, 120);
        panel.text(20, 20, "Two buttons");
        // Both buttons show "Play", and ImGui tells widgets apart by label, so the last argument
        // gives each its own identity.
        if (panel.button(20, 40, 60, 20, "Play", "first")) clicks.push_back("first");
        if (panel.button(20, 70, 60, 20, "Play", "second")) clicks.push_back("second");
    }, owner);
    h.step(2);
    h.saveScreenshot("devgui_devpanel");
    // y = 80 lies in the second button, which spans 70 to 90; the next click at 50 lies in the
    // first, spanning 40 to 60.
    click(h, 50, 80);
    EXPECT_EQ(clicks, std::vector<std::string>{"second"});
    click(h, 50, 50);
    EXPECT_EQ(clicks, (std::vector<std::string>{"second", "first"}));
    click(h, 250, 200);
    EXPECT_EQ(clicks.size(), 2u) << "a press beside the panel clicks nothing";
}

TEST(DevGui, PressesOnAPanelDoNotReachTheGame) {
    Harness h(320, 240);
    auto owner = GameObject::create("OWNER")->addComponent<PanelOwner>();
    DevGui::addPanel([] {
        ImGui::SetNextWindowPos(ImVec2(10, 10));
        ImGui::SetNextWindowSize(ImVec2(150, 100));
        ImGui::Begin("Panel");
        ImGui::End();
    }, owner);
    // Makes a full click and returns whether the game saw the press.
    auto press = [&](int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        SDL_PushEvent(&e);
        h.step(2);  // the panel learns that the pointer is over it
        e = {};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
        h.step();
        // Must be read right after the step that took the press, because the down state lasts one
        // frame.
        bool reached = Input::getMouseButtonDown(0);
        e.type = SDL_MOUSEBUTTONUP;
        SDL_PushEvent(&e);
        h.step(2);
        EXPECT_FALSE(Input::getMouseButton(0));
        return reached;
    };
    // The window covers x 10 to 160 and y 10 to 110, so (60, 50) is on it and (280, 200) is beside
    // it.
    EXPECT_FALSE(press(60, 50));
    EXPECT_TRUE(DevGui::wantsPointer());
    EXPECT_TRUE(press(280, 200));
}
