/*
 * Tests the pool that lends out scene objects for a sketch's shapes and texts. Objects are taken
 * one by one during a frame; reset() switches them off and queues them, and the next frame takes
 * them back in the same order, so a repeated frame finds its objects already set up. New ones are
 * made only when the queue is empty. The pool lives in the scene and goes with it.
 */
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "sketch/CanvasObject.h"
#include "sketch/Pooler.h"
#include "sketch/SpriteObject.h"
#include "tests/sketch/SketchFixture.h"

using namespace engine;
using Brakken::Pooler;

TEST(Pooler, HandsOutNewObjectsThenReusesThemInDrawingOrder) {
    Harness h;
    auto pool = Pooler::getInstance();
    ASSERT_TRUE(pool);
    EXPECT_EQ(pool->gameObject().name(), "POOLER_INSTANCE");
    auto a = pool->getSpriteObject();
    auto b = pool->getSpriteObject();
    auto t = pool->getCanvasObject();
    EXPECT_EQ(a->name(), "SpriteObject");
    EXPECT_EQ(t->name(), "CanvasObject");
    EXPECT_EQ(pool->madeCount(), 3u);

    pool->reset();
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    EXPECT_FALSE(t->activeSelf());
    // Two, not three: sprite objects and canvas objects wait in separate queues.
    EXPECT_EQ(pool->pooledSpriteCount(), 2u);
    EXPECT_TRUE(pool->spriteObjects().empty());

    EXPECT_EQ(pool->getSpriteObject(), a);
    EXPECT_EQ(pool->getSpriteObject(), b);
    EXPECT_EQ(pool->getCanvasObject(), t);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(pool->madeCount(), 3u);
}

TEST(Pooler, AShortFrameLeavesTheRestIdleAndALongerOneTakesThemBackBeforeMakingMore) {
    Harness h;
    auto pool = Pooler::getInstance();
    std::vector<Ref<GameObject>> first;
    for (int i = 0; i < 4; ++i) first.push_back(pool->getSpriteObject());
    pool->reset();
    // Traced: the queue is 0 1 2 3, the short frame takes 0, and the second reset puts it behind 1
    // 2 3. Six requests then get 1, 2, 3, 0 and two new objects, six made in all.
    auto x = pool->getSpriteObject();
    EXPECT_EQ(x, first[0]);
    for (int i = 1; i < 4; ++i) EXPECT_FALSE(first[size_t(i)]->activeSelf());
    pool->reset();
    // Idle objects queue behind the ones just handed back, in their drawing order.
    std::vector<Ref<GameObject>> next;
    for (int i = 0; i < 6; ++i) next.push_back(pool->getSpriteObject());
    EXPECT_EQ(next[0], first[1]);
    EXPECT_EQ(next[1], first[2]);
    EXPECT_EQ(next[2], first[3]);
    EXPECT_EQ(next[3], first[0]);
    EXPECT_EQ(pool->madeCount(), 6u);
    for (auto& o : next) EXPECT_TRUE(o->activeSelf());
}

TEST(Pooler, SpriteObjectsCarryASpritePartAndALinePart) {
    Harness h;
    auto o = Pooler::getInstance()->getSpriteObject();
    auto parts = o->getComponent<Brakken::SpriteObject>();
    ASSERT_TRUE(parts);
    EXPECT_NE(parts->spritePart(), nullptr);
    EXPECT_NE(parts->linePart(), nullptr);
}

TEST(Pooler, DiesWithItsScene) {
    Harness h;
    auto pool = Pooler::getInstance();
    auto o = pool->getSpriteObject();
    h.loadScene("SumsScene");
    // The scene load destroyed both objects, so the Refs held here test false.
    EXPECT_FALSE(pool);
    EXPECT_FALSE(o);
}

TEST(Pooler, ARepeatedFrameMakesNoObjectAndSetsNoSpriteAgain) {
    Harness h;
    Brakken::PImage rabbit;
    makeSketchScene(
        [&](TestSketch& s) {
            s.size(640, 1136);
            rabbit = s.loadImage("Rabbit0");
        },
        [&](TestSketch& s) {
            s.background(30);
            for (int i = 0; i < 20; ++i) {
                s.fill(float(i * 10), 100, 200);
                s.rect(float(i * 30), float(s.frameCount % 50), 20, 20);
                s.ellipse(float(i * 30), 400, 20, 20);
                s.line(0, 0, float(i), 100);
                s.text(i, float(i * 30), 600);
            }
            s.image(rabbit, 300, 800, 100, 100);
        });
    h.step(2);
    auto pool = Pooler::getInstance();
    size_t made = pool->madeCount();
    auto spriteSets = [&] {
        int n = 0;
        for (auto& o : pool->spriteObjects()) n += o->getComponent<Brakken::SpriteObject>()->spriteChanges();
        return n;
    };
    int sets = spriteSets();
    // Twenty rounds of rectangle, ellipse and line make 60 sprite objects, the image one more, and
    // the twenty texts are canvas objects.
    EXPECT_EQ(made, 61u + 20u);
    h.step(3);
    EXPECT_EQ(pool->madeCount(), made);
    // The rectangles move with frameCount, but each object comes back to the same kind of shape,
    // so its sprite is not set again.
    EXPECT_EQ(spriteSets(), sets);
    EXPECT_EQ(pool->pooledSpriteCount(), 0u);
    // The same texts in the same order are not rasterised again.
    auto rasters = [&] {
        int n = 0;
        for (auto& o : pool->canvasObjects()) n += o->getComponent<Brakken::CanvasObject>()->text()->rasterCount();
        return n;
    };
    h.screenshot();
    // Counted after one screenshot, so rasterising caused by the first rendering is already in and
    // the second one must add nothing.
    int drawn = rasters();
    EXPECT_GE(drawn, 20);
    h.step();
    h.screenshot();
    EXPECT_EQ(rasters(), drawn);
}
