/*
 * Projects world-space sprites and triangles to device pixels and hands them to the render device.
 * The constructor reduces the camera to one scale and offset per axis, which toPixel() applies to
 * every point, so moving or zooming the camera afterwards does not change an existing context.
 * Clips form a stack whose entries are already cut to the one below, so only the top is sent to
 * the device. Draws fall under the clip last sent, so pushClip() and popClip() must be paired
 * around them.
 */
#include "engine/render/RenderContext.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
Rect intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rectangles that do not overlap give a zero size, never a negative one; the device draws
    // nothing under such a clip.
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}
}  // namespace

RenderContext::RenderContext(RenderDevice& device, const Camera& camera) : device_(device), camera_(camera) {
    // World -> device pixels as one scale and offset per axis (orthographic, y flipped).
    Rect p = camera.pixelRect();
    viewport_ = p;
    Vec3 c = camera.transform().position();
    float halfH = camera.orthographicSize, halfW = camera.orthographicSize * camera.aspect();
    // A camera of no size gets scale 0 instead of a division by zero.
    scaleX_ = halfW > 0 ? p.width / (2 * halfW) : 0;
    scaleY_ = halfH > 0 ? p.height / (2 * halfH) : 0;
    float screenH = float(device.height());
    // With a viewport 800 wide at x 0, halfW 8 and the camera at x 2, the scale is 50 and the
    // offset 300, so world x 2 lands on 400, the middle.
    offsetX_ = p.x + (halfW - c.x) * scaleX_;
    // device y = screenH - (p.y + (wy - c.y + halfH) * scaleY)
    offsetY_ = screenH - p.y - (halfH - c.y) * scaleY_;
}

Vec2 RenderContext::toPixel(Vec3 w) const { return {offsetX_ + w.x * scaleX_, offsetY_ - w.y * scaleY_}; }

void RenderContext::drawSprite(const Sprite& sprite, const Matrix4& model, Color color) {
    const Texture* tex = sprite.texture().get();
    if (!tex || tex->width() == 0 || tex->height() == 0) return;
    Rect r = sprite.rect();
    float ppu = sprite.pixelsPerUnit();
    float w = r.width / ppu, h = r.height / ppu;
    float x0 = -sprite.pivot().x * w, y0 = -sprite.pivot().y * h;
    float tw = float(tex->width()), th = float(tex->height());
    // Sprite rectangles count rows from the bottom; texture uv rows from the top.
    float u0 = r.x / tw, u1 = (r.x + r.width) / tw;
    // In a texture 64 high, a sprite at y 0 with height 16 spans v 0.75 to 1.
    float vTop = 1.f - (r.y + r.height) / th, vBottom = 1.f - r.y / th;
    const Vec3 local[4] = {{x0, y0, 0}, {x0 + w, y0, 0}, {x0 + w, y0 + h, 0}, {x0, y0 + h, 0}};
    const Vec2 uv[4] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
    Color32 k = Color32::fromColor(color);
    RenderDevice::DeviceVertex q[4];
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
    for (int i = 0; i < 4; ++i) {
        Vec2 px = toPixel(model.transformPoint(local[i]));
        q[i] = {px.x, px.y, k.r, k.g, k.b, k.a, uv[i].x, uv[i].y};
        minX = std::min(minX, px.x);
        maxX = std::max(maxX, px.x);
        minY = std::min(minY, px.y);
        maxY = std::max(maxY, px.y);
    }
    // Off-viewport sprites cost nothing downstream (device y runs top-down).
    float top = float(device_.height()) - viewport_.yMax(), bottom = float(device_.height()) - viewport_.y;
    // Tests the corners' bounding box against the whole viewport, not the pushed clips, which the
    // device applies itself.
    if (maxX < viewport_.x || minX > viewport_.xMax() || maxY < top || minY > bottom) return;
    device_.drawQuad(tex, q);
}

void RenderContext::drawTriangles(const Texture* texture, const std::vector<Vertex>& vertices, const std::vector<int>& indices) {
    pixels_.clear();
    // One pixel vertex per input vertex, in order, so the indices stay valid unchanged.
    for (const Vertex& v : vertices) pixels_.push_back({toPixel(v.position), v.uv, v.color});
    device_.drawGeometry(texture, pixels_, indices);
}

void RenderContext::pushClip(Rect world) {
    Vec2 a = toPixel({world.x, world.y, 0}), b = toPixel({world.xMax(), world.yMax(), 0});
    float h = float(device_.height());
    // Device pixels with the origin bottom-left, as viewports are given.
    Rect px{std::min(a.x, b.x), h - std::max(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    Rect top = clips_.empty() ? viewport_ : clips_.back();
    clips_.push_back(intersect(top, px));
    applyClip();
}

void RenderContext::popClip() {
    // A pop without a push is ignored; popping the last clip brings back the viewport.
    if (clips_.empty()) return;
    clips_.pop_back();
    applyClip();
}

void RenderContext::applyClip() { device_.setViewport(clips_.empty() ? viewport_ : clips_.back()); }

}  // namespace engine
