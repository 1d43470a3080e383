#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/testing/Harness.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;
using nlohmann::json;

namespace {
Ref<Text> label(Harness& h, const std::string& text, json extra = json::object(), Vec2 size = {400, 300}) {
    json t = {{"type", "Text"}, {"text", text}, {"fontSize", 24}, {"color", "#22304A"}};
    t.update(extra);
    buildUiScene(json::array({uiNode("Label", {{"size", {size.x, size.y}}}, json::array({t}))}));
    h.step();
    return h.find("Canvas/Label")->getComponent<Text>();
}
}  // namespace

TEST(Text, SizeTagChangesOnlyTheTextItWraps) {
    Harness h;
    auto t = label(h, "ab <size=60>cd</size> ef\nplain line");
    EXPECT_EQ(t->lineGlyphSizes(), (std::vector<int>{60, 24}));
    Vec2 tagged = t->textSize();
    t->setText("ab cd ef\nplain line");
    Vec2 plain = t->textSize();
    EXPECT_GT(tagged.x, plain.x);
    EXPECT_GT(tagged.y, plain.y);
    // Without rich text the tag is shown as it is written.
    t->richText = false;
    t->setText("<size=60>cd</size>");
    EXPECT_EQ(t->lineGlyphSizes(), (std::vector<int>{24}));
    EXPECT_GT(t->textSize().x, plain.x * 0.8f);
}

TEST(Text, SizeTagsScaleWithTheCanvas) {
    Harness h(320, 568);
    auto t = label(h, "<size=50>Title</size>");
    EXPECT_EQ(t->lineGlyphSizes(), (std::vector<int>{25}));
}

TEST(Text, UnknownOrUnclosedTagsStayText) {
    Harness h;
    auto t = label(h, "a <wave>b</wave> <size=x>c</size>", {{"wrap", false}});
    auto plain = label(h, "a <wave>b</wave> <size=x>c</size>", {{"wrap", false}, {"richText", false}});
    EXPECT_NEAR(t->textSize().x, plain->textSize().x, 0.5);
}

TEST(Text, WrapsEnglishAtSpacesAndJapaneseAnywhere) {
    Harness h;
    struct Case {
        const char* text;
        int minLines;
    };
    for (const Case& c : {Case{"The quick brown fox jumps over the lazy dog and keeps on running far away", 3},
                          Case{"いろはにほへとちりぬるをわかよたれそつねならむうゐのおくやまけふこえて", 3}}) {
        auto t = label(h, c.text, json::object(), {200, 600});
        EXPECT_GE(int(t->lineGlyphSizes().size()), c.minLines) << c.text;
        EXPECT_LE(t->textSize().x, 200.5f) << c.text;
        GameObject::destroy(h.find("Canvas"));
        h.step();
    }
}

TEST(Text, JapaneseClosingPunctuationNeverStartsALine) {
    Harness h;
    // Ten full-width characters fill the box exactly; the eleventh has to go somewhere.
    auto t = label(h, "あいうえおかきくけこさ", json::object(), {240, 600});
    EXPECT_EQ(t->lineGlyphSizes().size(), 2u);
    t->setText("あいうえおかきくけこ。");
    EXPECT_EQ(t->lineGlyphSizes().size(), 1u) << "the full stop stays with its sentence";
}

TEST(Text, UnchangedTextIsNotRasterisedAgain) {
    Harness h;
    auto t = label(h, "Hello, こんにちは");
    h.screenshot();
    h.step(3);
    h.screenshot();
    EXPECT_EQ(t->rasterCount(), 1);
    // A fade is a vertex alpha: still the same picture.
    Tween::fade(t, 0.2f, 0.1f);
    h.stepSeconds(0.2);
    h.screenshot();
    EXPECT_EQ(t->rasterCount(), 1);
    t->setText("Goodbye");
    h.screenshot();
    EXPECT_EQ(t->rasterCount(), 2);
}

TEST(Text, BestFitShrinksLongTextsIntoTheirBox) {
    Harness h;
    auto t = label(h, "A rather long sentence that does not fit in a small box at all", {{"bestFit", true}, {"fontSize", 40}, {"minSize", 12}},
                   {200, 60});
    t->textSize();
    EXPECT_LT(t->shownFontSize(), 40);
    EXPECT_GE(t->shownFontSize(), 12);
}

TEST(Text, DrawsInkOnPaperBothScripts) {
    Harness h;
    label(h, "Quillory\nクイロリー", {{"fontSize", 40}, {"alignment", "MiddleCenter"}});
    auto shot = h.screenshot();
    h.saveScreenshot("ui_text_latin_japanese");
    int ink = 0;
    for (int y = 568 - 150; y < 568 + 150; ++y)
        for (int x = 320 - 200; x < 320 + 200; ++x)
            if (colorNear(shot->getPixel(x, y), {0x22, 0x30, 0x4A, 255}, 30)) ++ink;
    EXPECT_GT(ink, 400);
}

TEST(Text, ALongWrappedLineKeepsItsLastGlyphInsideThePicture) {
    Harness h;
    // Many short words: whole-pixel word and space widths add up to less than one long run.
    for (const char* align : {"MiddleCenter", "UpperLeft", "UpperRight"}) {
        SCOPED_TRACE(align);
        auto t = label(h, "If you like the game, a short review in the store would mean a lot to us.",
                       {{"alignment", align}}, {488, 120});
        h.screenshot();
        const Texture* picture = t->mainTexture();
        ASSERT_TRUE(picture);
        int inkRight = -1;
        for (int y = 0; y < picture->height(); ++y)
            for (int x = 0; x < picture->width(); ++x)
                if (picture->getPixel(x, y).a > 0) inkRight = std::max(inkRight, x);
        EXPECT_LT(inkRight, picture->width() - 2) << "the margin on the right stays clear";
        GameObject::destroy(h.find("Canvas"));
        h.step();
    }
}
