/*
 * Builds a polyline into one ribbon of triangles and hands it to the render context in world
 * space. Drawing first places the points and drops repeats, then measures the distance along them,
 * which sets width and colour at each point. Each point yields a left and a right vertex, and
 * neighbouring pairs are joined into quads.
 */
#include "engine/render/LineRenderer.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/LayoutValues.h"
#include "engine/render/RenderContext.h"

ENGINE_REGISTER_COMPONENT(engine::LineRenderer, "LineRenderer")

namespace engine {

namespace {
Vec2 normalized(Vec2 v) {
    float l = v.length();
    return l > 0 ? v / l : Vec2{0, 0};
}
Vec2 leftNormal(Vec2 d) { return {-d.y, d.x}; }
float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
}  // namespace

// Writing past the end grows the list, and the gap is filled with default points; a negative index
// is ignored.
void LineRenderer::setPosition(int index, Vec3 point) {
    if (index < 0) return;
    if (size_t(index) >= points_.size()) points_.resize(size_t(index) + 1);
    points_[size_t(index)] = point;
}

Vec3 LineRenderer::position(int index) const {
    return (index >= 0 && size_t(index) < points_.size()) ? points_[size_t(index)] : Vec3{};
}

void LineRenderer::draw(RenderContext& context) {
    if (points_.size() < 2 || (startColor.a <= 0 && endColor.a <= 0)) return;
    // World points, without repeats (a zero-length segment has no direction).
    std::vector<Vec3> pts;
    pts.reserve(points_.size() + 1);
    Matrix4 m = useWorldSpace ? Matrix4::identity() : transform().localToWorldMatrix();
    for (const Vec3& p : points_) {
        Vec3 w = useWorldSpace ? p : m.transformPoint(p);
        // Only x and y count, so a point that differs from the last kept one in z alone is
        // dropped.
        if (pts.empty() || (w - pts.back()).xy().length() > 1e-6f) pts.push_back(w);
    }
    bool closed = loop && pts.size() > 2;
    // A loop whose points already end at the start would otherwise get a zero-length closing
    // segment from the push below.
    if (closed && (pts.front() - pts.back()).xy().length() <= 1e-6f) pts.pop_back();
    if (pts.size() < 2) return;
    if (closed) pts.push_back(pts.front());
    size_t n = pts.size();

    std::vector<float> along(n, 0.f);
    for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + (pts[i] - pts[i - 1]).xy().length();
    float total = along.back() > 0 ? along.back() : 1.f;

    std::vector<Vertex> verts;
    verts.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        Vec2 in, out;
        // In a loop the first and last points coincide; both take the last segment as incoming and
        // the first as outgoing, so the ribbon's ends share one mitre direction.
        if (i > 0) in = normalized((pts[i] - pts[i - 1]).xy());
        else if (closed) in = normalized((pts[n - 1] - pts[n - 2]).xy());
        if (i + 1 < n) out = normalized((pts[i + 1] - pts[i]).xy());
        else if (closed) out = normalized((pts[1] - pts[0]).xy());
        if (i == 0 && !closed) in = out;
        if (i + 1 == n && !closed) out = in;
        Vec2 nIn = leftNormal(in), nOut = leftNormal(out);
        Vec2 miter = normalized(nIn + nOut);
        // A line doubling straight back has opposite normals that sum to zero, which leaves no
        // mitre direction.
        if (miter.length() == 0) miter = nOut;
        float t = along[i] / total;
        float half = lerp(startWidth, endWidth, t) * 0.5f;
        // The miter keeps the line's width across a corner; past 4x it is cut back (bevel-like).
        float cosine = dot(miter, nOut);
        // At a right angle the cosine is about 0.707, so a half width of 0.05 reaches 0.0707 along
        // the mitre.
        float reach = cosine > 0.25f ? half / cosine : half * 4.f;
        Vec2 offset = miter * reach;
        Color c = Color::lerp(startColor, endColor, t);
        Vec3 p = pts[i];
        verts.push_back({{p.x + offset.x, p.y + offset.y, p.z}, {0, 0}, c});
        verts.push_back({{p.x - offset.x, p.y - offset.y, p.z}, {0, 1}, c});
    }
    std::vector<int> idx;
    idx.reserve((n - 1) * 6);
    for (size_t i = 0; i + 1 < n; ++i) {
        int a = int(i * 2);
        // Even vertices are left, odd ones right: the first segment gives 0, 1, 3 and 0, 3, 2.
        // This corner order is the one RenderDevice::drawCommand recognises as a quad.
        idx.insert(idx.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
    context.drawTriangles(nullptr, verts, idx);
}

void LineRenderer::loadProperties(const nlohmann::json& p, const LoadContext&) {
    sortingOrder = p.value("sortingOrder", sortingOrder);
    startWidth = p.value("startWidth", startWidth);
    endWidth = p.value("endWidth", endWidth);
    // Read after startWidth and endWidth, so the single width overrides both; "color" does the
    // same below.
    if (p.contains("width")) setWidth(p.value("width", startWidth));
    if (p.contains("startColor")) startColor = layout::readColor(p["startColor"], startColor);
    if (p.contains("endColor")) endColor = layout::readColor(p["endColor"], endColor);
    if (p.contains("color")) setColor(layout::readColor(p["color"], startColor));
    useWorldSpace = p.value("useWorldSpace", useWorldSpace);
    loop = p.value("loop", loop);
    if (auto it = p.find("positions"); it != p.end() && it->is_array()) {
        // An array replaces the old points, even when empty; an unreadable entry still adds a
        // point at the origin.
        points_.clear();
        for (const auto& q : *it) points_.push_back(layout::readVec3(q, {}));
    }
}

}  // namespace engine
