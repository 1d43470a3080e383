#pragma once
#include "engine/core/Math.h"

namespace engine {

// Affine 4x4 transform, column vectors, used to compose scene object transforms.
struct Matrix4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix4 identity() { return {}; }
    // Translation * rotation (degrees, applied z, then x, then y) * scale.
    static Matrix4 trs(Vec3 position, Vec3 eulerDegrees, Vec3 scale);
    Matrix4 operator*(const Matrix4& o) const;
    Vec3 transformPoint(Vec3 p) const;
    Vec3 transformVector(Vec3 v) const;
    Matrix4 inverse() const;
};

}  // namespace engine
