#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderContext.h"

namespace engine {

// The triangles one interface element draws, in its rectangle's local space (design units).
// uv are 0..1 of the texture with v from the top, as the renderer takes them.
class UIMesh {
public:
    void clear();
    bool empty() const { return indices_.empty(); }
    int addVertex(Vec2 position, Vec2 uv, Color color);
    void addTriangle(int a, int b, int c);
    // A rectangle with its texture rectangle (uv of the bottom-left and top-right corners).
    void addQuad(Rect rect, Vec2 uvBottomLeft, Vec2 uvTopRight, Color color);
    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    std::vector<Vertex>& vertices() { return vertices_; }

private:
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
