/*
 * Collects vertices and index triples for drawing; addQuad builds on addVertex, whose returned
 * index is what addTriangle takes.
 */
#include "engine/ui/UIMesh.h"

namespace engine {

void UIMesh::clear() {
    vertices_.clear();
    indices_.clear();
}

int UIMesh::addVertex(Vec2 p, Vec2 uv, Color color) {
    vertices_.push_back({Vec3{p.x, p.y, 0}, uv, color});
    return int(vertices_.size()) - 1;
}

void UIMesh::addTriangle(int a, int b, int c) { indices_.insert(indices_.end(), {a, b, c}); }

void UIMesh::addQuad(Rect r, Vec2 uv0, Vec2 uv1, Color color) {
    // An exactly zero side adds nothing, so empty() can stay true; a negative size still makes a
    // quad.
    if (r.width == 0 || r.height == 0) return;
    int a = addVertex({r.x, r.y}, {uv0.x, uv0.y}, color);
    int b = addVertex({r.xMax(), r.y}, {uv1.x, uv0.y}, color);
    int c = addVertex({r.xMax(), r.yMax()}, {uv1.x, uv1.y}, color);
    int d = addVertex({r.x, r.yMax()}, {uv0.x, uv1.y}, color);
    addTriangle(a, b, c);
    addTriangle(a, c, d);
}

}  // namespace engine
