/*
 * Draws a sprite, or a plain coloured rectangle when there is none, into the interface mesh. Each
 * populateMesh call on a non-empty rectangle first lets resolveSprite settle drawn_, then hands
 * the rectangle to addSimple, addSliced or addFilled, which find their texture coordinates through
 * UvMap. The picture comes from a sprite object or from a path, and a non-empty path decides over
 * the object. mainTexture reads drawn_ too, so after a new path it returns null until populateMesh
 * has resolved it.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIMesh.h"
#include "engine/ui/UISpriteCache.h"

ENGINE_REGISTER_COMPONENT(engine::Image, "Image")

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;

// Texture uv (v from the top) of a point given as fractions of the sprite's rectangle.
struct UvMap {
    float u0 = 0, u1 = 1, vBottom = 1, vTop = 0;
    // Sprite rectangles count y from the bottom and v runs from the top, hence the flips: y 32 to
    // 96 in a texture 128 high gives vBottom 0.75 and vTop 0.25. Without a sprite or texture the
    // defaults span the whole 0 to 1.
    explicit UvMap(const Sprite* s) {
        if (!s || !s->texture()) return;
        Rect r = s->rect();
        float tw = float(s->texture()->width()), th = float(s->texture()->height());
        u0 = r.x / tw;
        u1 = r.xMax() / tw;
        vBottom = 1 - r.y / th;
        vTop = 1 - r.yMax() / th;
    }
    Vec2 at(float fx, float fy) const { return {u0 + (u1 - u0) * fx, vBottom + (vTop - vBottom) * fy}; }
};

// Follows a ray from c to the first side it meets, taking the nearer of the vertical and the
// horizontal hit. c must lie inside the rectangle or on its edge.
Vec2 rayToEdge(Rect r, Vec2 c, float degrees) {
    float a = degrees * kPi / 180.f;
    Vec2 d{std::cos(a), std::sin(a)};
    const float inf = 1e30f;
    // A ray nearly parallel to a pair of sides must not count them. From the middle of the bottom
    // edge towards 180 degrees, rounding can leave d.y a hair below zero; the distance to the
    // bottom would then be 0 and the point would stay at c.
    float tx = d.x > 1e-6f ? (r.xMax() - c.x) / d.x : d.x < -1e-6f ? (r.x - c.x) / d.x : inf;
    float ty = d.y > 1e-6f ? (r.yMax() - c.y) / d.y : d.y < -1e-6f ? (r.y - c.y) / d.y : inf;
    float t = std::max(0.f, std::min(tx, ty));
    return {c.x + d.x * t, c.y + d.y * t};
}

// An unknown name logs a warning and returns the fallback, so loadProperties keeps the type it
// had.
Image::Type typeNamed(const std::string& s, Image::Type fallback) {
    if (s == "Simple") return Image::Type::Simple;
    if (s == "Sliced") return Image::Type::Sliced;
    if (s == "Filled") return Image::Type::Filled;
    Log::warning("Unknown image type '" + s + "'");
    return fallback;
}

Image::FillMethod methodNamed(const std::string& s, Image::FillMethod fallback) {
    if (s == "Horizontal") return Image::FillMethod::Horizontal;
    if (s == "Vertical") return Image::FillMethod::Vertical;
    if (s == "Radial90") return Image::FillMethod::Radial90;
    if (s == "Radial180") return Image::FillMethod::Radial180;
    if (s == "Radial360") return Image::FillMethod::Radial360;
    Log::warning("Unknown fill method '" + s + "'");
    return fallback;
}
}  // namespace

void Image::setFillAmount(float amount) { fillAmount_ = clamp01(amount); }

void Image::setSprite(std::shared_ptr<Sprite> sprite) {
    sprite_ = std::move(sprite);
    path_.clear();
    drawn_ = sprite_;
}

void Image::setSpritePath(const std::string& path) {
    if (path == path_ && drawn_) return;
    sprite_.reset();
    // drawn_ has to go as well: resolveSprite loads a bitmap only while drawn_ is empty, and would
    // measure a new SVG against the old texture.
    drawn_.reset();
    path_ = path;
}

Vec2 Image::preferredSize() {
    if (!path_.empty()) {
        Vec2 size;
        Sprite::Border border;
        // -1 means no size to offer: setNativeSize then leaves the rectangle alone and
        // LayoutUtility looks further.
        if (!UISpriteCache::describe(path_, size, border)) return {-1, -1};
        // A sliced panel can shrink to its corners.
        if (type == Type::Sliced) return {border.left + border.right, border.bottom + border.top};
        return size;
    }
    if (sprite_) return {sprite_->rect().width * 100.f / sprite_->pixelsPerUnit(), sprite_->rect().height * 100.f / sprite_->pixelsPerUnit()};
    return {-1, -1};
}

void Image::setNativeSize() {
    Vec2 s = preferredSize();
    if (auto* rt = rectTransform(); rt && s.x >= 0) rt->setSize(s);
}

const Texture* Image::mainTexture() const { return drawn_ ? drawn_->texture().get() : nullptr; }

void Image::resolveSprite(Vec2 size, float pixelScale) {
    if (path_.empty()) {
        drawn_ = sprite_;
        return;
    }
    if (!UISpriteCache::isVector(path_)) {
        if (!drawn_) drawn_ = UISpriteCache::scaled(path_, 1);
        return;
    }
    // A sliced SVG is rasterised by the pixel scale alone, not by the rectangle's size, because
    // addSliced does the stretching and keeps the corners at their own size.
    if (type == Type::Sliced) {
        drawn_ = UISpriteCache::scaled(path_, pixelScale);
        return;
    }
    int w = std::max(1, int(std::lround(size.x * pixelScale))), h = std::max(1, int(std::lround(size.y * pixelScale)));
    if (drawn_ && drawn_->texture()) {
        // Within a pixel of what is drawn already: not worth another rasterisation. The SVG
        // keeps its aspect, so compare with the size it would come out at.
        Vec2 native;
        Sprite::Border border;
        if (UISpriteCache::describe(path_, native, border) && native.x > 0 && native.y > 0) {
            // A 100 by 50 SVG asked to fill 200 by 200 pixels gets fit 2, so 200 by 100 is the
            // size to compare with.
            float fit = std::min(float(w) / native.x, float(h) / native.y);
            float ew = native.x * fit, eh = native.y * fit;
            if (std::fabs(ew - float(drawn_->texture()->width())) <= 1.f && std::fabs(eh - float(drawn_->texture()->height())) <= 1.f)
                return;
        }
    }
    drawn_ = UISpriteCache::sized(path_, w, h);
}

void Image::populateMesh(UIMesh& mesh, float pixelScale) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    if (r.width <= 0 || r.height <= 0) return;
    resolveSprite({r.width, r.height}, pixelScale);
    switch (type) {
        case Type::Simple: addSimple(mesh, r); break;
        case Type::Sliced: addSliced(mesh, r, pixelScale); break;
        case Type::Filled: addFilled(mesh, r); break;
    }
}

void Image::addSimple(UIMesh& mesh, Rect r) {
    if (preserveAspect && drawn_ && drawn_->rect().height > 0) {
        float aspect = drawn_->rect().width / drawn_->rect().height;
        // Fits the picture inside and centres it: aspect 1 in a 200 by 100 rectangle gives w 100,
        // starting 50 in from the left.
        if (r.width / r.height > aspect) {
            float w = r.height * aspect;
            r = {r.x + (r.width - w) / 2, r.y, w, r.height};
        } else {
            float h = r.width / aspect;
            r = {r.x, r.y + (r.height - h) / 2, r.width, h};
        }
    }
    UvMap uv(drawn_.get());
    mesh.addQuad(r, uv.at(0, 0), uv.at(1, 1), color);
}

void Image::addSliced(UIMesh& mesh, Rect r, float pixelScale) {
    if (!drawn_) {
        addSimple(mesh, r);
        return;
    }
    Sprite::Border b = drawn_->border();
    if (b.left + b.right + b.top + b.bottom <= 0) {
        addSimple(mesh, r);
        return;
    }
    Rect sr = drawn_->rect();
    // Borders in design units: sprite pixels over the sprite's pixels per design unit.
    float unitsPerPixel = 100.f / drawn_->pixelsPerUnit();
    float L = b.left * unitsPerPixel, R = b.right * unitsPerPixel, B = b.bottom * unitsPerPixel, T = b.top * unitsPerPixel;
    // A rectangle smaller than its borders shrinks them alike rather than overlapping.
    if (L + R > r.width && L + R > 0) {
        // Borders of 30 and 10 in a width of 20 give k 0.5, so 15 and 5.
        float k = r.width / (L + R);
        L *= k;
        R *= k;
    }
    if (B + T > r.height && B + T > 0) {
        float k = r.height / (B + T);
        B *= k;
        T *= k;
    }
    (void)pixelScale;
    float xs[4] = {r.x, r.x + L, r.xMax() - R, r.xMax()};
    float ys[4] = {r.y, r.y + B, r.yMax() - T, r.yMax()};
    // The texture cuts stay at the full border fractions even when the drawn borders have shrunk,
    // so corners are scaled, not cropped.
    float us[4] = {0, b.left / sr.width, 1 - b.right / sr.width, 1};
    float vs[4] = {0, b.bottom / sr.height, 1 - b.top / sr.height, 1};
    UvMap uv(drawn_.get());
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !fillCenter) continue;
            mesh.addQuad({xs[x], ys[y], xs[x + 1] - xs[x], ys[y + 1] - ys[y]}, uv.at(us[x], vs[y]), uv.at(us[x + 1], vs[y + 1]), color);
        }
}

void Image::addFilled(UIMesh& mesh, Rect r) {
    float f = fillAmount_;
    if (f <= 0) return;
    UvMap uv(drawn_.get());
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        bool horizontal = fillMethod == FillMethod::Horizontal;
        bool fromFar = fillOrigin == 1;
        float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
        // The rectangle and the uvs are cut to the same part, so the picture is revealed rather
        // than squeezed: 0.25 from the far side covers 0.75 to 1.
        if (horizontal) (fromFar ? u0 : u1) = fromFar ? 1 - f : f;
        else (fromFar ? v0 : v1) = fromFar ? 1 - f : f;
        Rect part{r.x + u0 * r.width, r.y + v0 * r.height, (u1 - u0) * r.width, (v1 - v0) * r.height};
        mesh.addQuad(part, uv.at(u0, v0), uv.at(u1, v1), color);
        return;
    }
    // Radial: a fan from the centre (an edge's middle, a corner) swept over the fill's share.
    Vec2 c;
    float start, sweep;
    // Wraps any origin into 0 to 3 for the tables below, negatives too: -1 becomes 3.
    int o = ((fillOrigin % 4) + 4) % 4;
    float dir = fillClockwise ? -1.f : 1.f;
    if (fillMethod == FillMethod::Radial360) {
        static const float origin[4] = {-90, 0, 90, 180};
        c = r.center();
        start = origin[o];
        sweep = dir * 360.f * f;
    } else if (fillMethod == FillMethod::Radial180) {
        // Origins of a half fill: bottom, left, top, right edge; it sweeps into the rectangle.
        static const float inward[4] = {90, 0, -90, 180};
        static const Vec2 at[4] = {{.5f, 0}, {0, .5f}, {.5f, 1}, {1, .5f}};
        c = {r.x + at[o].x * r.width, r.y + at[o].y * r.height};
        // The fill begins half a full sweep back from the inward direction. Clockwise from the
        // bottom edge that is 90 + 90 = 180, so it runs from the left over the top to the right.
        start = inward[o] - dir * 90.f;
        sweep = dir * 180.f * f;
    } else {
        // Corners of a quarter fill: bottom-left, top-left, top-right, bottom-right.
        static const float inward[4] = {45, -45, -135, 135};
        static const Vec2 at[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        c = {r.x + at[o].x * r.width, r.y + at[o].y * r.height};
        start = inward[o] - dir * 45.f;
        sweep = dir * 90.f * f;
    }
    std::vector<float> angles{0.f};
    Vec2 corners[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
    // Each corner the sweep passes gets its own vertex, or the fan would cut it off. In a square
    // filled a quarter clockwise from the bottom, the bottom-left corner lies at -135 degrees,
    // which is 45 along a sweep of 90, and is kept.
    for (Vec2 k : corners) {
        Vec2 d = k - c;
        if (d.length() < 1e-4f) continue;
        float a = std::atan2(d.y, d.x) * 180.f / kPi;
        // The corner's angle as a distance along the sweep.
        float along = (a - start) * dir;
        along = std::fmod(along, 360.f);
        if (along < 0) along += 360.f;
        if (along > 0 && along < std::fabs(sweep)) angles.push_back(along);
    }
    angles.push_back(std::fabs(sweep));
    // The fan joins neighbouring angles, so the corners must be put in sweep order first.
    std::sort(angles.begin(), angles.end());
    auto vertexAt = [&](Vec2 p) {
        return mesh.addVertex(p, uv.at((p.x - r.x) / r.width, (p.y - r.y) / r.height), color);
    };
    int centre = vertexAt(c);
    int prev = -1;
    for (float along : angles) {
        int v = vertexAt(rayToEdge(r, c, start + dir * along));
        if (prev >= 0) mesh.addTriangle(centre, prev, v);
        prev = v;
    }
}

void Image::loadProperties(const nlohmann::json& p, const LoadContext& context) {
    Graphic::loadProperties(p, context);
    if (auto s = p.find("sprite"); s != p.end() && s->is_string()) setSpritePath(s->get<std::string>());
    if (auto t = p.find("imageType"); t != p.end() && t->is_string()) type = typeNamed(t->get<std::string>(), type);
    if (auto m = p.find("fillMethod"); m != p.end() && m->is_string()) fillMethod = methodNamed(m->get<std::string>(), fillMethod);
    fillOrigin = p.value("fillOrigin", fillOrigin);
    fillClockwise = p.value("fillClockwise", fillClockwise);
    fillCenter = p.value("fillCenter", fillCenter);
    preserveAspect = p.value("preserveAspect", preserveAspect);
    if (p.contains("fillAmount") && p["fillAmount"].is_number()) setFillAmount(p["fillAmount"].get<float>());
    // Comes last because the size depends on the path and type read above.
    if (p.value("nativeSize", false)) setNativeSize();
}

}  // namespace engine
