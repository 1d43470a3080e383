/*
 * Cuts triangles down to the part inside all of the given convex, counter-clockwise regions, and
 * tests points against one such polygon. Both rest on the sign of side(), where a point on an edge
 * counts as inside.
 */
#include "engine/ui/PolygonClipper.h"

namespace engine {

namespace {
Vertex mix(const Vertex& a, const Vertex& b, float t) {
    return {Vec3::lerp(a.position, b.position, t), a.uv + (b.uv - a.uv) * t, Color::lerp(a.color, b.color, t)};
}

// Signed distance-like value: positive inside the edge a->b of a counter-clockwise polygon.
float side(Vec2 a, Vec2 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// True for a polygon without corners, so an empty region clips nothing away in clip; contains asks
// for three corners first.
bool insideAll(const std::vector<Vec2>& poly, Vec2 p) {
    for (size_t i = 0; i < poly.size(); ++i)
        if (side(poly[i], poly[(i + 1) % poly.size()], p) < 0) return false;
    return true;
}
}  // namespace

bool PolygonClipper::contains(const std::vector<Vec2>& polygon, Vec2 point) {
    return polygon.size() >= 3 && insideAll(polygon, point);
}

void PolygonClipper::clip(const std::vector<Vertex>& in, const std::vector<int>& indices,
                          const std::vector<const std::vector<Vec2>*>& regions, std::vector<Vertex>& outV,
                          std::vector<int>& outI) {
    std::vector<Vertex> poly, next;
    // Output is appended with indices counted from the current end of outV, so several calls can
    // share the same buffers.
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const Vertex& v0 = in[size_t(indices[t])];
        const Vertex& v1 = in[size_t(indices[t + 1])];
        const Vertex& v2 = in[size_t(indices[t + 2])];
        // Most triangles lie wholly inside: keep them as they are.
        bool whole = true;
        for (const auto* r : regions)
            if (!insideAll(*r, v0.position.xy()) || !insideAll(*r, v1.position.xy()) || !insideAll(*r, v2.position.xy())) {
                whole = false;
                break;
            }
        if (whole) {
            int base = int(outV.size());
            outV.insert(outV.end(), {v0, v1, v2});
            outI.insert(outI.end(), {base, base + 1, base + 2});
            continue;
        }
        poly = {v0, v1, v2};
        for (const auto* r : regions) {
            const auto& region = *r;
            // Trims the polygon by one edge at a time, each pass working on what the last one
            // left.
            for (size_t e = 0; e < region.size() && !poly.empty(); ++e) {
                Vec2 a = region[e], b = region[(e + 1) % region.size()];
                next.clear();
                for (size_t i = 0; i < poly.size(); ++i) {
                    const Vertex& p = poly[i];
                    const Vertex& q = poly[(i + 1) % poly.size()];
                    float sp = side(a, b, p.position.xy()), sq = side(a, b, q.position.xy());
                    if (sp >= 0) next.push_back(p);
                    // The sides differ here, so the divisor cannot be zero. With sp 3 and sq -1
                    // the crossing lies at 0.75 of the way from p to q.
                    if ((sp >= 0) != (sq >= 0)) next.push_back(mix(p, q, sp / (sp - sq)));
                }
                poly.swap(next);
            }
        }
        if (poly.size() < 3) continue;
        int base = int(outV.size());
        outV.insert(outV.end(), poly.begin(), poly.end());
        // Convex cuts leave a convex polygon, so a fan from its first corner covers it: five
        // corners give three triangles.
        for (size_t i = 1; i + 1 < poly.size(); ++i) outI.insert(outI.end(), {base, base + int(i), base + int(i) + 1});
    }
}

}  // namespace engine
