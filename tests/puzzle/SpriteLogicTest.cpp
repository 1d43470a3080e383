/*
 * Checks how SpriteLogic cuts sprites into pieces and how it copies, crops, splits, blends and
 * shuffles textures, up to the mosaic that joins those steps. Pixel rows count from the bottom,
 * but cut lists its pieces from the top left, while SplitTexture lists blocks from the bottom
 * left. The early tests fix each step alone; the mosaic tests then use some of those same steps to
 * work out what the finished mosaic must show.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "foundation/RandomCreator.h"
#include "foundation/SpriteFinder.h"
#include "PuzzleFixture.h"
#include "puzzle/SpriteLogic.h"

using namespace Quillory;
using engine::Color32;
using engine::Rect;

namespace {

// The sizes are compared first because std::equal reads as many pixels from b as a has, so a
// smaller b would be read past its end.
bool samePixels(const engine::Texture& a, const engine::Texture& b) {
    if (a.width() != b.width() || a.height() != b.height()) return false;
    return std::equal(a.data(), a.data() + size_t(a.width()) * size_t(a.height()), b.data());
}

// What one blend channel must come to: base * (1 - a) + overlay * a.
int expectedBlend(int base, int over, int a) { return int(base * (1.f - a / 255.f) + over * (a / 255.f) + 0.5f); }

// A texture whose block (column j, row i from the bottom) is one flat colour.
std::shared_ptr<engine::Texture> flatBlocks(int w, int h, int bw, int bh) {
    auto t = engine::Texture::create(w, h);
    // Integer division gives every pixel of a block the same column and row, so red names the
    // column and green the row. With blocks of 100 by 100, pixel (250, 130) lies in column 2, row
    // 1 and gets red 80 and green 70.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->setPixel(x, y, {uint8_t(40 + 20 * (x / bw)), uint8_t(40 + 30 * (y / bh)), 90, 255});
    return t;
}

}  // namespace

// The list runs along the top row first. With y counted from the bottom, piece 0 starts at 400 -
// 100 = 300, piece 6 opens the next row at 200 and piece 23 is the bottom right corner.
TEST(SpriteLogicCut, ALandscapeCutSixByFourGivesTwentyFourPiecesFromTheTopLeft) {
    auto picture = SpriteLogic::textureToSprite(PuzzleFixture::picture(600, 400));
    auto pieces = SpriteLogic::cut(picture, 6, 4);
    ASSERT_EQ(pieces.size(), 24u);
    for (const auto& piece : pieces) {
        EXPECT_EQ(piece->rect().width, 100.f);
        EXPECT_EQ(piece->rect().height, 100.f);
        EXPECT_EQ(piece->texture(), picture->texture());  // no pixel copy
        EXPECT_EQ(piece->pixelsPerUnit(), picture->pixelsPerUnit());
        EXPECT_EQ(piece->pivot().x, 0.5f);
        EXPECT_EQ(piece->pivot().y, 0.5f);
    }
    EXPECT_EQ(pieces[0]->rect(), (Rect{0, 300, 100, 100}));
    EXPECT_EQ(pieces[5]->rect(), (Rect{500, 300, 100, 100}));
    EXPECT_EQ(pieces[6]->rect(), (Rect{0, 200, 100, 100}));
    EXPECT_EQ(pieces[23]->rect(), (Rect{500, 0, 100, 100}));
}

// Piece sizes are rounded down: 605 / 6 and 403 / 4 both give 100. The grid hangs from the top
// left, so the first row starts at 403 - 100 = 303 and the last at 3. The three pixel rows below
// it and the five columns on the right belong to no piece.
TEST(SpriteLogicCut, RemaindersOnTheRightAndAtTheBottomAreDropped) {
    auto picture = SpriteLogic::textureToSprite(PuzzleFixture::picture(605, 403));
    auto pieces = SpriteLogic::cut(picture, 6, 4);
    ASSERT_EQ(pieces.size(), 24u);
    EXPECT_EQ(pieces[0]->rect(), (Rect{0, 303, 100, 100}));
    EXPECT_EQ(pieces[23]->rect(), (Rect{500, 3, 100, 100}));
    // Here 402 / 4 = 100 leaves two columns over. Piece 3 closes the first row of four, at x 300
    // and y 600 - 100 = 500.
    auto portrait = SpriteLogic::cut(SpriteLogic::textureToSprite(PuzzleFixture::picture(402, 600)), 4, 6);
    ASSERT_EQ(portrait.size(), 24u);
    EXPECT_EQ(portrait[3]->rect(), (Rect{300, 500, 100, 100}));
}

TEST(SpriteLogicCut, TheRectangleFormCountsYFromTheTopAndKeepsTheScale) {
    auto picture = SpriteLogic::textureToSprite(PuzzleFixture::picture(600, 400), 50.f);
    auto piece = SpriteLogic::cut(picture, 10, 20, 30, 40);
    // The 20 is measured down from the top, so the lower edge of the rectangle is 400 - 20 - 40 =
    // 340.
    EXPECT_EQ(piece->rect(), (Rect{10, 340, 30, 40}));
    EXPECT_EQ(piece->pixelsPerUnit(), 50.f);
    // A null sprite or a zero column count gives an empty list; the zero must be caught before the
    // width is divided by it.
    EXPECT_TRUE(SpriteLogic::cut(nullptr, 6, 4).empty());
    EXPECT_TRUE(SpriteLogic::cut(picture, 0, 4).empty());
}

// Without a scale argument the sprite gets 100 pixels per unit, and a null texture gives an empty
// result.
TEST(SpriteLogicCut, TextureToSpriteCoversTheWholeTexture) {
    auto texture = PuzzleFixture::picture(30, 20);
    auto sprite = SpriteLogic::textureToSprite(texture);
    EXPECT_EQ(sprite->rect(), (Rect{0, 0, 30, 20}));
    EXPECT_EQ(sprite->pixelsPerUnit(), 100.f);
    EXPECT_EQ(sprite->pivot().x, 0.5f);
    EXPECT_FALSE(SpriteLogic::textureToSprite(nullptr));
}

TEST(SpriteLogicPixels, ReadableCopiesAreNewTexturesWithTheSamePixels) {
    auto texture = PuzzleFixture::picture(7, 5);
    auto copy = SpriteLogic::createReadabeTexture2D(texture);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, texture);
    EXPECT_TRUE(samePixels(*copy, *texture));
    // Writing to the copy must not reach the source, which shows that the two hold separate
    // pixels.
    copy->setPixel(0, 0, {1, 2, 3, 4});
    EXPECT_FALSE(samePixels(*copy, *texture));
}

TEST(SpriteLogicPixels, SquareCropsTakeTheCentre) {
    auto texture = PuzzleFixture::picture(10, 6);
    auto crop = SpriteLogic::CropToSquare(texture, 4);
    ASSERT_EQ(crop->width(), 4);
    ASSERT_EQ(crop->height(), 4);
    // The crop starts at half the spare size on each axis: (10 - 4) / 2 = 3 across and (6 - 4) / 2
    // = 1 up.
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) EXPECT_EQ(crop->getPixel(i, j), texture->getPixel(3 + i, 1 + j)) << i << "," << j;

    // The shorter side sets the square. Of 600 rows 200 are spare and shared evenly, so row 0 of
    // the crop is source row 100. The picture is built a second time for the comparison, which
    // works only while equal sizes give equal pixels.
    auto square = SpriteLogic::createSquareTexture(PuzzleFixture::picture(400, 600));
    ASSERT_EQ(square->width(), 400);
    ASSERT_EQ(square->height(), 400);
    EXPECT_EQ(square->getPixel(0, 0), PuzzleFixture::picture(400, 600)->getPixel(0, 100));
}

TEST(SpriteLogicPixels, SplitGivesBlocksRowByRowFromTheBottom) {
    auto texture = PuzzleFixture::picture(7, 5);  // 3 x 2 blocks of 2 x 2, the rest left over
    auto blocks = SpriteLogic::SplitTexture(texture, 2, 2);
    ASSERT_EQ(blocks.size(), 6u);
    // Block i * 3 + j lies in row i from the bottom and column j. Block 4, for instance, is row 1,
    // column 1 and begins at source pixel (2, 2). Column 6 and row 4 of the texture fall in no
    // block.
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j) {
            const auto& block = blocks[size_t(i * 3 + j)];
            ASSERT_EQ(block->width(), 2);
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 2; ++x) EXPECT_EQ(block->getPixel(x, y), texture->getPixel(j * 2 + x, i * 2 + y));
        }
}

TEST(SpriteLogicPixels, MergeBlendsEveryChannelByTheOverlayAlpha) {
    struct Case {
        Color32 base, over;
    };
    // The overlay alphas cover partial blends and both ends: 0 must leave the base and 255 must
    // replace it. The last case also has a translucent base; its red goes from 90 to 90 * (1 -
    // 64/255) + 255 * 64/255, about 131.
    const Case cases[] = {
        {{200, 100, 50, 255}, {0, 255, 100, 128}}, {{10, 20, 30, 255}, {250, 240, 230, 0}},
        {{10, 20, 30, 255}, {250, 240, 230, 255}}, {{90, 180, 45, 100}, {255, 255, 255, 64}},
    };
    for (const auto& c : cases) {
        auto base = engine::Texture::create(3, 2, c.base);
        auto over = engine::Texture::create(3, 2, c.over);
        auto merged = SpriteLogic::mergeTexture(base, over);
        ASSERT_EQ(merged->width(), 3);
        Color32 out = merged->getPixel(2, 1);
        // One step of difference is allowed, so the blend may round its fractions differently from
        // expectedBlend.
        EXPECT_NEAR(out.r, expectedBlend(c.base.r, c.over.r, c.over.a), 1);
        EXPECT_NEAR(out.g, expectedBlend(c.base.g, c.over.g, c.over.a), 1);
        EXPECT_NEAR(out.b, expectedBlend(c.base.b, c.over.b, c.over.a), 1);
        EXPECT_NEAR(out.a, expectedBlend(c.base.a, c.over.a, c.over.a), 1);  // a^2 + base a (1 - a)
        EXPECT_EQ(base->getPixel(0, 0), c.base);  // the base itself is untouched
    }
}

TEST(SpriteLogicPixels, MergeLeavesTheBaseWhereASmallerOverlayDoesNotReach) {
    // The overlay is laid from the bottom left corner and is not stretched: pixel (1, 1) lies
    // within its 2 by 2 area, while (2, 0) and (0, 3) lie outside.
    auto base = engine::Texture::create(4, 4, {10, 20, 30, 255});
    auto over = engine::Texture::create(2, 2, {255, 255, 255, 255});
    auto merged = SpriteLogic::mergeTexture(base, over);
    EXPECT_EQ(merged->getPixel(1, 1), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(merged->getPixel(2, 0), (Color32{10, 20, 30, 255}));
    EXPECT_EQ(merged->getPixel(0, 3), (Color32{10, 20, 30, 255}));
}

// The vectors hold pointers, so equality means the same texture objects in the same order,
// although all 24 are built alike.
TEST(SpriteLogicShuffle, ShuffleSwapsEachPlaceWithOneDrawnFromTheRestSeededByTheDay) {
    std::vector<SpriteLogic::TexturePtr> textures;
    for (int i = 0; i < 24; ++i) textures.push_back(engine::Texture::create(1, 1));
    for (int day : {1, 17, 31}) {
        auto shuffled = SpriteLogic::ShuffleTextures(textures, day);
        auto expected = textures;
        auto random = Plover::RandomCreator::getInstance("test expectation");
        random->setSeed(day);
        // Place k is swapped with a place drawn from k onward, in rising k. Each draw moves the
        // generator on, so another order of draws or another range would give a different result
        // for the same day.
        for (int k = 0; k < 24; ++k) std::swap(expected[size_t(k)], expected[size_t(random->get(k, 24))]);
        Plover::RandomCreator::reset();
        EXPECT_EQ(shuffled, expected) << day;
        EXPECT_EQ(SpriteLogic::ShuffleTextures(textures, day), shuffled);
    }
    EXPECT_NE(SpriteLogic::ShuffleTextures(textures, 3), SpriteLogic::ShuffleTextures(textures, 4));
    EXPECT_TRUE(SpriteLogic::ShuffleTextures({}, 5).empty());
}

// The blocks have distinct flat colours, so the colour found at a place in the mosaic tells which
// block was put there.
TEST_F(PuzzleFixture, MosaicBlocksAreBlendedShuffledAndPastedBack) {
    auto texture = flatBlocks(600, 400, 100, 100);
    const int day = 9;
    auto mosaic = SpriteLogic::createMosaicTexture(texture, day);
    ASSERT_EQ(mosaic->width(), 600);
    ASSERT_EQ(mosaic->height(), 400);

    auto blocks = SpriteLogic::SplitTexture(texture, 100, 100);
    // Shuffling the plain blocks finds the same order as shuffling the blended ones, because the
    // draws depend on the day and the number of blocks, not on the pixels.
    auto order = SpriteLogic::ShuffleTextures(blocks, day);
    for (size_t k = 0; k < order.size(); ++k) {
        const int x0 = int(k % 6) * 100, y0 = int(k / 6) * 100;
        const Color32 source = order[k]->getPixel(50, 50);
        const Color32 inside = mosaic->getPixel(x0 + 50, y0 + 50);
        // Inside a block the overlay acts as black with alpha 64, which darkens a red of 140 to
        // about 105.
        EXPECT_NEAR(inside.r, expectedBlend(source.r, 0, 64), 1) << k;
        EXPECT_NEAR(inside.g, expectedBlend(source.g, 0, 64), 1) << k;
        EXPECT_EQ(mosaic->getPixel(x0, y0), (Color32{255, 255, 255, 255})) << k;  // the outline
        EXPECT_EQ(mosaic->getPixel(x0 + 99, y0 + 99), (Color32{255, 255, 255, 255})) << k;
    }
    EXPECT_TRUE(samePixels(*SpriteLogic::createMosaicTexture(texture, day), *mosaic));
    EXPECT_FALSE(samePixels(*SpriteLogic::createMosaicTexture(texture, day + 1), *mosaic));
}

// Rebuilds the mosaic from the single steps and asks for identical pixels. In the 605 by 403
// picture the five right columns and three top rows are not pasted over, so there the mosaic must
// hold what a new texture starts with.
TEST_F(PuzzleFixture, MosaicIsSplitMergeShuffleAndPasteComposed) {
    auto overlay = SpriteFinder::getSprite(SpriteLogic::MOSAIC_OVERLAY);
    ASSERT_TRUE(overlay);
    for (auto [w, h, bw, bh] : {std::tuple{600, 400, 100, 100}, std::tuple{400, 600, 100, 100}, std::tuple{605, 403, 100, 100}}) {
        auto texture = PuzzleFixture::picture(w, h);
        auto blocks = SpriteLogic::SplitTexture(texture, bw, bh);
        for (auto& block : blocks) block = SpriteLogic::mergeTexture(block, overlay->texture());
        blocks = SpriteLogic::ShuffleTextures(blocks, 23);
        auto expected = engine::Texture::create(w, h);
        // Pasting follows the row order of SplitTexture, bottom row first: with six columns, block
        // 8 goes to x 200, y 100.
        for (size_t k = 0; k < blocks.size(); ++k)
            expected->setPixels(int(k % size_t(w / bw)) * bw, int(k / size_t(w / bw)) * bh, bw, bh,
                                blocks[k]->getPixels(0, 0, bw, bh));
        EXPECT_TRUE(samePixels(*SpriteLogic::createMosaicTexture(texture, 23), *expected)) << w << "x" << h;
    }
}

TEST_F(PuzzleFixture, MosaicBlockGridFollowsTheShapeOfThePicture) {
    struct Case {
        int w, h, columns, rows;
    };
    // At height 600 one pixel of width decides: 401 gives 6 by 4 with blocks of 66 by 150, and 400
    // gives 4 by 6 with blocks of 100 by 100. Both square sizes get 4 by 4.
    for (const Case& c : {Case{600, 400, 6, 4}, Case{401, 600, 6, 4}, Case{400, 600, 4, 6}, Case{399, 600, 4, 6}, Case{400, 400, 4, 4}, Case{200, 200, 4, 4}}) {
        const int bw = c.w / c.columns, bh = c.h / c.rows;
        auto texture = flatBlocks(c.w, c.h, bw, bh);
        auto mosaic = SpriteLogic::createMosaicTexture(texture, 2);
        // Multisets compare the colours without regard to place, since the shuffle moves the
        // blocks, yet still count repeats. Samples come from block centres, away from the white
        // outline.
        std::multiset<std::pair<int, int>> want, got;
        for (int i = 0; i < c.rows; ++i)
            for (int j = 0; j < c.columns; ++j) {
                Color32 s = texture->getPixel(j * bw + bw / 2, i * bh + bh / 2);
                want.insert({expectedBlend(s.r, 0, 64), expectedBlend(s.g, 0, 64)});
                Color32 m = mosaic->getPixel(j * bw + bw / 2, i * bh + bh / 2);
                got.insert({m.r, m.g});
            }
        EXPECT_EQ(got, want) << c.w << "x" << c.h;
    }
}

TEST_F(PuzzleFixture, MosaicCacheKeepsTwentyAndRebuildsAnEvictedKeyAlike) {
    auto texture = PuzzleFixture::picture(600, 400);
    const std::string prefix = "cache-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-";
    auto first = SpriteLogic::findCacheOrCreateMosaicTexture(prefix + "0", texture);
    EXPECT_EQ(SpriteLogic::findCacheOrCreateMosaicTexture(prefix + "0", texture), first);
    for (int i = 1; i <= 20; ++i) SpriteLogic::findCacheOrCreateMosaicTexture(prefix + std::to_string(i), texture);

    // The list is held by reference, so the later checks see the entries as they stand after the
    // rebuild. A copy would keep showing the state of this moment.
    const auto& cache = SpriteLogic::mosaicCacheList();
    EXPECT_EQ(cache.size(), SpriteLogic::MOSAIC_CACHE_SIZE);
    auto has = [&](const std::string& key) {
        return std::any_of(cache.begin(), cache.end(), [&](const auto& e) { return e.first == key; });
    };
    EXPECT_FALSE(has(prefix + "0"));  // the oldest went when the 21st came
    EXPECT_TRUE(has(prefix + "1"));
    EXPECT_TRUE(has(prefix + "20"));

    // Asking for key 0 again builds a new texture, and its arrival pushes out key 1, by now the
    // oldest. Holding first keeps the old texture alive, so the new one cannot land on the same
    // address and look like a cache hit.
    auto rebuilt = SpriteLogic::findCacheOrCreateMosaicTexture(prefix + "0", texture);
    EXPECT_NE(rebuilt, first);
    EXPECT_TRUE(samePixels(*rebuilt, *first));
    EXPECT_FALSE(has(prefix + "1"));
    EXPECT_EQ(cache.size(), SpriteLogic::MOSAIC_CACHE_SIZE);
}
