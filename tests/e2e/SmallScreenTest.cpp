#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tools/tour/TourShots.h"

// Every screen and dialog of the tour in a 1280 x 800 window (a handheld PC's screen): no
// text shows smaller than 11 pixels, and everything the focus can reach lies in the window (or in a list that scrolls to it).
using namespace engine;
using namespace Quillory;

namespace {

class SmallScreen : public ::testing::TestWithParam<size_t> {};

// The pixel height of the smallest size the text shows: its laid-out glyphs give the pixels
// of its largest size (its own, after best fit, or a larger rich-text tag), and a smaller tag
// scales down from there.
float smallestPixels(Text& text) {
    auto lines = text.lineGlyphSizes();
    if (lines.empty()) return -1;
    int own = text.shownFontSize(), smallest = own, largest = own;
    static const std::regex tag("<size=([0-9]+)>");
    const std::string& s = text.text();
    for (auto it = std::sregex_iterator(s.begin(), s.end(), tag); it != std::sregex_iterator(); ++it) {
        int size = std::stoi((*it)[1]);
        smallest = std::min(smallest, size);
        largest = std::max(largest, size);
    }
    float perUnit = float(*std::max_element(lines.begin(), lines.end())) / float(std::max(1, largest));
    return float(smallest) * perUnit;
}

}  // namespace

TEST_P(SmallScreen, NoTextUnderElevenPixelsAndEveryControlInTheWindow) {
    SystemLanguage::set("en");
    Harness h(1280, 800);
    tourShots()[GetParam()].play(h, kTourEnglish);
    h.step();
    for (Canvas* canvas : Canvas::drawingCanvases()) {
        if (!canvas->isActiveAndEnabled()) continue;
        for (auto& text : canvas->gameObject().getComponentsInChildren<Text>()) {
            if (!text->isActiveAndEnabled() || text->color.a <= 0) continue;
            if (text->text().find_first_not_of(" \n") == std::string::npos) continue;
            float px = smallestPixels(*text);
            if (px < 0) continue;
            EXPECT_GE(px, 11.f) << text->gameObject().name() << " \"" << text->text().substr(0, 30) << "\" is " << px << " px";
        }
    }
    for (const auto& c : FocusNavigator::current()->candidates()) {
        // A scroll list's rows come into view as the focus reaches them.
        bool inList = false;
        for (auto* o = c.component->gameObject().rawParent(); o && !inList; o = o->rawParent()) inList = o->rawComponent<ScrollRect>();
        if (inList) continue;
        Vec2 centre = c.screen.center();
        EXPECT_TRUE(centre.x >= 0 && centre.x <= 1280 && centre.y >= 0 && centre.y <= 800)
            << c.component->gameObject().name() << " is outside the window";
    }
    World::get().unloadScene();
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, SmallScreen, ::testing::Range(size_t(0), tourShots().size()),
                         [](const auto& info) { return tourShots()[info.param].name; });
