#include "engine/render/RenderContext.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

RenderContext::RenderContext(RenderDevice& device, const Camera& camera) : device_(device), camera_(camera) {
    // World -> device pixels as one scale and offset per axis (orthographic, y flipped).
    Rect p = camera.pixelRect();
    Vec3 c = camera.transform().position();
    float halfH = camera.orthographicSize, halfW = camera.orthographicSize * camera.aspect();
    scaleX_ = halfW > 0 ? p.width / (2 * halfW) : 0;
    scaleY_ = halfH > 0 ? p.height / (2 * halfH) : 0;
    float screenH = float(device.height());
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
    float vTop = 1.f - (r.y + r.height) / th, vBottom = 1.f - r.y / th;
    std::vector<Vertex> v = {
        {model.transformPoint({x0, y0, 0}), {u0, vBottom}, color},
        {model.transformPoint({x0 + w, y0, 0}), {u1, vBottom}, color},
        {model.transformPoint({x0 + w, y0 + h, 0}), {u1, vTop}, color},
        {model.transformPoint({x0, y0 + h, 0}), {u0, vTop}, color},
    };
    drawTriangles(tex, v, {0, 1, 2, 0, 2, 3});
}

void RenderContext::drawTriangles(const Texture* texture, const std::vector<Vertex>& vertices, const std::vector<int>& indices) {
    std::vector<RenderDevice::PixelVertex> px;
    px.reserve(vertices.size());
    for (const Vertex& v : vertices) px.push_back({toPixel(v.position), v.uv, v.color});
    device_.drawGeometry(texture, px, indices);
}

}  // namespace engine
