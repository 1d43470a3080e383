#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderContext.h"

namespace engine {

// Cuts triangles to convex regions (the masks' rectangles and ellipses) on the CPU, so that
// masks need no stencil and rotated masks clip as exactly as straight ones.
class PolygonClipper {
public:
    // Appends the parts of `in` (triangles by `indices`) inside every region to `out`.
    static void clip(const std::vector<Vertex>& in, const std::vector<int>& indices,
                     const std::vector<const std::vector<Vec2>*>& regions, std::vector<Vertex>& outVertices,
                     std::vector<int>& outIndices);
    // Whether a point lies inside a counter-clockwise convex polygon.
    static bool contains(const std::vector<Vec2>& polygon, Vec2 point);
};

}  // namespace engine
