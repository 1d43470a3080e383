#include "engine/render/RenderDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"

namespace engine {

// Quads go to SDL_RenderGeometry without a copy, so the two layouts must agree.
static_assert(sizeof(RenderDevice::DeviceVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(RenderDevice::DeviceVertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(RenderDevice::DeviceVertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace {
RenderDevice* currentDevice = nullptr;

// A corner a hair short of a whole pixel (transform rounding) counts as on it: SDL cuts
// toward zero, and a picture placed on whole pixels would lose a column or a row.
float onPixel(float v) {
    float r = std::round(v);
    return std::fabs(v - r) < 1.f / 256 ? r : v;
}
void forgetTexture(const Texture* t) {
    if (currentDevice) currentDevice->forget(t);
}

// The GL renderer's own name ("llvmpipe (LLVM 15.0.6, 256 bits)", "AMD Radeon ..."), read from
// the context the renderer just made current; empty when the renderer is not GL.
std::string glRendererName() {
    using GetString = const unsigned char* (*)(unsigned int);
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!get || !SDL_GL_GetCurrentContext()) return {};
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = get(kGlRenderer);
    return name ? reinterpret_cast<const char*>(name) : std::string();
}

// A GPU is reached through a device node (Mesa's DRI nodes, NVIDIA's own driver); without
// one, any GL there is draws on the CPU, and loading it only to read its name costs a start
// tens of milliseconds and megabytes.
bool gpuDevicePresent() {
#ifdef __linux__
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("renderD") || name.starts_with("card")) return true;
    }
    return std::filesystem::exists("/dev/nvidia0", ec);
#else
    return true;
#endif
}

uint64_t mixHash(uint64_t h, const void* data, size_t n) {
    // Eight bytes a step, multiplied and folded: enough to tell two frames' calls apart before
    // comparing them, at a fraction of a byte-wise hash's cost over every vertex of a frame.
    const auto* p = static_cast<const unsigned char*>(data);
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        h = (h ^ w) * 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
    }
    for (; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}
}  // namespace

bool RenderDevice::isSoftwareRasteriser(const std::string& glName) {
    std::string lower;
    for (char c : glName) lower += char(std::tolower(static_cast<unsigned char>(c)));
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (lower.find(cpu) != std::string::npos) return true;
    return false;
}

RenderDevice::Choice RenderDevice::choiceNamed(const std::string& name, bool& known) {
    known = true;
    if (name.empty() || name == "auto") return Choice::Automatic;
    if (name == "software") return Choice::Software;
    if (name == "gpu" || name == "opengl" || name == "gl") return Choice::Gpu;
    known = false;
    return Choice::Automatic;
}

// The software renderer takes a triangle's corners and texel coordinates as whole numbers
// cut toward zero; a quad read the same way covers and samples the same pixels as a copy.
bool RenderDevice::screenRectOf(const DeviceVertex (&q)[4], int texWidth, int texHeight, ScreenRect& out) {
    for (int i = 1; i < 4; ++i)
        if (std::memcmp(&q[i].r, &q[0].r, 4) != 0) return false;
    // Either the first edge runs along x or along y; the opposite edges must match.
    bool alongX = q[0].y == q[1].y && q[1].x == q[2].x && q[2].y == q[3].y && q[3].x == q[0].x;
    bool alongY = q[0].x == q[1].x && q[1].y == q[2].y && q[2].x == q[3].x && q[3].y == q[0].y;
    if (!alongX && !alongY) return false;
    // Texture coordinates must follow the axes: u changes with x alone, v with y alone.
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j) {
            if (q[i].x == q[j].x && q[i].u != q[j].u) return false;
            if (q[i].y == q[j].y && q[i].v != q[j].v) return false;
        }
    int left = 0, top = 0;
    for (int i = 1; i < 4; ++i) {
        if (q[i].x < q[left].x) left = i;
        if (q[i].y < q[top].y) top = i;
    }
    int right = 0, bottom = 0;
    for (int i = 1; i < 4; ++i) {
        if (q[i].x > q[right].x) right = i;
        if (q[i].y > q[bottom].y) bottom = i;
    }
    // A texel or pixel edge a hair short of a whole number is on it: cut toward zero, the
    // slice of a sliced panel would start a texel early and stretch the border across it.
    out.x0 = int(onPixel(q[left].x));
    out.x1 = int(onPixel(q[right].x));
    out.y0 = int(onPixel(q[top].y));
    out.y1 = int(onPixel(q[bottom].y));
    out.u0 = int(onPixel(q[left].u * float(texWidth)));
    out.u1 = int(onPixel(q[right].u * float(texWidth)));
    out.v0 = int(onPixel(q[top].v * float(texHeight)));
    out.v1 = int(onPixel(q[bottom].v * float(texHeight)));
    out.width = q[right].x - q[left].x;
    out.height = q[bottom].y - q[top].y;
    // Mirrored pictures stay on the general path.
    if (texWidth > 0 && (out.u1 < out.u0 || out.v1 < out.v0)) return false;
    std::memcpy(out.colour, &q[0].r, 4);
    return true;
}


RenderDevice::RenderDevice() {
    currentDevice = this;
    Texture::destroyHook = &forgetTexture;
}

RenderDevice::~RenderDevice() {
    close();
    if (currentDevice == this) currentDevice = nullptr;
}

RenderDevice* RenderDevice::current() { return currentDevice; }

bool RenderDevice::openWindow(const std::string& title, int width, int height, bool fullscreen, Choice choice) {
    close();
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::error(std::string("Video could not start: ") + SDL_GetError());
        return false;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) {
        Log::error(std::string("Window could not open: ") + SDL_GetError());
        return false;
    }
    fullscreen_ = fullscreen;
    if (choice == Choice::Automatic && !gpuDevicePresent()) {
        choiceReason_ = "no GPU device on this machine (/dev/dri)";
    } else if (choice != Choice::Software) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        std::string gl = renderer_ ? glRendererName() : std::string();
        if (!renderer_) {
            choiceReason_ = std::string("no GPU renderer could start (") + SDL_GetError() + ")";
        } else if (choice == Choice::Automatic && isSoftwareRasteriser(gl)) {
            // Mesa drawing GL on the CPU costs several times what SDL's blitters do for the
            // same picture, and the window's own framebuffer takes partial updates.
            choiceReason_ = "the only GL here is a software rasteriser (" + gl + ")";
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
        } else {
            SDL_RendererInfo info{};
            SDL_GetRendererInfo(renderer_, &info);
            choiceReason_ = choice == Choice::Gpu ? "asked for the GPU renderer" : "a GPU drives it";
            Log::log(std::string("Renderer: ") + (info.name ? info.name : "?") + (gl.empty() ? "" : " on " + gl) + ", " +
                     choiceReason_);
        }
    } else if (choice == Choice::Software) {
        choiceReason_ = "asked for the software renderer";
    }
    if (!renderer_) {
        // Drawn into the window's own pixels: the framebuffer must not go through a GL texture.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (renderer_) {
            Log::log("Renderer: software on the window's framebuffer, " + choiceReason_);
        } else {
            // A video driver without a framebuffer of its own (Wayland) shows SDL's through a
            // texture; failing that, GL as it is.
            const std::string why = SDL_GetError();
            SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
            if (!renderer_ && choice != Choice::Software) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
            if (renderer_)
                Log::warning("Renderer: the window's framebuffer could not be drawn into (" + why + "); " + choiceReason_ +
                             ", drawing through SDL's own framebuffer or GL instead");
        }
    }
    if (!renderer_) {
        Log::error(std::string("Renderer could not start: ") + SDL_GetError());
        close();
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    refreshSize();
    return true;
}

bool RenderDevice::openOffscreen(int width, int height) {
    close();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        Log::error(std::string("Offscreen surface could not be made: ") + SDL_GetError());
        return false;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        Log::error(std::string("Software renderer could not start: ") + SDL_GetError());
        close();
        return false;
    }
    software_ = true;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    refreshSize();
    return true;
}

void RenderDevice::resizeOffscreen(int width, int height) {
    if (window_) return;
    openOffscreen(width, height);
}

void RenderDevice::close() {
    // A new target starts blank: its first frame is drawn whole.
    invalid_ = true;
    lastItems_.clear();
    dropStretched(true, nullptr);
    if (white_) SDL_DestroyTexture(white_);
    white_ = nullptr;
    for (auto& [t, c] : cache_)
        if (c.texture) SDL_DestroyTexture(c.texture);
    cache_.clear();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

void RenderDevice::refreshSize() {
    if (!renderer_) return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (w != width_ || h != height_) invalid_ = true;
    width_ = w;
    height_ = h;
    pixelsPerPoint_ = {1, 1};
    if (window_) {
        int pw = 0, ph = 0;
        SDL_GetWindowSize(window_, &pw, &ph);
        if (pw > 0 && ph > 0) pixelsPerPoint_ = {float(w) / float(pw), float(h) / float(ph)};
    }
    Screen::setSize(w, h);
}

void RenderDevice::toggleFullscreen() {
    if (!window_) return;
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    refreshSize();
}

void RenderDevice::setViewport(Rect p) {
    // Round the edges, not the size, so that neighbouring viewports meet without a gap.
    int x0 = int(std::lround(p.x)), x1 = int(std::lround(p.x + p.width));
    int top = int(std::lround(float(height_) - (p.y + p.height))), bottom = int(std::lround(float(height_) - p.y));
    Command c{};
    c.kind = Command::Kind::Clip;
    c.clip[0] = x0;
    c.clip[1] = top;
    c.clip[2] = std::max(0, x1 - x0);
    c.clip[3] = std::max(0, bottom - top);
    std::memcpy(clipNow_, c.clip, sizeof clipNow_);
    commands_.push_back(c);
}

void RenderDevice::resetViewport() {
    Command c{};
    c.kind = Command::Kind::NoClip;
    clipNow_[2] = clipNow_[3] = -1;
    commands_.push_back(c);
}

void RenderDevice::clear(Color color) {
    Command c{};
    c.kind = Command::Kind::Clear;
    c.color = color;
    c.firstItem = items_.size();
    c.itemCount = 1;
    commands_.push_back(c);
    addItem(commands_.size() - 1, vertices_.size(), indices_.size());
}

void RenderDevice::addItem(size_t command, size_t firstVertex, size_t firstIndex) {
    // Only partial redraws compare frames item by item.
    if (!software_ || !partial_) return;
    Item it{};
    it.command = command;
    it.firstVertex = firstVertex;
    it.vertexCount = vertices_.size() - firstVertex;
    it.firstIndex = firstIndex;
    it.indexCount = indices_.size() - firstIndex;
    std::memcpy(it.clip, clipNow_, sizeof it.clip);
    items_.push_back(it);
}

void RenderDevice::settle(Item& it, bool last) {
    // Hash and box are made when a comparison first needs them: a still frame (the same calls
    // as the last) and a frame found to be changed all over need few or none.
    if (it.settled) return;
    it.settled = true;
    const Command& c = (last ? lastCommands_ : commands_)[it.command];
    const DeviceVertex* v = (last ? lastVertices_ : vertices_).data() + it.firstVertex;
    const int* idx = (last ? lastIndices_ : indices_).data() + it.firstIndex;
    uint64_t h = 1469598103934665603ull;
    h = mixHash(h, &c.kind, sizeof c.kind);
    h = mixHash(h, &c.texture, sizeof c.texture);
    h = mixHash(h, &c.textureVersion, sizeof c.textureVersion);
    h = mixHash(h, it.clip, sizeof it.clip);
    int x0 = 0, y0 = 0, x1 = width_, y1 = height_;
    if (c.kind == Command::Kind::Clear) {
        h = mixHash(h, &c.color, sizeof c.color);
    } else {
        h = mixHash(h, v, it.vertexCount * sizeof(DeviceVertex));
        // Indices count from the command's first vertex; the item's own start makes them alike
        // wherever the item sits in its batch.
        const int base = int(it.firstVertex - c.firstVertex);
        for (size_t i = 0; i < it.indexCount; ++i) {
            int rel = idx[i] - base;
            h = mixHash(h, &rel, sizeof rel);
        }
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
        for (size_t i = 0; i < it.vertexCount; ++i) {
            minX = std::min(minX, v[i].x);
            maxX = std::max(maxX, v[i].x);
            minY = std::min(minY, v[i].y);
            maxY = std::max(maxY, v[i].y);
        }
        // Two pixels beyond each edge: a copy drawn at a picture's own size may cover one more.
        auto lo = [](float p) { return p < -1e8f ? -1000000 : int(std::floor(p)) - 2; };
        auto hi = [](float p) { return p > 1e8f ? 1000000 : int(std::ceil(p)) + 2; };
        x0 = std::max(x0, lo(minX));
        y0 = std::max(y0, lo(minY));
        x1 = std::min(x1, hi(maxX));
        y1 = std::min(y1, hi(maxY));
    }
    if (it.clip[2] >= 0) {
        x0 = std::max(x0, it.clip[0]);
        y0 = std::max(y0, it.clip[1]);
        x1 = std::min(x1, it.clip[0] + it.clip[2]);
        y1 = std::min(y1, it.clip[1] + it.clip[3]);
    }
    it.box[0] = x0;
    it.box[1] = y0;
    it.box[2] = std::max(x0, x1);
    it.box[3] = std::max(y0, y1);
    it.hash = h;
}

SDL_Texture* RenderDevice::upload(const Texture& t) {
    Cached& c = cache_[&t];
    if (c.texture && c.version == t.version() && c.width == t.width() && c.height == t.height()) return c.texture;
    if (!c.texture || c.width != t.width() || c.height != t.height()) {
        if (c.texture) SDL_DestroyTexture(c.texture);
        // The software renderer's surface format: its copies and blends convert no pixel. A GPU
        // takes the pixels as they are.
        c.texture = SDL_CreateTexture(renderer_, software_ ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_ABGR8888,
                                      SDL_TEXTUREACCESS_STATIC, t.width(), t.height());
        if (!c.texture) return nullptr;
        SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
        c.blend = SDL_BLENDMODE_BLEND;
        c.width = t.width();
        c.height = t.height();
    }
    c.version = t.version();
    SDL_SetTextureScaleMode(c.texture, t.smooth() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    if (!software_) {
        // Only the software renderer's rectangle paths look at what the pixels hold.
        SDL_UpdateTexture(c.texture, nullptr, t.data(), t.width() * 4);
        return c.texture;
    }
    size_t n = size_t(t.width()) * size_t(t.height());
    converted_.resize(n);
    const Color32* px = t.data();
    bool opaque = true, uniform = n > 0;
    Color32 first = n > 0 ? px[0] : Color32{};
    for (size_t i = 0; i < n; ++i) {
        Color32 p = px[i];
        opaque = opaque && p.a == 255;
        uniform = uniform && p == first;
        converted_[i] = uint32_t(p.a) << 24 | uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | uint32_t(p.b);
    }
    SDL_UpdateTexture(c.texture, nullptr, converted_.data(), t.width() * 4);
    c.opaque = opaque;
    c.uniform = uniform;
    c.colour[0] = first.r;
    c.colour[1] = first.g;
    c.colour[2] = first.b;
    c.colour[3] = first.a;
    return c.texture;
}

void RenderDevice::forget(const Texture* t) {
    if (!stretched_.empty()) dropStretched(false, t);
    auto it = cache_.find(t);
    if (it == cache_.end()) return;
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    cache_.erase(it);
    // A new texture may take the dead one's address and version: a last frame that drew it
    // proves nothing.
    for (const Command& c : lastCommands_)
        if (c.texture == t) {
            invalid_ = true;
            break;
        }
}

RenderDevice::Command& RenderDevice::geometryCommand(const Texture* texture, size_t vertices) {
    uint64_t version = texture ? texture->version() : 0;
    if (!commands_.empty()) {
        Command& last = commands_.back();
        // Consecutive draws of one texture go to the renderer as one call.
        if (last.kind == Command::Kind::Geometry && last.texture == texture && last.textureVersion == version) return last;
    }
    Command c{};
    c.kind = Command::Kind::Geometry;
    c.texture = texture;
    c.textureVersion = version;
    c.firstVertex = vertices_.size();
    c.firstIndex = indices_.size();
    c.firstItem = items_.size();
    commands_.push_back(c);
    vertices_.reserve(vertices_.size() + vertices);
    return commands_.back();
}

void RenderDevice::drawGeometry(const Texture* texture, const std::vector<PixelVertex>& vertices, const std::vector<int>& indices) {
    if (!renderer_ || vertices.empty()) return;
    Command& c = geometryCommand(texture, vertices.size());
    const size_t firstVertex = vertices_.size(), firstIndex = indices_.size();
    int base = int(c.vertexCount);
    for (const auto& p : vertices) {
        Color32 k = Color32::fromColor(p.color);
        vertices_.push_back({onPixel(p.position.x), onPixel(p.position.y), k.r, k.g, k.b, k.a, p.uv.x, p.uv.y});
    }
    if (indices.empty()) {
        for (size_t i = 0; i < vertices.size(); ++i) indices_.push_back(base + int(i));
        c.indexCount += vertices.size();
    } else {
        for (int i : indices) indices_.push_back(base + i);
        c.indexCount += indices.size();
    }
    c.vertexCount += vertices.size();
    ++c.itemCount;
    addItem(commands_.size() - 1, firstVertex, firstIndex);
}

void RenderDevice::drawQuad(const Texture* texture, const DeviceVertex (&corners)[4]) {
    if (!renderer_) return;
    Command& c = geometryCommand(texture, 4);
    const size_t firstVertex = vertices_.size(), firstIndex = indices_.size();
    int base = int(c.vertexCount);
    for (const DeviceVertex& v : corners) {
        vertices_.push_back(v);
        vertices_.back().x = onPixel(v.x);
        vertices_.back().y = onPixel(v.y);
    }
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    c.vertexCount += 4;
    c.indexCount += 6;
    ++c.itemCount;
    addItem(commands_.size() - 1, firstVertex, firstIndex);
}

size_t RenderDevice::lastFrameBatches() const {
    size_t n = 0;
    for (const Command& c : lastCommands_) n += c.kind == Command::Kind::Geometry;
    return n;
}

bool RenderDevice::sameAsLast() const {
    if (commands_.size() != lastCommands_.size() || vertices_.size() != lastVertices_.size() || indices_ != lastIndices_)
        return false;
    if (!vertices_.empty() && std::memcmp(vertices_.data(), lastVertices_.data(), vertices_.size() * sizeof(DeviceVertex)) != 0)
        return false;
    for (size_t i = 0; i < commands_.size(); ++i) {
        const Command& a = commands_[i];
        const Command& b = lastCommands_[i];
        if (a.kind != b.kind || a.texture != b.texture || a.textureVersion != b.textureVersion || !(a.color == b.color) ||
            std::memcmp(a.clip, b.clip, sizeof a.clip) != 0 || a.firstVertex != b.firstVertex || a.vertexCount != b.vertexCount ||
            a.firstIndex != b.firstIndex || a.indexCount != b.indexCount)
            return false;
    }
    return true;
}

bool RenderDevice::flush(bool force) {
    if (!renderer_) return false;
    bool draw = force || invalid_ || !sameAsLast();
    presentDamage_ = false;
    damageRects_.clear();
    if (draw) {
        ++frame_;
        const bool partial =
            !force && !invalid_ && partial_ && software_ && !lastItems_.empty() && !items_.empty() && findDamage(damage_);
        if (partial) {
            for (const SDL_Rect& r : damage_) {
                execute(&r);
                damageRects_.push_back({float(r.x), float(r.y), float(r.w), float(r.h)});
            }
            SDL_RenderSetClipRect(renderer_, nullptr);
            presentDamage_ = true;
            // Calls that differ but draw the same pixels: nothing to show.
            draw = !damage_.empty();
        } else {
            execute(nullptr);
            lastWholeFrame_ = frame_;
        }
        // Stretches not drawn for a while (a size that was passing, in a tween) are let go;
        // too many kept through partial frames, the next frame is drawn whole to let them go.
        if (frame_ % 60 == 0 || (!partial && stretched_.size() > kKeptStretches)) dropStretched(false, nullptr);
    }
    std::swap(commands_, lastCommands_);
    std::swap(vertices_, lastVertices_);
    std::swap(indices_, lastIndices_);
    std::swap(items_, lastItems_);
    commands_.clear();
    vertices_.clear();
    indices_.clear();
    items_.clear();
    clipNow_[2] = clipNow_[3] = -1;
    invalid_ = stretched_.size() > kKeptStretches;
    return draw;
}

std::shared_ptr<Texture> RenderDevice::redrawWhole() {
    if (!renderer_) return nullptr;
    std::swap(commands_, lastCommands_);
    std::swap(vertices_, lastVertices_);
    std::swap(indices_, lastIndices_);
    // Drawn with the copies the frame itself had, making and counting none: the frame is
    // compared as it was drawn, and the next frame draws as it would have.
    frozen_ = true;
    execute(nullptr);
    frozen_ = false;
    std::swap(commands_, lastCommands_);
    std::swap(vertices_, lastVertices_);
    std::swap(indices_, lastIndices_);
    presentDamage_ = false;
    return readPixels();
}

bool RenderDevice::sameItem(Item& a, Item& b) {
    // `a` is the last frame's, `b` this frame's.
    settle(a, true);
    settle(b, false);
    if (a.hash != b.hash || a.vertexCount != b.vertexCount || a.indexCount != b.indexCount ||
        std::memcmp(a.clip, b.clip, sizeof a.clip) != 0)
        return false;
    const Command& ca = lastCommands_[a.command];
    const Command& cb = commands_[b.command];
    if (ca.kind != cb.kind || ca.texture != cb.texture || ca.textureVersion != cb.textureVersion) return false;
    if (ca.kind == Command::Kind::Clear) return ca.color == cb.color;
    if (a.vertexCount && std::memcmp(lastVertices_.data() + a.firstVertex, vertices_.data() + b.firstVertex,
                                     a.vertexCount * sizeof(DeviceVertex)) != 0)
        return false;
    const int baseA = int(a.firstVertex - ca.firstVertex), baseB = int(b.firstVertex - cb.firstVertex);
    for (size_t i = 0; i < a.indexCount; ++i)
        if (lastIndices_[a.firstIndex + i] - baseA != indices_[b.firstIndex + i] - baseB) return false;
    return true;
}

namespace {
long areaOf(const SDL_Rect& r) { return long(r.w) * long(r.h); }
SDL_Rect unionOf(const SDL_Rect& a, const SDL_Rect& b) {
    int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}
bool touching(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}
}  // namespace

void RenderDevice::addDamage(std::vector<SDL_Rect>& rects, const int (&box)[4]) const {
    if (box[2] <= box[0] || box[3] <= box[1]) return;
    SDL_Rect r{box[0], box[1], box[2] - box[0], box[3] - box[1]};
    // Joined with every area it touches, so that no pixel is drawn twice in one frame (a
    // blend drawn twice would show).
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < rects.size(); ++i)
            if (touching(rects[i], r)) {
                r = unionOf(rects[i], r);
                rects.erase(rects.begin() + long(i));
                merged = true;
                break;
            }
    }
    rects.push_back(r);
}

bool RenderDevice::findDamage(std::vector<SDL_Rect>& out) {
    out.clear();
    std::vector<Item>& was = lastItems_;
    std::vector<Item>& now = items_;
    auto damageOld = [&](size_t k) {
        settle(was[k], true);
        addDamage(out, was[k].box);
    };
    auto damageNew = [&](size_t k) {
        settle(now[k], false);
        addDamage(out, now[k].box);
    };
    const size_t n = was.size(), m = now.size();
    // Items kept in the same order in both frames draw the same pixels; everything else, where
    // it was and where it is, is drawn again. A change of a few items is found again within a
    // short look ahead; farther than that, the items between count as changed.
    constexpr size_t kLookAhead = 12;
    size_t i = 0, j = 0;
    while (i < n && j < m) {
        if (sameItem(was[i], now[j])) {
            ++i;
            ++j;
            continue;
        }
        size_t skipOld = 1, skipNew = 1;
        for (size_t d = 1; d <= kLookAhead; ++d) {
            bool found = false;
            for (size_t k = 0; k <= d && !found; ++k) {
                size_t l = d - k;
                if (i + k < n && j + l < m && sameItem(was[i + k], now[j + l])) {
                    skipOld = k;
                    skipNew = l;
                    found = true;
                }
            }
            if (found) break;
        }
        for (size_t k = 0; k < skipOld && i < n; ++k) damageOld(i++);
        for (size_t l = 0; l < skipNew && j < m; ++l) damageNew(j++);
        // Changed everywhere (a scene of moving sprites): the whole frame, found out early.
        if (out.size() > kMostPieces) return false;
        long area = 0;
        for (const SDL_Rect& r : out) area += areaOf(r);
        if (area * 2 > long(width_) * long(height_)) return false;
    }
    for (; i < n; ++i) damageOld(i);
    for (; j < m; ++j) damageNew(j);
    long area = 0;
    for (const SDL_Rect& r : out) area += areaOf(r);
    // Most of the window: one whole frame costs less than many pieces.
    return area * 2 <= long(width_) * long(height_);
}

void RenderDevice::execute(const SDL_Rect* region) {
    // An empty clip rectangle hides everything; SDL would read it as no clipping at all.
    bool hidden = false;
    opaqueFrame_ = !commands_.empty() && commands_.front().kind == Command::Kind::Clear && commands_.front().color.a >= 1.f;
    // With a region every clip is cut to it, and no clip is the region itself.
    auto clipTo = [&](const SDL_Rect* clip) {
        if (!region) {
            if (clip) {
                hidden = clip->w <= 0 || clip->h <= 0;
                if (!hidden) SDL_RenderSetClipRect(renderer_, clip);
            } else {
                hidden = false;
                SDL_RenderSetClipRect(renderer_, nullptr);
            }
            return;
        }
        SDL_Rect r = *region;
        if (clip && (clip->w <= 0 || clip->h <= 0 || !SDL_IntersectRect(clip, region, &r))) r.w = r.h = 0;
        hidden = r.w <= 0 || r.h <= 0;
        if (!hidden) SDL_RenderSetClipRect(renderer_, &r);
    };
    if (region) clipTo(nullptr);
    for (const Command& c : commands_) {
        if (hidden && (c.kind == Command::Kind::Clear || c.kind == Command::Kind::Geometry)) continue;
        switch (c.kind) {
            case Command::Kind::Clear: {
                Color32 k = Color32::fromColor(c.color);
                SDL_SetRenderDrawColor(renderer_, k.r, k.g, k.b, k.a);
                if (SDL_RenderIsClipEnabled(renderer_)) {
                    SDL_Rect clip;
                    SDL_RenderGetClipRect(renderer_, &clip);
                    // A clear replaces what is there, alpha included, as a camera's clear does.
                    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
                    SDL_RenderFillRect(renderer_, &clip);
                    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
                } else {
                    SDL_RenderClear(renderer_);
                }
                break;
            }
            case Command::Kind::Clip: {
                SDL_Rect r{c.clip[0], c.clip[1], c.clip[2], c.clip[3]};
                clipTo(&r);
                break;
            }
            case Command::Kind::NoClip: clipTo(nullptr); break;
            case Command::Kind::Geometry: drawCommand(c, region); break;
        }
    }
}

void RenderDevice::setBlend(SDL_Texture* texture, Cached* info, bool blend) {
    int mode = blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    if (info->blend == mode) return;
    SDL_SetTextureBlendMode(texture, SDL_BlendMode(mode));
    info->blend = mode;
}

void RenderDevice::drawTriangles(SDL_Texture* texture, Cached* info, const DeviceVertex* vertices, const int* indices, int count) {
    if (count <= 0) return;
    if (texture) {
        setBlend(texture, info, true);
        // A copy's tint stays on the SDL texture, and the triangle path would take it too.
        if (info->tinted) {
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, 255);
            info->tinted = false;
        }
    } else if (!software_) {
        // Plain colour as white times the vertex colour, which is the colour itself: the GPU
        // then runs one program for pictures and colour alike, and a software GL (llvmpipe,
        // where there is no GPU) compiles one program less for the first frame.
        texture = whiteTexel();
    }
    int used = 0;
    for (int i = 0; i < count; ++i) used = std::max(used, indices[i] + 1);
    SDL_RenderGeometry(renderer_, texture, reinterpret_cast<const SDL_Vertex*>(vertices), used, indices, count);
}

SDL_Texture* RenderDevice::whiteTexel() {
    if (white_) return white_;
    white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (!white_) return nullptr;
    const uint32_t white = 0xFFFFFFFFu;
    SDL_UpdateTexture(white_, nullptr, &white, 4);
    SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
    // Filtered as the pictures are, so that it shares their program; one texel reads the same.
    SDL_SetTextureScaleMode(white_, SDL_ScaleModeLinear);
    return white_;
}

void RenderDevice::drawCommand(const Command& c, const SDL_Rect* region) {
    const int* idx = indices_.data() + c.firstIndex;
    int count = int(c.indexCount);
    if (region && c.firstItem + c.itemCount <= items_.size()) {
        // Only the items that reach into the region.
        filtered_.clear();
        size_t kept = 0;
        for (size_t i = c.firstItem; i < c.firstItem + c.itemCount; ++i) {
            Item& it = items_[i];
            settle(it, false);
            if (it.box[0] >= region->x + region->w || it.box[2] <= region->x || it.box[1] >= region->y + region->h ||
                it.box[3] <= region->y)
                continue;
            ++kept;
            filtered_.insert(filtered_.end(), indices_.begin() + long(it.firstIndex),
                             indices_.begin() + long(it.firstIndex + it.indexCount));
        }
        if (kept == 0) return;
        if (kept < c.itemCount) {
            idx = filtered_.data();
            count = int(filtered_.size());
        }
    }
    SDL_Texture* tex = c.texture ? upload(*c.texture) : nullptr;
    if (c.texture && !tex) return;
    Cached* info = tex ? &cache_[c.texture] : nullptr;
    drawing_ = c.texture;
    const DeviceVertex* v = vertices_.data() + c.firstVertex;
    if (!fastPaths_ || !software_) {
        drawTriangles(tex, info, v, idx, count);
        return;
    }
    // Triangles that are not copies keep their order and go to the renderer together.
    runIndices_.clear();
    int k = 0;
    for (; k + 6 <= count; k += 6) {
        // Quads come as (a, b, c) (a, c, d), corners in order around them.
        if (idx[k] == idx[k + 3] && idx[k + 2] == idx[k + 4]) {
            const DeviceVertex q[4] = {v[idx[k]], v[idx[k + 1]], v[idx[k + 2]], v[idx[k + 5]]};
            ScreenRect r;
            // Plain colour that blends stays a triangle: SDL's fill blends it a shade differently.
            if (screenRectOf(q, info ? info->width : 0, info ? info->height : 0, r) &&
                (info ? info->uniform || (r.u1 > r.u0 && r.v1 > r.v0) : r.colour[3] == 255)) {
                drawTriangles(tex, info, v, runIndices_.data(), int(runIndices_.size()));
                runIndices_.clear();
                copyRect(tex, info, r);
                continue;
            }
        }
        runIndices_.insert(runIndices_.end(), idx + k, idx + k + 6);
    }
    runIndices_.insert(runIndices_.end(), idx + k, idx + count);
    drawTriangles(tex, info, v, runIndices_.data(), int(runIndices_.size()));
}

void RenderDevice::copyRect(SDL_Texture* texture, Cached* info, const ScreenRect& r) {
    SDL_Rect dst{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
    if (dst.w <= 0 || dst.h <= 0) return;
    if (!texture || info->uniform) {
        // One colour all over: a fill of the texel times the tint, as the blend would make it.
        uint8_t k[4] = {r.colour[0], r.colour[1], r.colour[2], r.colour[3]};
        if (texture)
            for (int i = 0; i < 4; ++i) k[i] = uint8_t(int(k[i]) * int(info->colour[i]) / 255);
        if (k[3] == 0) return;
        SDL_SetRenderDrawBlendMode(renderer_, k[3] == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, k[0], k[1], k[2], k[3]);
        SDL_RenderFillRect(renderer_, &dst);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return;
    }
    SDL_Rect src{r.u0, r.v0, r.u1 - r.u0, r.v1 - r.v0};
    // A picture drawn at its own size but off whole pixels covers one pixel more or less: copied
    // at its own size it stays sharp. Only then: a slice of a sliced panel drawn at another
    // scale must cover exactly its quad's pixels, or neighbouring slices leave a seam.
    auto ownSize = [](float span, int texels) { return std::fabs(span - float(texels)) < 1.f / 256; };
    if (src.w >= 8 && std::abs(dst.w - src.w) <= 1 && ownSize(r.width, src.w)) dst.w = src.w;
    if (src.h >= 8 && std::abs(dst.h - src.h) <= 1 && ownSize(r.height, src.h)) dst.h = src.h;
    bool blend = !(info->opaque && r.colour[3] == 255);
    const bool tint = !(r.colour[0] == 255 && r.colour[1] == 255 && r.colour[2] == 255 && r.colour[3] == 255);
    if (software_ && tint) {
        // A tinted copy blends about three times slower than a plain one in SDL's blitters.
        const int from[4] = {src.x, src.y, src.w, src.h};
        if (SDL_Texture* done = tinted(texture, info, drawing_, from, dst.w, dst.h, r.colour)) {
            SDL_SetTextureBlendMode(done, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            SDL_SetTextureColorMod(done, 255, 255, 255);
            SDL_SetTextureAlphaMod(done, 255);
            SDL_RenderCopy(renderer_, done, nullptr, &dst);
            return;
        }
    }
    if (software_ && (dst.w != src.w || dst.h != src.h)) {
        const int from[4] = {src.x, src.y, src.w, src.h};
        if (SDL_Texture* done = stretched(texture, info, drawing_, from, dst.w, dst.h)) {
            SDL_SetTextureBlendMode(done, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            SDL_SetTextureColorMod(done, r.colour[0], r.colour[1], r.colour[2]);
            SDL_SetTextureAlphaMod(done, r.colour[3]);
            SDL_RenderCopy(renderer_, done, nullptr, &dst);
            return;
        }
    }
    setBlend(texture, info, blend);
    SDL_SetTextureColorMod(texture, r.colour[0], r.colour[1], r.colour[2]);
    SDL_SetTextureAlphaMod(texture, r.colour[3]);
    info->tinted = true;
    SDL_RenderCopy(renderer_, texture, &src, &dst);
}

size_t RenderDevice::StretchHash::operator()(const StretchKey& k) const {
    size_t h = std::hash<const void*>()(k.texture) ^ (std::hash<uint64_t>()(k.version) << 1);
    for (int v : {k.x, k.y, k.w, k.h, k.toW, k.toH}) h = h * 1000003u ^ size_t(v);
    return h * 1000003u ^ size_t(k.tint);
}

namespace {
uint32_t packed(const uint8_t (&k)[4]) { return uint32_t(k[0]) << 24 | uint32_t(k[1]) << 16 | uint32_t(k[2]) << 8 | k[3]; }
}  // namespace

SDL_Texture* RenderDevice::stretched(SDL_Texture* texture, Cached* info, const Texture* source, const int (&src)[4], int w, int h) {
    if (!source) return nullptr;
    static constexpr uint8_t white[4] = {255, 255, 255, 255};
    Stretched& e = stretched_[{source, info->version, src[0], src[1], src[2], src[3], w, h, packed(white)}];
    if (!frozen_) e.lastFrame = frame_;
    if (e.texture) return e.texture;
    return prepare(e, texture, info, src, w, h, white);
}

SDL_Texture* RenderDevice::tinted(SDL_Texture* texture, Cached* info, const Texture* source, const int (&src)[4], int w, int h, const uint8_t (&tint)[4]) {
    if (!source) return nullptr;
    Stretched& e = stretched_[{source, info->version, src[0], src[1], src[2], src[3], w, h, packed(tint)}];
    if (frozen_) return e.texture;
    // Asked in an earlier frame, not earlier in this one: every copy of a frame is drawn
    // alike, and the frame drawn again (whole, or in part) looks the same.
    if (e.lastFrame != frame_) ++e.asked;
    e.lastFrame = frame_;
    if (e.texture) return e.texture;
    if (e.asked < 2) return nullptr;
    return prepare(e, texture, info, src, w, h, tint);
}

SDL_Texture* RenderDevice::prepare(Stretched& e, SDL_Texture* texture, Cached* info, const int (&src)[4], int w, int h, const uint8_t (&tint)[4]) {
    e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!e.texture) return nullptr;
    // The same stretch and the same tint the renderer applies on the way to a blended copy,
    // made once: drawn unblended, the copy holds each texel times the tint, alpha included.
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, e.texture);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    setBlend(texture, info, false);
    SDL_SetTextureColorMod(texture, tint[0], tint[1], tint[2]);
    SDL_SetTextureAlphaMod(texture, tint[3]);
    info->tinted = true;
    SDL_Rect from{src[0], src[1], src[2], src[3]};
    SDL_RenderCopy(renderer_, texture, &from, nullptr);
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return e.texture;
}

void RenderDevice::dropStretched(bool all, const Texture* of) {
    for (auto it = stretched_.begin(); it != stretched_.end();) {
        // A copy last drawn after the last whole frame may still be on the screen, where the
        // parts not drawn again keep it: it goes at a later whole frame.
        bool stale = all || it->first.texture == of ||
                     (!of && it->second.lastFrame + 60 < frame_ && it->second.lastFrame < lastWholeFrame_);
        if (stale) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = stretched_.erase(it);
        } else {
            ++it;
        }
    }
}

void RenderDevice::present() {
    if (!renderer_) return;
    if (presentDamage_ && window_ && software_) {
        // The window's framebuffer holds the whole picture; only the redrawn areas go out.
        SDL_RenderFlush(renderer_);
        SDL_UpdateWindowSurfaceRects(window_, damage_.data(), int(damage_.size()));
        return;
    }
    SDL_RenderPresent(renderer_);
}

std::shared_ptr<Texture> RenderDevice::readPixels() {
    if (!renderer_) return nullptr;
    auto tex = Texture::create(width_, height_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, tex->data(), width_ * 4);
    // SDL's blitter leaves a shade of transparency where it blends onto an opaque screen.
    if (opaqueFrame_)
        for (int i = 0, n = width_ * height_; i < n; ++i) tex->data()[i].a = 255;
    return tex;
}

void RenderDevice::setVSync(bool on) {
#if SDL_VERSION_ATLEAST(2, 0, 18)
    // The software renderer has no vsync: SDL would only imitate it by sleeping in present.
    if (renderer_ && window_ && !software_) SDL_RenderSetVSync(renderer_, on ? 1 : 0);
#endif
}

}  // namespace engine
