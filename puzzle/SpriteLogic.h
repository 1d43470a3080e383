#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Sprite;
class Texture;
}  // namespace engine

namespace Quillory {

// Cutting pictures into pieces and the pixel work of thumbnails and the scrambled "mosaic"
// preview of unsolved arts. Texture coordinates count from the bottom-left pixel; grid rows
// count from the top of the picture. A null texture or sprite gives a null result.
class SpriteLogic {
public:
    using TexturePtr = std::shared_ptr<engine::Texture>;
    using SpritePtr = std::shared_ptr<engine::Sprite>;

    static constexpr size_t MOSAIC_CACHE_SIZE = 20;
    static constexpr const char* MOSAIC_OVERLAY = "Sprites/Parts/puzzle_selTex_x1";

    // w x h pieces, row by row from the top-left; leftover pixels on the right and at the
    // bottom are dropped. Pieces are sprites over the picture's own texture, not copies.
    static std::vector<SpritePtr> cut(const SpritePtr& picture, int w, int h);
    // One piece; y counts from the top of the picture. Pivot centred, the picture's scale.
    static SpritePtr cut(const SpritePtr& picture, int x, int y, int width, int height);
    static SpritePtr textureToSprite(const TexturePtr& texture, float pixelsPerUnit = 100.f);

    // A copy cut to the centred square of the shorter side; null for no texture.
    static TexturePtr createSquareTexture(const TexturePtr& texture);
    static TexturePtr createReadabeTexture2D(const TexturePtr& texture);
    // The centred size x size square (size clamped to the shorter side), keeping the name.
    static TexturePtr CropToSquare(const TexturePtr& texture, int size);

    // The mosaic kept under `key` (the lobby uses art id + "_NORMAL"), built on a miss. At
    // most 20 are kept; a 21st evicts the oldest.
    static TexturePtr findCacheOrCreateMosaicTexture(const std::string& key, const TexturePtr& texture);
    // 6 x 4 blocks (4 x 6 up to 400 pixels wide, 4 x 4 for a square), each blended with the
    // block overlay, shuffled by today's date and pasted back.
    static TexturePtr createMosaicTexture(const TexturePtr& texture);
    static TexturePtr createMosaicTexture(const TexturePtr& texture, int dayOfMonth);
    // Blocks of bw x bh, rows from the bottom, left to right within a row.
    static std::vector<TexturePtr> SplitTexture(const TexturePtr& texture, int bw, int bh);
    // base * (1 - a) + overlay * a on all four channels, a = the overlay pixel's alpha, at
    // the same coordinates; where the overlay does not reach, the base stays.
    static TexturePtr mergeTexture(const TexturePtr& base, const TexturePtr& overlay);
    // Seeded with the local day of the month, so a picture scrambles the same way all day.
    static std::vector<TexturePtr> ShuffleTextures(const std::vector<TexturePtr>& textures);
    static std::vector<TexturePtr> ShuffleTextures(const std::vector<TexturePtr>& textures, int dayOfMonth);

    static const std::vector<std::pair<std::string, TexturePtr>>& mosaicCacheList();
    static int todayOfMonth();
};

}  // namespace Quillory
