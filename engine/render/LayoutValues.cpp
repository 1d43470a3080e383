/*
 * Turns layout JSON into colours, vectors and rectangles, with the caller's fallback standing in
 * for what is absent or of the wrong kind.
 */
#include "engine/render/LayoutValues.h"

#include <nlohmann/json.hpp>

namespace engine::layout {

namespace {
// Falls back per element, so [3] read as a Vec2 keeps the fallback's y.
float at(const nlohmann::json& j, size_t i, float fallback) {
    return (j.is_array() && i < j.size() && j[i].is_number()) ? j[i].get<float>() : fallback;
}
}  // namespace

Color readColor(const nlohmann::json& j, Color fallback) {
    if (j.is_string()) return Color::fromHex(j.get<std::string>().c_str(), fallback);
    // A missing alpha means opaque, not the fallback's alpha.
    if (j.is_array()) return {at(j, 0, fallback.r), at(j, 1, fallback.g), at(j, 2, fallback.b), at(j, 3, 1.f)};
    return fallback;
}

Vec2 readVec2(const nlohmann::json& j, Vec2 f) { return {at(j, 0, f.x), at(j, 1, f.y)}; }

Vec3 readVec3(const nlohmann::json& j, Vec3 f) { return {at(j, 0, f.x), at(j, 1, f.y), at(j, 2, f.z)}; }

Rect readRect(const nlohmann::json& j, Rect f) { return {at(j, 0, f.x), at(j, 1, f.y), at(j, 2, f.width), at(j, 3, f.height)}; }

}  // namespace engine::layout
