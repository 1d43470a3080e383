#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "PuzzleFixture.h"
#include "puzzle/ArtLogic.h"

using namespace Quillory;

TEST_F(PuzzleFixture, ArtSpritesComeFromEitherPictureFolder) {
    auto landscape = ArtLogic::getArtSprite(1);
    ASSERT_TRUE(landscape);
    EXPECT_EQ(landscape->texture()->width(), 600);
    auto portrait = ArtLogic::getArtSprite(3);
    ASSERT_TRUE(portrait);
    EXPECT_EQ(portrait->texture()->width(), 400);
    EXPECT_EQ(ArtLogic::getArtSprite(3), portrait);  // the sprite cache answers the second time
    EXPECT_FALSE(h.logged("Texture not found"));  // the landscape folder is not asked for a portrait
}

TEST_F(PuzzleFixture, ArtsWithoutAPictureGiveNothing) {
    EXPECT_FALSE(ArtLogic::getArtSprite(4));    // in neither folder
    EXPECT_FALSE(ArtLogic::getArtSprite(999));  // not in the master
}

TEST_F(PuzzleFixture, APictureNameOutsideItsFolderIsRefused) {
    // "../Pictures/land_600" would reach a real picture from the portrait folder.
    EXPECT_FALSE(ArtLogic::getArtSprite(5));
    EXPECT_TRUE(h.logged("\"../Pictures/land_600\" refused"));
}
