/*
 * Sends one temporary PNG through the sprite cache and counts file decodes. The resource root and
 * the cache are shared by the whole process, so the test swaps the root, clears the cache on both
 * sides and puts the root back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UISpriteCache.h"

using namespace engine;

// A bitmap interface picture is decoded once: describing it (for its size) and drawing it at
// any size use the same pixels.
TEST(UISpriteCache, ABitmapIsDecodedOnceWhenFirstDescribed) {
    // The process id keeps test runs in parallel from sharing a folder.
    auto root = std::filesystem::temp_directory_path() / ("quillory-sprites-" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "Sprites");
    auto picture = Texture::create(30, 20, {200, 100, 50, 255});
    // A marker pixel that differs from the fill, to recognise the original pixels later.
    picture->setPixel(3, 4, {1, 2, 3, 255});
    ASSERT_TRUE(picture->savePng(root / "Sprites/photo.png"));
    auto saved = Resources::root();
    Resources::setRoot(root);
    UISpriteCache::clear();
    // The counter runs on across tests, so only the difference counts.
    int before = Texture::filesLoaded();
    Vec2 size;
    Sprite::Border border;
    ASSERT_TRUE(UISpriteCache::describe("Sprites/photo", size, border));
    EXPECT_EQ(size, (Vec2{30, 20}));
    auto a = UISpriteCache::sized("Sprites/photo", 60, 40);
    auto b = UISpriteCache::scaled("Sprites/photo", 2);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(Texture::filesLoaded(), before + 1);
    // Still at (3, 4) although 60 x 40 was asked for: the texture keeps its own 30 x 20 pixels.
    EXPECT_EQ(a->texture()->getPixel(3, 4), (Color32{1, 2, 3, 255}));
    EXPECT_EQ(a->texture(), b->texture());
    Resources::setRoot(saved);
    UISpriteCache::clear();
    std::filesystem::remove_all(root);
}
