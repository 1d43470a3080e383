#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Matrix4.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class Camera;
class Sprite;
class Texture;

// One textured, coloured vertex in world space (uv 0..1 of the texture, v from the top).
struct Vertex {
    Vec3 position;
    Vec2 uv;
    Color color;
};

// What a renderable draws through: world-space geometry, projected by the current camera and
// clipped to its viewport (and to any clip rectangle pushed on top of it).
class RenderContext {
public:
    RenderContext(RenderDevice& device, const Camera& camera);
    const Camera& camera() const { return camera_; }
    RenderDevice& device() { return device_; }

    // A sprite placed by a world matrix (its pivot at the origin), tinted by `color`.
    void drawSprite(const Sprite& sprite, const Matrix4& model, Color color);
    // Triangles (three indices each) in world space; no texture draws plain colour.
    void drawTriangles(const Texture* texture, const std::vector<Vertex>& vertices, const std::vector<int>& indices);
    // Device pixel (top-left origin) of a world point.
    Vec2 toPixel(Vec3 world) const;

    // Masks: drawing is clipped to the intersection of the pushed world rectangles.
    void pushClip(Rect worldRect);
    void popClip();

private:
    void applyClip();
    RenderDevice& device_;
    const Camera& camera_;
    float scaleX_, scaleY_, offsetX_, offsetY_;
    Rect viewport_;  // device pixels, origin bottom-left
    std::vector<Rect> clips_;
    std::vector<RenderDevice::PixelVertex> pixels_;  // kept between calls: no allocation per element
};

}  // namespace engine
