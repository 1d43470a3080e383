#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/testing/Harness.h"
#include "engine/testing/LayoutCheck.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tools/tour/TourShots.h"

// Every screen and dialog of the tour, in both languages: no text leaves the panel, button or
// dialog that holds it, and no two texts of a screen lie on each other.
using namespace engine;
using namespace Quillory;

namespace {

struct TourCase {
    size_t shot;
    bool japanese;
};

std::string caseName(const ::testing::TestParamInfo<TourCase>& info) {
    return tourShots()[info.param.shot].name + (info.param.japanese ? "_ja" : "_en");
}

std::vector<TourCase> everyCase() {
    std::vector<TourCase> out;
    for (size_t i = 0; i < tourShots().size(); ++i)
        for (bool japanese : {false, true}) out.push_back({i, japanese});
    return out;
}

class TourLayout : public ::testing::TestWithParam<TourCase> {};

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += "\n  " + l;
    return out;
}

}  // namespace

TEST_P(TourLayout, TextsStayInsideTheirPanelsAndApart) {
    SystemLanguage::set(GetParam().japanese ? "ja" : "en");
    Harness h;
    tourShots()[GetParam().shot].play(h, GetParam().japanese ? kTourJapanese : kTourEnglish);
    h.step();
    auto faults = LayoutCheck::faults();
    EXPECT_TRUE(faults.empty()) << faults.size() << " layout faults:" << joined(faults);
    World::get().unloadScene();
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, TourLayout, ::testing::ValuesIn(everyCase()), caseName);

namespace {
size_t shotNamed(const std::string& name) {
    const auto shots = tourShots();
    for (size_t i = 0; i < shots.size(); ++i)
        if (shots[i].name == name) return i;
    ADD_FAILURE() << "no tour shot " << name;
    return 0;
}

bool anyNames(const std::vector<std::string>& faults, const std::string& fragment) {
    for (const auto& f : faults)
        if (f.find(fragment) != std::string::npos) return true;
    return false;
}
}  // namespace

// The check is only worth having if the mistakes it is for make it fail.
TEST(TourLayoutCheck, ALongerJapaneseTextOrACardWithoutItsCutFails) {
    SystemLanguage::set("ja");
    Harness h;
    tourShots()[shotNamed("lobby_cleared")].play(h, kTourJapanese);
    h.step();
    ASSERT_TRUE(LayoutCheck::faults().empty()) << joined(LayoutCheck::faults());

    auto action = h.find("LobbyMainCanvas/Window/FixedWrapper/MainContainer/ActionButton/Text");
    ASSERT_TRUE(action);
    auto label = action->getComponent<Text>();
    const std::string shipped = label->text();
    label->setText("チケットを1枚つかってこの絵のパズルをいますぐプレイする");
    h.step();
    EXPECT_TRUE(anyNames(LayoutCheck::faults(), "ActionButton/Text")) << joined(LayoutCheck::faults());
    label->setText(shipped);

    // The first shown row (the content's first child is the hidden row template).
    Ref<GameObject> row;
    for (auto& child : h.find("LobbyMainCanvas/Window/ScrollContainer/ScrollView/Viewport/Content")->children())
        if (!row && child->activeSelf() && child->name() == "ArtNode") row = child;
    ASSERT_TRUE(row);
    auto card = row->find("DescriptionLabel");
    card->getComponent<Text>()->ellipsis = false;
    card->getComponent<Text>()->truncate = false;
    h.step();
    EXPECT_TRUE(anyNames(LayoutCheck::faults(), "DescriptionLabel")) << joined(LayoutCheck::faults());

    // Two labels moved onto each other are named too.
    card->getComponent<Text>()->truncate = true;
    auto title = row->find("TitleLabel");
    title->getComponent<RectTransform>()->setAnchoredPosition({170, -70});
    h.step();
    EXPECT_TRUE(anyNames(LayoutCheck::faults(), "overlaps")) << joined(LayoutCheck::faults());
    World::get().unloadScene();
}
