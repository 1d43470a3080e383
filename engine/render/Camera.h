#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// An orthographic camera looking down -z at its object's position. Screen points are pixels
// with the origin bottom-left; viewport points are 0..1 of the camera's viewport rectangle.
class Camera : public Component {
public:
    ~Camera() override;

    float orthographicSize = 5.f;               // half the visible world height
    Rect rect{0, 0, 1, 1};                      // viewport, fractions of the screen
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.f};
    bool clearSolid = true;                     // clear the viewport to backgroundColor first
    float depth = 0;                            // cameras draw in ascending depth
    int cullingMask = -1;                       // layer bits drawn; 0 draws no objects
    float fieldOfView = 60.f, nearClipPlane = 0.3f, farClipPlane = 1000.f;

    // Width / height of the viewport in pixels; follows the viewport unless set.
    float aspect() const;
    void setAspect(float aspect) { aspectOverride_ = aspect; }
    void resetAspect() { aspectOverride_ = 0; }
    Rect pixelRect() const;

    Vec3 worldToScreenPoint(Vec3 world) const;
    Vec3 screenToWorldPoint(Vec3 screen) const;
    Vec3 worldToViewportPoint(Vec3 world) const;
    Vec3 viewportToWorldPoint(Vec3 viewport) const;
    Vec3 screenToViewportPoint(Vec3 screen) const;
    bool drawsLayer(int layer) const { return (cullingMask & (1 << layer)) != 0; }

    // The first enabled camera tagged "MainCamera", else absent.
    static Ref<Camera> main();
    // Every enabled camera in an active object, by ascending depth (stable).
    static std::vector<Camera*> allCameras();

    void loadProperties(const nlohmann::json& props, const LoadContext& context) override;

protected:
    void awake() override;
    void onDestroy() override;

private:
    float aspectOverride_ = 0;
};

}  // namespace engine
