/*
 * Builds, chains and inverts scene transforms, with the translation kept in the fourth column. In
 * a product the right-hand matrix acts first, so a parent goes on the left of its child. Points
 * pick up the translation and vectors do not, which the inverse uses to derive its own
 * translation. Apart from the product, the functions take the bottom row to be 0, 0, 0, 1 without
 * reading it.
 */
#include "engine/core/Matrix4.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.f;

Matrix4 rotationX(float deg) {
    float c = std::cos(deg * kDegToRad), s = std::sin(deg * kDegToRad);
    Matrix4 r;
    r.m[1][1] = c; r.m[1][2] = -s;
    r.m[2][1] = s; r.m[2][2] = c;
    return r;
}
Matrix4 rotationY(float deg) {
    float c = std::cos(deg * kDegToRad), s = std::sin(deg * kDegToRad);
    Matrix4 r;
    r.m[0][0] = c; r.m[0][2] = s;
    r.m[2][0] = -s; r.m[2][2] = c;
    return r;
}
Matrix4 rotationZ(float deg) {
    float c = std::cos(deg * kDegToRad), s = std::sin(deg * kDegToRad);
    Matrix4 r;
    r.m[0][0] = c; r.m[0][1] = -s;
    r.m[1][0] = s; r.m[1][1] = c;
    return r;
}
}  // namespace

Matrix4 Matrix4::operator*(const Matrix4& o) const {
    Matrix4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float v = 0;
            for (int k = 0; k < 4; ++k) v += m[i][k] * o.m[k][j];
            r.m[i][j] = v;
        }
    return r;
}

Matrix4 Matrix4::trs(Vec3 p, Vec3 e, Vec3 s) {
    Matrix4 r;
    // The rightmost factor reaches the vector first, hence z, x, y. A turn about z alone needs no
    // products.
    if (e.x != 0 || e.y != 0) r = rotationY(e.y) * rotationX(e.x) * rotationZ(e.z);
    else if (e.z != 0) r = rotationZ(e.z);
    // Scaling columns equals multiplying by a scale matrix on the right, so scale acts before
    // rotation: with scale (2, 1, 1) and a 90 degree z turn, (1, 0, 0) becomes (2, 0, 0), then
    // about (0, 2, 0).
    for (int i = 0; i < 3; ++i) {
        r.m[i][0] *= s.x;
        r.m[i][1] *= s.y;
        r.m[i][2] *= s.z;
    }
    r.m[0][3] = p.x;
    r.m[1][3] = p.y;
    r.m[2][3] = p.z;
    return r;
}

Vec3 Matrix4::transformPoint(Vec3 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

Vec3 Matrix4::transformVector(Vec3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
            m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Matrix4 Matrix4::inverse() const {
    // Affine inverse: invert the 3x3 part, then the translation.
    const float a = m[0][0], b = m[0][1], c = m[0][2];
    const float d = m[1][0], e = m[1][1], f = m[1][2];
    const float g = m[2][0], h = m[2][1], i = m[2][2];
    float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    Matrix4 r;
    // For a trs matrix det is the product of the scales, so 0.001 on each axis (1e-9) still
    // inverts.
    if (std::fabs(det) < 1e-12f) {
        // A zero scale flattens the object; fall back to the translation alone.
        r.m[0][3] = -m[0][3]; r.m[1][3] = -m[1][3]; r.m[2][3] = -m[2][3];
        return r;
    }
    float inv = 1.f / det;
    r.m[0][0] = (e * i - f * h) * inv; r.m[0][1] = (c * h - b * i) * inv; r.m[0][2] = (b * f - c * e) * inv;
    r.m[1][0] = (f * g - d * i) * inv; r.m[1][1] = (a * i - c * g) * inv; r.m[1][2] = (c * d - a * f) * inv;
    r.m[2][0] = (d * h - e * g) * inv; r.m[2][1] = (b * g - a * h) * inv; r.m[2][2] = (a * e - b * d) * inv;
    Vec3 t{m[0][3], m[1][3], m[2][3]};
    // From p = A * x + t follows x = inverse(A) * p - inverse(A) * t, so the old translation goes
    // through the inverted 3x3 part and is negated.
    Vec3 it = r.transformVector(t);
    r.m[0][3] = -it.x; r.m[1][3] = -it.y; r.m[2][3] = -it.z;
    return r;
}

}  // namespace engine
