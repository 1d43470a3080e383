#pragma once
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"

// Reading the value kinds that layouts write: colours as "#RRGGBB[AA]" or [r, g, b, a] (0..1),
// vectors and rectangles as arrays.
namespace engine::layout {

Color readColor(const nlohmann::json& j, Color fallback);
Vec2 readVec2(const nlohmann::json& j, Vec2 fallback);
Vec3 readVec3(const nlohmann::json& j, Vec3 fallback);
Rect readRect(const nlohmann::json& j, Rect fallback);

}  // namespace engine::layout
