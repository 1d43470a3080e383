#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "UiTestScene.h"
#include "engine/testing/Harness.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIMesh.h"

using namespace engine;
using nlohmann::json;

namespace {
// `extra` is merged over the defaults, so a key it repeats wins: {"fontSize", 40} replaces the 24.
// `size` is the rectangle the text is laid out in, in design units.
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
    // One entry for each line, holding the largest glyph size on it: the 60 of "cd" outweighs the
    // 24 around it, and the second line keeps 24.
    EXPECT_EQ(t->lineGlyphSizes(), (std::vector<int>{60, 24}));
    Vec2 tagged = t->textSize();
    // No step is needed between setText and textSize: the measure already belongs to the new text.
    t->setText("ab cd ef\nplain line");
    Vec2 plain = t->textSize();
    EXPECT_GT(tagged.x, plain.x);
    EXPECT_GT(tagged.y, plain.y);
    // Without rich text the tag is shown as it is written.
    t->richText = false;
    t->setText("<size=60>cd</size>");
    EXPECT_EQ(t->lineGlyphSizes(), (std::vector<int>{24}));
    // All 18 characters now count towards the width. Were the tag swallowed, only "cd" would be
    // measured, far narrower than the ten characters of "plain line".
    EXPECT_GT(t->textSize().x, plain.x * 0.8f);
}

TEST(Text, SizeTagsScaleWithTheCanvas) {
    // Half of 640 x 1136 in both directions, so the canvas scale is 0.5 and a tag of 50 gives
    // glyphs of 25 pixels.
    Harness h(320, 568);
    auto t = label(h, "<size=50>Title</size>");
    EXPECT_EQ(t->lineGlyphSizes(), (std::vector<int>{25}));
}

TEST(Text, UnknownOrUnclosedTagsStayText) {
    Harness h;
    // Wrapping is off so that the whole string stays on one line and its width covers every
    // character, including those of the tags.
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
    // The Japanese text has no spaces, so it can only wrap between characters. At 24 units each,
    // eight fit in 200 (192), and the 35 characters need more than the three lines asked for.
    for (const Case& c : {Case{"The quick brown fox jumps over the lazy dog and keeps on running far away", 3},
                          Case{"いろはにほへとちりぬるをわかよたれそつねならむうゐのおくやまけふこえて", 3}}) {
        auto t = label(h, c.text, json::object(), {200, 600});
        EXPECT_GE(int(t->lineGlyphSizes().size()), c.minLines) << c.text;
        EXPECT_LE(t->textSize().x, 200.5f) << c.text;
        // The old canvas must be gone before the next pass builds another with the same name, or
        // the path lookup could not tell them apart.
        GameObject::destroy(h.find("Canvas"));
        h.step();
    }
}

TEST(Text, JapaneseLinesBreakByTheUsualRules) {
    Harness h;
    // Ten full-width characters fill the box exactly; the eleventh has to go somewhere.
    auto t = label(h, "あいうえおかきくけこさ", json::object(), {240, 600});
    ASSERT_EQ(t->lineTexts().size(), 2u);
    struct Case {
        const char* text;
        const char* mustNotStart;  // nor be a line's first character
    };
    for (const Case& c : {Case{"あいうえおかきくけこ。", "。"}, Case{"あいうえおかきくけこ」", "」"},
                          Case{"あいうえおかきくけこゃ", "ゃ"}, Case{"あいうえおかきくけこー", "ー"},
                          Case{"あいうえおかきくけこ、あいう", "、"}, Case{"あいうえおかきくけこ…", "…"}}) {
        t->setText(c.text);
        auto lines = t->lineTexts();
        ASSERT_EQ(lines.size(), 2u) << c.text;
        EXPECT_NE(lines[1].rfind(c.mustNotStart, 0), 0u) << c.text << ": " << lines[1];
        EXPECT_LE(t->textSize().x, 240.5f) << "the character before it goes down too, nothing hangs out: " << c.text;
    }
    // A kanji keeps the kana that ends it, and a katakana word stays whole, when a break a few
    // characters back is to be had.
    t->setText("あいうえおかきくけ入れるあいうえおか");
    EXPECT_EQ(t->lineTexts(), (std::vector<std::string>{"あいうえおかきくけ", "入れるあいうえおか"}));
    t->setText("あいうえおかきくカメラあいうえお");
    EXPECT_EQ(t->lineTexts(), (std::vector<std::string>{"あいうえおかきく", "カメラあいうえお"}));
    // An opening bracket goes down with what it opens.
    t->setText("あいうえおかきくけ「こさ」");
    auto lines = t->lineTexts();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].rfind("「", 0), 0u) << lines[0];
}

TEST(Text, AShortTextIsNotLeftWithALoneLastWord) {
    Harness h;
    struct Case {
        const char* text;
        float width;
    };
    for (const Case& c : {Case{"Two pieces are still swapped. Drag one onto the other to swap them back.", 420},
                          Case{"片方をもう片方の上までドラッグしてください。", 400}}) {
        SCOPED_TRACE(c.text);
        auto t = label(h, c.text, json::object(), {c.width, 600});
        auto lines = t->lineTexts();
        ASSERT_GE(lines.size(), 2u);
        // Set without balancing, the last line would hold only "back." or "ください。".
        EXPECT_GT(lines.back().size(), lines.front().size() / 2) << lines.front() << " / " << lines.back();
        EXPECT_LE(t->textSize().x, c.width + 0.5f);
        GameObject::destroy(h.find("Canvas"));
        h.step();
    }
    // Ten full-width characters fill a line: a tail of two is evened out, a tail of half a line is
    // left as it is, and so is a long paragraph.
    auto t = label(h, "あいうえおかきくけこさし", json::object(), {240, 600});
    EXPECT_EQ(t->lineTexts(), (std::vector<std::string>{"あいうえおか", "きくけこさし"}));
    t->setText("あいうえおかきくけこさしすせそ");
    EXPECT_EQ(t->lineTexts(), (std::vector<std::string>{"あいうえおかきくけこ", "さしすせそ"}));
    t->setText("あいうえおかきくけこあいうえおかきくけこあいうえおかきくけこあいうえおかきくけこあいうえおかきくけこさ");
    EXPECT_EQ(t->lineTexts().back(), "さ");
}

TEST(Text, ACutTextEndsInDotsWithinItsLines) {
    Harness h;
    for (const char* text : {"A long description of a picture that goes on and on well past the two lines its card can hold",
                             "夕暮れの湖に山の影が映り、桟橋の先で小舟が静かに揺れています。遠くの村の灯りがひとつずつともりはじめます。"}) {
        SCOPED_TRACE(text);
        auto t = label(h, text, {{"truncate", true}, {"ellipsis", true}}, {260, 80});
        auto lines = t->lineTexts();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[1].substr(lines[1].size() - 3), "...");
        EXPECT_LE(t->textSize().x, 260.5f);
        EXPECT_LE(t->textSize().y, 80.5f);
        // A text that fits keeps its own ending.
        t->setText("Short");
        EXPECT_EQ(t->lineTexts(), (std::vector<std::string>{"Short"}));
        GameObject::destroy(h.find("Canvas"));
        h.step();
    }
}

// A cut that falls after a sentence's full stop shows the dots alone, not a stop and the dots.
TEST(Text, ACutAfterAFullStopEndsInThreeDots) {
    Harness h;
    struct Case {
        const char* text;
        const char* shown;
    };
    for (const Case& c : {Case{"The lake lies still.\nA boat rests on it while the evening comes over the hills.", "The lake lies still..."},
                          Case{"湖は静かです。\n小舟が浮かび、夕暮れが丘の向こうから近づいてきます。", "湖は静かです..."}}) {
        SCOPED_TRACE(c.text);
        auto t = label(h, c.text, {{"truncate", true}, {"ellipsis", true}}, {300, 40});
        EXPECT_EQ(t->lineTexts(), (std::vector<std::string>{c.shown}));
        GameObject::destroy(h.find("Canvas"));
        h.step();
    }
}

TEST(Text, UnchangedTextIsNotRasterisedAgain) {
    Harness h;
    auto t = label(h, "Hello, こんにちは");
    h.screenshot();
    h.step(3);
    h.screenshot();
    // Three frames and a second screenshot with the same text must reuse the first raster.
    EXPECT_EQ(t->rasterCount(), 1);
    // A fade is a vertex alpha: still the same picture.
    Tween::fade(t, 0.2f, 0.1f);
    // Lets frames pass so that the fade has changed the alpha before the next picture is taken.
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
    // The result is dropped on purpose: measuring first means the text has been laid out before
    // the chosen size is read.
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
    // The scanned area is the label's own 400 x 300 box around the screen centre (320, 568). Only
    // pixels close to the text colour count, so the faint edges of the glyphs are left out.
    for (int y = 568 - 150; y < 568 + 150; ++y)
        for (int x = 320 - 200; x < 320 + 200; ++x)
            if (colorNear(shot->getPixel(x, y), {0x22, 0x30, 0x4A, 255}, 30)) ++ink;
    EXPECT_GT(ink, 400);
}

// Long texts at small sizes kept losing their last glyph when a line was drawn as one run
// into a picture sized by its words' measures; now every glyph is a quad of its own.
TEST(Text, EveryGlyphIsDrawnAtEverySize) {
    struct Case {
        int screenWidth, screenHeight, fontSize;
        const char* alignment;
        const char* text;
    };
    const Case cases[] = {
        {640, 1136, 24, "MiddleCenter", "If you like the game, a short review in the store would mean a lot to us."},
        {640, 1136, 12, "UpperRight", "If you like the game, a short review in the store would mean a lot to us."},
        {320, 568, 14, "UpperLeft", "Wavy Tiles: fit the last piece AVAT, then press OK!"},
        {320, 568, 10, "MiddleRight", "絵と音楽の、静かなパズル。 Quillory 1.23k"},
        {180, 320, 18, "MiddleCenter", "Tickets 3/3 · Stamp card · チケット"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Harness h(c.screenWidth, c.screenHeight);
        auto t = label(h, c.text, {{"alignment", c.alignment}, {"fontSize", c.fontSize}}, {488, 200});
        auto shot = h.screenshot();
        float ps = t->canvas()->scaleFactor();
        UIMesh mesh;
        t->populateMesh(mesh, ps);
        size_t visible = 0;
        // Walks the UTF-8 text by lead byte: below 0x80 a character takes one byte, below 0xE0 two
        // (the middle dot), below 0xF0 three (the kana), otherwise four. Spaces are not counted
        // because they get no quad.
        for (size_t i = 0; i < std::strlen(c.text);) {
            unsigned char b = static_cast<unsigned char>(c.text[i]);
            visible += b != ' ';
            i += b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        }
        // An ASSERT, because the loop below steps through the vertices four at a time.
        ASSERT_EQ(mesh.vertices().size(), visible * 4) << "one quad for every glyph";
        // Each glyph's quad shows ink on the screen, the last one too.
        int blank = 0;
        for (size_t q = 0; q < mesh.vertices().size(); q += 4) {
            // Vertices 0 and 2 of a quad are taken as opposite corners. The label sits at the
            // canvas centre, so position x scale + half the screen gives pixels: on a 320 wide
            // screen with scale 0.5, x = -100 lands at 160 - 50 = 110. Floor and ceil keep partly
            // covered pixels in the search.
            Vec3 a = mesh.vertices()[q].position, b = mesh.vertices()[q + 2].position;
            int x0 = int(std::floor(float(c.screenWidth) / 2 + a.x * ps)), x1 = int(std::ceil(float(c.screenWidth) / 2 + b.x * ps));
            int y0 = int(std::floor(float(c.screenHeight) / 2 + a.y * ps)), y1 = int(std::ceil(float(c.screenHeight) / 2 + b.y * ps));
            bool ink = false;
            // Stops at the first pixel that differs clearly from the paper colour; one is enough
            // to show that the glyph was drawn.
            for (int y = y0; y < y1 && !ink; ++y)
                for (int x = x0; x < x1 && !ink; ++x) ink = !colorNear(shot->getPixel(x, y), kPaper, 40);
            blank += !ink;
            if (q + 4 == mesh.vertices().size()) {
                EXPECT_TRUE(ink) << "the last glyph";
            }
        }
        EXPECT_EQ(blank, 0);
        // The laid-out width holds every glyph's advance: nothing reaches past the box.
        EXPECT_LE(t->textSize().x, 488.5f);
        GameObject::destroy(h.find("Canvas"));
        h.step();
    }
}
