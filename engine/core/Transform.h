#pragma once
#include "engine/core/Math.h"
#include "engine/core/Matrix4.h"

namespace engine {

class GameObject;

// Position, rotation (Euler degrees: x and y tilt, z the in-plane angle) and scale of a scene
// object relative to its parent. World values compose the parents' transforms; x/y tilts only
// foreshorten (the engine draws orthographically), as a card flip needs.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    Vec3 localEulerAngles() const { return localEuler_; }
    void setLocalEulerAngles(Vec3 e) { localEuler_ = e; }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; }

    Vec3 position() const;
    // Sets the local position that puts the object at `world` under its current parents.
    void setPosition(Vec3 world);
    // The local angles plus every parent's, axis by axis (exact for in-plane turns).
    Vec3 eulerAngles() const;
    void setEulerAngles(Vec3 world);
    // The local scale times every parent's, axis by axis, ignoring rotation.
    Vec3 lossyScale() const;

    // Maps a point from this object's local space to world space, and back.
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;

    Matrix4 localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

    GameObject& gameObject() const { return owner_; }

private:
    GameObject& owner_;
    Vec3 localPosition_{};
    Vec3 localEuler_{};
    Vec3 localScale_{1, 1, 1};
};

}  // namespace engine
