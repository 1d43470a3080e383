/*
 * Holds pictures as CPU pixels, fills them from files, blocks of colours or the screen, and writes
 * them out as PNG. Rows are stored top first, as SDL has them, while pixel coordinates count from
 * the bottom left; getPixel() and setPixel() turn y over, and the block calls go through them. A
 * load runs from loadFile() through fileBytes() to decode(), which judges the header before any
 * decoder runs. Refusals and failures go into a list shared by the whole process, so such a file
 * is tried again only once it changes.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <map>

#include "engine/core/Log.h"
#include "engine/render/PictureCheck.h"
#include "engine/render/PngReader.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"

namespace engine {

// Negative sizes become 0. pixels_ is sized from the clamped members, not the arguments, so width_
// and height_ must be declared before it.
Texture::Texture(int width, int height, Color32 fill, Format format)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      format_(format),
      pixels_(size_t(width_) * size_t(height_), format == Format::RGB24 ? Color32{fill.r, fill.g, fill.b, 255} : fill) {}

Texture::~Texture() {
    if (destroyHook) destroyHook(this);
}

std::shared_ptr<Texture> Texture::create(int width, int height, Color32 fill, Format format) {
    return std::make_shared<Texture>(width, height, fill, format);
}

Texture::Texture(Made, int width, int height, std::vector<Color32> pixels)
    : width_(width), height_(height), format_(Format::RGBA32), pixels_(std::move(pixels)) {}

std::shared_ptr<Texture> Texture::fromPixels(int width, int height, std::vector<Color32> pixels) {
    // Signs are tested before the product, since a negative side would turn into a huge size_t.
    // The count must match exactly: 4 x 3 takes 12 pixels, and 11 or 13 give null.
    if (width < 0 || height < 0 || pixels.size() != size_t(width) * size_t(height)) return nullptr;
    return std::shared_ptr<Texture>(new Texture(Made{}, width, height, std::move(pixels)));
}

namespace {
int loadedFiles = 0;

// A file that is missing, empty or cut short in reading gives no bytes at all, which decode()
// reports as "no data".
std::vector<uint8_t> fileBytes(const std::filesystem::path& file) {
    std::vector<uint8_t> bytes;
    std::ifstream in(file, std::ios::binary);
    if (!in.seekg(0, std::ios::end)) return bytes;
    auto size = in.tellg();
    if (size <= 0 || !in.seekg(0)) return bytes;
    bytes.resize(size_t(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size))) bytes.clear();
    return bytes;
}
}  // namespace

int Texture::filesLoaded() { return loadedFiles; }

namespace {

// Files larger than this are no picture the game ships; reading them whole would be the harm.
constexpr size_t MOST_PICTURE_FILE_BYTES = size_t(64) << 20;

// What became of a picture that could not be used, so that a screen asking for it every
// frame gets the same answer without another read, decode or log line. A changed file is
// looked at again.
struct Refused {
    std::filesystem::file_time_type time;
    uintmax_t size = 0;
    bool placeholder = false;  // refused by its header: drawn as the placeholder
};

std::map<std::string, Refused>& refusedFiles() {
    static std::map<std::string, Refused> refused;
    return refused;
}

// The stream reads straight from `bytes`, which must outlast it. The typed loaders get 0 as their
// free flag because the stream is closed here; a 1 would close it twice. The caller frees the
// surface, and on null reads the cause from IMG_GetError().
SDL_Surface* decodeSurface(const std::vector<uint8_t>& bytes, bool svg, int svgWidth, int svgHeight) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw) return nullptr;
    // Each kind by its own decoder: SDL_image's guess from the content could hand a ".png" to a
    // decoder whose header was never judged.
    SDL_Surface* loaded = svg && (svgWidth > 0 || svgHeight > 0) ? IMG_LoadSizedSVG_RW(rw, svgWidth, svgHeight)
                          : svg                                  ? IMG_LoadTyped_RW(rw, 0, "SVG")
                          : PictureCheck::isPng(bytes)           ? IMG_LoadTyped_RW(rw, 0, "PNG")
                          : PictureCheck::isJpeg(bytes)          ? IMG_LoadTyped_RW(rw, 0, "JPG")
                                                                 : nullptr;
    if (!loaded && !svg && !PictureCheck::isPng(bytes) && !PictureCheck::isJpeg(bytes)) IMG_SetError("not a PNG or JPEG picture");
    SDL_RWclose(rw);
    return loaded;
}

}  // namespace

std::shared_ptr<Texture> Texture::placeholder() {
    // A quiet checker with a red rim: plainly a picture that is missing, never mistaken for art.
    constexpr int SIDE = 16;
    auto texture = std::make_shared<Texture>(SIDE, SIDE);
    for (int y = 0; y < SIDE; ++y)
        for (int x = 0; x < SIDE; ++x) {
            bool rim = x == 0 || y == 0 || x == SIDE - 1 || y == SIDE - 1;
            // Squares of 4 pixels: at (5, 2) the sum 1 + 0 is odd and gives the dark shade, at (5,
            // 5) 1 + 1 is even and gives the light one.
            bool dark = ((x / 4) + (y / 4)) % 2 == 1;
            texture->data()[y * SIDE + x] = rim ? Color32{0xD9, 0x53, 0x4F, 255} : dark ? Color32{0xE4, 0xDC, 0xCD, 255} : Color32{0xF4, 0xEF, 0xE6, 255};
        }
    texture->setSmooth(false);
    texture->setName("placeholder");
    return texture;
}

// Three outcomes: a picture; null with the cause in `problem`; or, with `refused` true, a
// placeholder and the reason. A caller that tests only for null would take the placeholder for the
// real picture.
std::shared_ptr<Texture> Texture::decode(std::vector<uint8_t> bytes, bool svg, int svgWidth, int svgHeight, std::string& problem,
                                         bool& refused) {
    refused = false;
    problem.clear();
    if (bytes.empty()) {
        problem = "no data";
        return nullptr;
    }
    // The header is judged before any decoder allocates what it claims.
    if (std::string why = PictureCheck::refusal(bytes, svg, svgWidth, svgHeight); !why.empty()) {
        refused = true;
        problem = why;
        return placeholder();
    }
    if (!svg) svgWidth = svgHeight = 0;
    // The PNGs the game writes itself are read without SDL_image's surfaces. The reader works
    // in the bytes it is given, so it has a copy: SDL_image reads what the reader leaves.
    static constexpr uint8_t PNG[4] = {0x89, 'P', 'N', 'G'};
    // The length test keeps memcmp within the data. A null from the reader is no error: the bytes
    // go on to SDL_image.
    if (!svg && bytes.size() > 4 && std::memcmp(bytes.data(), PNG, 4) == 0)
        if (auto texture = PngReader::read(bytes)) return texture;
    SDL_Surface* loaded = decodeSurface(bytes, svg, svgWidth, svgHeight);
    if (!loaded) {
        problem = IMG_GetError();
        return nullptr;
    }
    // Should a decoder still make more than its header was judged by, it goes no further.
    if (loaded->w > PictureCheck::MAX_SIDE || loaded->h > PictureCheck::MAX_SIDE ||
        int64_t(loaded->w) * loaded->h > PictureCheck::MAX_PIXELS) {
        problem = "it came out " + std::to_string(loaded->w) + " x " + std::to_string(loaded->h) + " pixels";
        SDL_FreeSurface(loaded);
        refused = true;
        return placeholder();
    }
    // ABGR8888 names a packed 32-bit value; on a little-endian machine its bytes lie as r, g, b,
    // a, so whole rows can be copied into Color32.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        problem = SDL_GetError();
        return nullptr;
    }
    auto tex = std::make_shared<Texture>(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Copied row by row, because a surface's pitch may be wider than w * 4 bytes while the
    // texture's rows have no gaps.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(tex->data() + size_t(y) * size_t(rgba->w), static_cast<uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch),
                    size_t(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return tex;
}

std::shared_ptr<Texture> Texture::loadFile(const std::filesystem::path& file, int svgWidth, int svgHeight) {
    const bool svg = file.extension() == ".svg";
    // Zeroing the size gives every request for one raster file the same key, such as "a.png@0x0".
    if (!svg) svgWidth = svgHeight = 0;
    const std::string key = file.string() + "@" + std::to_string(svgWidth) + "x" + std::to_string(svgHeight);
    std::error_code ec;
    // For a missing file these calls give the earliest time and the largest size instead of
    // throwing. That stamp is remembered like any other, and no longer matches once the file
    // appears.
    Refused stamp{std::filesystem::last_write_time(file, ec), std::filesystem::file_size(file, ec), false};
    auto& refusedList = refusedFiles();
    if (auto it = refusedList.find(key); it != refusedList.end()) {
        if (it->second.time == stamp.time && it->second.size == stamp.size) return it->second.placeholder ? placeholder() : nullptr;
        refusedList.erase(it);
    }
    std::string problem;
    bool refused = false;
    std::shared_ptr<Texture> texture;
    // Without the `ec` test a missing file's size would pass for an oversized one and earn a
    // placeholder. The limit is 67,108,864 bytes, and a file of exactly that size is still read.
    if (!ec && stamp.size > MOST_PICTURE_FILE_BYTES) {
        refused = true;
        problem = "the file holds " + std::to_string(stamp.size) + " bytes";
        texture = placeholder();
    } else {
        // Counts attempts, failed ones too, but not answers from the refused list or oversized
        // files.
        ++loadedFiles;
        texture = decode(fileBytes(file), svg, svgWidth, svgHeight, problem, refused);
    }
    if (refused) {
        stamp.placeholder = true;
        refusedList[key] = stamp;
        Log::warning("Picture refused: " + file.string() + " (" + problem + "); a placeholder is drawn in its place");
    } else if (!texture) {
        refusedList[key] = stamp;
        Log::warning("Image could not be read: " + file.string() + " (" + problem + ")");
    }
    return texture;
}

// Coordinates outside give the nearest edge pixel, where setPixel() ignores them. In a picture 4
// high, y = 0 is the stored row 3 and y = 3 is row 0.
Color32 Texture::getPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    if (width_ == 0 || height_ == 0) return {};
    return pixels_[size_t(height_ - 1 - y) * size_t(width_) + size_t(x)];
}

void Texture::setPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    if (format_ == Format::RGB24) c.a = 255;
    pixels_[size_t(height_ - 1 - y) * size_t(width_) + size_t(x)] = c;
}

// Rows run from the bottom up, each left to right, the order setPixels() takes. Parts of the block
// beyond the picture repeat its edge.
std::vector<Color32> Texture::getPixels(int x, int y, int w, int h) const {
    std::vector<Color32> out;
    out.reserve(size_t(std::max(w, 0)) * size_t(std::max(h, 0)));
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) out.push_back(getPixel(x + i, y + j));
    return out;
}

void Texture::setPixels(int x, int y, int w, int h, const std::vector<Color32>& pixels) {
    // Tested before the first write, so a short list changes nothing; extra entries are ignored.
    // With w = 3, column 2 of row 1 comes from entry 5.
    if (pixels.size() < size_t(std::max(w, 0)) * size_t(std::max(h, 0))) {
        Log::error("Texture.setPixels: fewer pixels than the block needs");
        return;
    }
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) setPixel(x + i, y + j, pixels[size_t(j) * size_t(w) + size_t(i)]);
}

void Texture::readPixels(Rect source, int destX, int destY) {
    std::shared_ptr<Texture> screen;
    const Texture* from = nullptr;
    if (auto target = RenderTexture::active()) {
        from = target->texture().get();
    } else if (RenderSystem* rs = RenderSystem::current()) {
        // Draws a frame then and there; `screen` keeps the result alive while `from` points to it.
        screen = rs->capture();
        from = screen.get();
    }
    if (!from) {
        Log::warning("Texture.readPixels: nothing to read from");
        return;
    }
    int sx = int(source.x), sy = int(source.y), w = int(source.width), h = int(source.height);
    for (int j = 0; j < h; ++j) {
        int fy = sy + j, ty = destY + j;
        // The source is checked too, since getPixel() would otherwise smear its edge over the
        // destination. Pixels with no counterpart keep their old colour.
        if (fy < 0 || fy >= from->height() || ty < 0 || ty >= height_) continue;
        for (int i = 0; i < w; ++i) {
            int fx = sx + i, tx = destX + i;
            if (fx < 0 || fx >= from->width() || tx < 0 || tx >= width_) continue;
            setPixel(tx, ty, from->getPixel(fx, fy));
        }
    }
}

namespace {
// A surface over the texture's own pixels, or an RGB copy for images without alpha.
SDL_Surface* surfaceOf(const Texture& t) {
    // This surface borrows the texture's pixels: freeing it leaves them alone, and the texture
    // must outlive it. RGB24 gets a converted copy instead, and the wrapper is freed. Either way
    // the caller frees what it receives.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color32*>(t.data()), t.width(), t.height(), 32,
                                                        t.width() * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!s || t.format() == Texture::Format::RGBA32) return s;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(s);
    return rgb;
}
}  // namespace

bool Texture::savePng(const std::filesystem::path& file) const {
    SDL_Surface* s = surfaceOf(*this);
    if (!s) return false;
    // A temporary name of this process's own, so that two writers of one file never collide.
    std::filesystem::path tmp = file;
    tmp += "." + std::to_string(getpid()) + ".tmp";
    bool ok = IMG_SavePNG(s, tmp.c_str()) == 0;
    SDL_FreeSurface(s);
    std::error_code ec;
    // Only a fully written file is renamed into place, so a failed write leaves the old picture as
    // it was. In process 42, "a.png" goes through "a.png.42.tmp".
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
    // Size, seek and read all report that they cannot be done: bytes are only ever added at the
    // buffer's end.
    rw->size = [](SDL_RWops*) -> Sint64 { return -1; };
    rw->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    // The 1 makes SDL_image close the stream, which runs the close above and frees `rw`; `buffer`
    // must last until then.
    IMG_SavePNG_RW(s, rw, 1);
    SDL_FreeSurface(s);
    return out;
}

}  // namespace engine
