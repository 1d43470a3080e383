#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <fstream>

#include "engine/core/Log.h"

namespace engine {

Texture::Texture(int width, int height, Color32 fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), pixels_(size_t(width_) * size_t(height_), fill) {}

Texture::~Texture() {
    if (destroyHook) destroyHook(this);
}

std::shared_ptr<Texture> Texture::create(int width, int height, Color32 fill) {
    return std::make_shared<Texture>(width, height, fill);
}

std::shared_ptr<Texture> Texture::loadFile(const std::filesystem::path& file, int svgWidth, int svgHeight) {
    SDL_Surface* loaded = nullptr;
    if (file.extension() == ".svg" && (svgWidth > 0 || svgHeight > 0)) {
        SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
        if (rw) {
            loaded = IMG_LoadSizedSVG_RW(rw, svgWidth, svgHeight);
            SDL_RWclose(rw);
        }
    } else {
        loaded = IMG_Load(file.c_str());
    }
    if (!loaded) {
        Log::warning("Image could not be read: " + file.string() + " (" + IMG_GetError() + ")");
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return nullptr;
    auto tex = std::make_shared<Texture>(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(tex->data() + size_t(y) * size_t(rgba->w), static_cast<uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch),
                    size_t(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return tex;
}

Color32 Texture::getPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    if (width_ == 0 || height_ == 0) return {};
    return pixels_[size_t(height_ - 1 - y) * size_t(width_) + size_t(x)];
}

void Texture::setPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[size_t(height_ - 1 - y) * size_t(width_) + size_t(x)] = c;
}

std::vector<Color32> Texture::getPixels(int x, int y, int w, int h) const {
    std::vector<Color32> out;
    out.reserve(size_t(std::max(w, 0)) * size_t(std::max(h, 0)));
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) out.push_back(getPixel(x + i, y + j));
    return out;
}

void Texture::setPixels(int x, int y, int w, int h, const std::vector<Color32>& pixels) {
    if (pixels.size() < size_t(std::max(w, 0)) * size_t(std::max(h, 0))) {
        Log::error("Texture.setPixels: fewer pixels than the block needs");
        return;
    }
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) setPixel(x + i, y + j, pixels[size_t(j) * size_t(w) + size_t(i)]);
}

namespace {
SDL_Surface* surfaceOf(const Texture& t) {
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color32*>(t.data()), t.width(), t.height(), 32, t.width() * 4,
                                              SDL_PIXELFORMAT_ABGR8888);
}
}  // namespace

bool Texture::savePng(const std::filesystem::path& file) const {
    SDL_Surface* s = surfaceOf(*this);
    if (!s) return false;
    std::filesystem::path tmp = file;
    tmp += ".tmp";
    bool ok = IMG_SavePNG(s, tmp.c_str()) == 0;
    SDL_FreeSurface(s);
    std::error_code ec;
    if (ok) std::filesystem::rename(tmp, file, ec);
    if (!ok || ec) Log::error("PNG could not be written: " + file.string());
    return ok && !ec;
}

std::vector<uint8_t> Texture::encodePng() const {
    std::vector<uint8_t> out;
    SDL_Surface* s = surfaceOf(*this);
    if (!s) return out;
    // SDL_image writes through an RWops; a growing memory buffer collects the bytes.
    struct Buffer { std::vector<uint8_t>* out; };
    Buffer buffer{&out};
    SDL_RWops* rw = SDL_AllocRW();
    rw->hidden.unknown.data1 = &buffer;
    rw->write = [](SDL_RWops* ctx, const void* ptr, size_t size, size_t num) -> size_t {
        auto* b = static_cast<Buffer*>(ctx->hidden.unknown.data1);
        const auto* bytes = static_cast<const uint8_t*>(ptr);
        b->out->insert(b->out->end(), bytes, bytes + size * num);
        return num;
    };
    rw->close = [](SDL_RWops* ctx) -> int { SDL_FreeRW(ctx); return 0; };
    rw->size = [](SDL_RWops*) -> Sint64 { return -1; };
    rw->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    IMG_SavePNG_RW(s, rw, 1);
    SDL_FreeSurface(s);
    return out;
}

}  // namespace engine
