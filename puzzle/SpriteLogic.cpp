#include "puzzle/SpriteLogic.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "foundation/RandomCreator.h"
#include "foundation/SpriteFinder.h"
#include "puzzle/GameBoardLogic.h"

namespace Quillory {

namespace {

using engine::Color32;
using engine::Texture;

std::vector<std::pair<std::string, SpriteLogic::TexturePtr>>& mosaicCache() {
    static std::vector<std::pair<std::string, SpriteLogic::TexturePtr>> cache;
    return cache;
}

// Texture memory runs top-down; these helpers take bottom-left coordinates as the rules do.
const Color32* rowAt(const Texture& t, int x, int y) { return t.data() + size_t(t.height() - 1 - y) * size_t(t.width()) + size_t(x); }
Color32* rowAt(Texture& t, int x, int y) { return t.data() + size_t(t.height() - 1 - y) * size_t(t.width()) + size_t(x); }

// Copies a w x h block whose bottom-left corner is (sx, sy) in `from` to (dx, dy) in `to`.
void copyBlock(const Texture& from, int sx, int sy, Texture& to, int dx, int dy, int w, int h) {
    for (int j = 0; j < h; ++j) std::memcpy(rowAt(to, dx, dy + j), rowAt(from, sx, sy + j), size_t(w) * sizeof(Color32));
}

// out = base * (1 - a) + over * a on all four channels, a = the overlay pixel's alpha, each
// rounded to the nearest step. Two channels at a time in one 32-bit word (16-bit lanes).
void blendRow(const Color32* base, const Color32* over, Color32* out, int count) {
    for (int i = 0; i < count; ++i) {
        const uint32_t b = std::bit_cast<uint32_t>(base[i]);
        const uint32_t o = std::bit_cast<uint32_t>(over[i]);
        const uint32_t a = o >> 24, keep = 255u - a;
        uint32_t even = (b & 0x00FF00FFu) * keep + (o & 0x00FF00FFu) * a + 0x00800080u;
        uint32_t odd = ((b >> 8) & 0x00FF00FFu) * keep + ((o >> 8) & 0x00FF00FFu) * a + 0x00800080u;
        even = ((even + ((even >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
        odd = (odd + ((odd >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
        out[i] = std::bit_cast<Color32>(even | odd);
    }
}

// Blends a w x h block at (sx, sy) of `from` with the overlay sampled at the block's own
// coordinates into (dx, dy) of `to`; where the overlay does not reach, the block is copied.
void blendBlock(const Texture& from, int sx, int sy, const Texture* overlay, Texture& to, int dx, int dy, int w, int h) {
    const int ow = overlay ? std::min(w, overlay->width()) : 0;
    const int oh = overlay ? std::min(h, overlay->height()) : 0;
    for (int y = 0; y < h; ++y) {
        const Color32* in = rowAt(from, sx, sy + y);
        Color32* out = rowAt(to, dx, dy + y);
        int done = 0;
        if (y < oh) {
            blendRow(in, rowAt(*overlay, 0, y), out, ow);
            done = ow;
        }
        if (done < w) std::memcpy(out + done, in + done, size_t(w - done) * sizeof(Color32));
    }
}

// The order ShuffleTextures puts n elements in: entry k is the index of the element that
// ends at place k. Seeded afresh on every call, so a day always gives the same order.
std::vector<size_t> shuffledOrder(size_t n, int dayOfMonth) {
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i) order[i] = i;
    auto random = Plover::RandomCreator::getInstance("ShuffleTextures");
    random->setSeed(dayOfMonth);
    for (int32_t k = 0; k < int32_t(n); ++k) {
        int32_t m = random->get(k, int32_t(n));
        std::swap(order[size_t(k)], order[size_t(m)]);
    }
    Plover::RandomCreator::reset();
    return order;
}

}  // namespace

std::vector<SpriteLogic::SpritePtr> SpriteLogic::cut(const SpritePtr& picture, int w, int h) {
    std::vector<SpritePtr> pieces;
    if (!picture || !picture->texture() || w <= 0 || h <= 0) return pieces;
    const int pw = picture->texture()->width() / w;
    const int ph = picture->texture()->height() / h;
    for (int i = 0; i < h; ++i)
        for (int j = 0; j < w; ++j) pieces.push_back(cut(picture, j * pw, i * ph, pw, ph));
    return pieces;
}

SpriteLogic::SpritePtr SpriteLogic::cut(const SpritePtr& picture, int x, int y, int width, int height) {
    if (!picture) return nullptr;
    const engine::Rect frame = picture->rect();
    engine::Rect rect{frame.x + float(x), frame.y + frame.height - float(y) - float(height), float(width), float(height)};
    auto piece = engine::Sprite::create(picture->texture(), rect, {0.5f, 0.5f}, picture->pixelsPerUnit());
    piece->setName(picture->name());
    return piece;
}

SpriteLogic::SpritePtr SpriteLogic::textureToSprite(const TexturePtr& texture, float pixelsPerUnit) {
    if (!texture) return nullptr;
    auto sprite = engine::Sprite::create(texture, {0, 0, float(texture->width()), float(texture->height())}, {0.5f, 0.5f},
                                         pixelsPerUnit);
    sprite->setName(texture->name());
    return sprite;
}

SpriteLogic::TexturePtr SpriteLogic::createSquareTexture(const TexturePtr& texture) {
    auto readable = createReadabeTexture2D(texture);
    if (!readable) return nullptr;
    return CropToSquare(readable, std::min(readable->width(), readable->height()));
}

SpriteLogic::TexturePtr SpriteLogic::createReadabeTexture2D(const TexturePtr& texture) {
    // Our textures keep their pixels on the CPU, so a readable copy is a plain pixel copy.
    if (!texture) return nullptr;
    auto copy = Texture::create(texture->width(), texture->height());
    std::memcpy(copy->data(), texture->data(), size_t(texture->width()) * size_t(texture->height()) * sizeof(Color32));
    copy->setName(texture->name());
    copy->apply();
    return copy;
}

SpriteLogic::TexturePtr SpriteLogic::CropToSquare(const TexturePtr& texture, int size) {
    if (!texture) return nullptr;
    size = std::clamp(size, 0, std::min(texture->width(), texture->height()));
    auto square = Texture::create(size, size);
    copyBlock(*texture, (texture->width() - size) / 2, (texture->height() - size) / 2, *square, 0, 0, size, size);
    square->setName(texture->name());
    square->apply();
    return square;
}

SpriteLogic::TexturePtr SpriteLogic::findCacheOrCreateMosaicTexture(const std::string& key, const TexturePtr& texture) {
    auto& cache = mosaicCache();
    for (const auto& [cachedKey, mosaic] : cache)
        if (cachedKey == key) return mosaic;
    auto mosaic = createMosaicTexture(texture);
    if (!mosaic) return nullptr;
    cache.emplace_back(key, mosaic);
    if (cache.size() > MOSAIC_CACHE_SIZE) cache.erase(cache.begin());
    return mosaic;
}

SpriteLogic::TexturePtr SpriteLogic::createMosaicTexture(const TexturePtr& texture) {
    return createMosaicTexture(texture, todayOfMonth());
}

SpriteLogic::TexturePtr SpriteLogic::createMosaicTexture(const TexturePtr& texture, int dayOfMonth) {
    if (!texture) return nullptr;
    const int W = texture->width(), H = texture->height();
    int bw, bh;
    if (W == H) {
        bw = W / 4, bh = H / 4;
    } else if (W > GameBoardLogic::PORTRAIT_MAX_WIDTH) {
        // The same threshold as the board: a 400-pixel-wide portrait scrambles in 4 x 6
        // blocks that match its tiles and its block outline.
        bw = W / 6, bh = H / 4;
    } else {
        bw = W / 4, bh = H / 6;
    }
    if (bw <= 0 || bh <= 0) return createReadabeTexture2D(texture);

    auto overlaySprite = SpriteFinder::getSprite(MOSAIC_OVERLAY);
    const Texture* overlay = overlaySprite ? overlaySprite->texture().get() : nullptr;
    if (!overlay) Log::warning(std::string("Mosaic blocks left without their overlay: ") + MOSAIC_OVERLAY);

    // Split, blend, shuffle and paste in one pass: block k of the shuffled order is read from
    // its place in the picture and blended straight into place k of the mosaic, which gives
    // the same pixels as SplitTexture, mergeTexture and ShuffleTextures one after the other.
    const int columns = W / bw, rows = H / bh;
    const auto order = shuffledOrder(size_t(columns) * size_t(rows), dayOfMonth);
    auto mosaic = Texture::create(W, H);
    for (size_t k = 0; k < order.size(); ++k) {
        const int from = int(order[k]);
        blendBlock(*texture, (from % columns) * bw, (from / columns) * bh, overlay, *mosaic, (int(k) % columns) * bw,
                   (int(k) / columns) * bh, bw, bh);
    }
    mosaic->setName(texture->name());
    mosaic->apply();
    return mosaic;
}

std::vector<SpriteLogic::TexturePtr> SpriteLogic::SplitTexture(const TexturePtr& texture, int bw, int bh) {
    std::vector<TexturePtr> blocks;
    if (!texture || bw <= 0 || bh <= 0) return blocks;
    const int columns = texture->width() / bw, rows = texture->height() / bh;
    blocks.reserve(size_t(columns) * size_t(rows));
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j) {
            auto block = Texture::create(bw, bh);
            copyBlock(*texture, j * bw, i * bh, *block, 0, 0, bw, bh);
            block->apply();
            blocks.push_back(block);
        }
    return blocks;
}

SpriteLogic::TexturePtr SpriteLogic::mergeTexture(const TexturePtr& base, const TexturePtr& overlay) {
    if (!base) return nullptr;
    auto merged = Texture::create(base->width(), base->height());
    blendBlock(*base, 0, 0, overlay.get(), *merged, 0, 0, base->width(), base->height());
    merged->setName(base->name());
    merged->apply();
    return merged;
}

std::vector<SpriteLogic::TexturePtr> SpriteLogic::ShuffleTextures(const std::vector<TexturePtr>& textures) {
    return ShuffleTextures(textures, todayOfMonth());
}

std::vector<SpriteLogic::TexturePtr> SpriteLogic::ShuffleTextures(const std::vector<TexturePtr>& textures, int dayOfMonth) {
    std::vector<TexturePtr> list;
    list.reserve(textures.size());
    for (size_t from : shuffledOrder(textures.size(), dayOfMonth)) list.push_back(textures[from]);
    return list;
}

const std::vector<std::pair<std::string, SpriteLogic::TexturePtr>>& SpriteLogic::mosaicCacheList() { return mosaicCache(); }

int SpriteLogic::todayOfMonth() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_mday;
}

}  // namespace Quillory
