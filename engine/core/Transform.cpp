/*
 * Works out world values by walking from an object up through its parents on every call. Nothing
 * is cached, so a moved parent shows at the next read. Points go through full matrices, while
 * angles and scales are combined axis by axis.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Matrix4.h"

namespace engine {

namespace {
Matrix4 localMatrix(const Transform& t) {
    return Matrix4::trs(t.localPosition(), t.localEulerAngles(), t.localScale());
}
Matrix4 worldMatrix(const Transform& t) {
    Matrix4 m = localMatrix(t);
    // Each parent multiplies on the left, so the object's own matrix applies first and the root's
    // last.
    for (auto p = t.gameObject().parent(); p; p = p->parent()) m = localMatrix(p->transform()) * m;
    return m;
}
Matrix4 parentWorldMatrix(const Transform& t) {
    auto p = t.gameObject().parent();
    return p ? worldMatrix(p->transform()) : Matrix4::identity();
}
}  // namespace

Matrix4 Transform::localToWorldMatrix() const { return worldMatrix(*this); }

Vec3 Transform::position() const { return worldMatrix(*this).transformPoint({}); }

void Transform::setPosition(Vec3 world) {
    // Under one unturned, unscaled parent at x = 10, a world x of 12 stores 2.
    localPosition_ = parentWorldMatrix(*this).inverse().transformPoint(world);
}

Vec3 Transform::eulerAngles() const {
    Vec3 e = localEuler_;
    for (auto p = owner_.parent(); p; p = p->parent()) e = e + p->transform().localEulerAngles();
    return e;
}

void Transform::setEulerAngles(Vec3 world) {
    Vec3 parentEuler{};
    for (auto p = owner_.parent(); p; p = p->parent()) parentEuler = parentEuler + p->transform().localEulerAngles();
    // With parents at z = 30 and 15, a world z of 90 stores 45.
    localEuler_ = world - parentEuler;
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (auto p = owner_.parent(); p; p = p->parent()) {
        Vec3 ps = p->transform().localScale();
        s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
    }
    return s;
}

Vec3 Transform::transformPoint(Vec3 local) const { return worldMatrix(*this).transformPoint(local); }

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    return worldMatrix(*this).inverse().transformPoint(world);
}

}  // namespace engine
