#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderable.h"

namespace engine {

class Camera;
class Graphic;
class RectTransform;
struct RaycastResult;

// The root of an interface tree. In camera mode it covers the camera's viewport, sized by its
// scaler, and sits in the camera's world, so world positions of elements line up with
// sprites; it draws with that camera at its sorting order among the world's renderables.
// In world mode its rectangle is placed and scaled like any object. A nested canvas with
// `overrideSorting` draws its subtree at its own order.
class Canvas : public Renderable {
public:
    using Family = Canvas;
    Canvas() { joinFamily(this); }

    enum class RenderMode { ScreenSpaceCamera, WorldSpace };
    RenderMode renderMode = RenderMode::ScreenSpaceCamera;
    // The camera a screen canvas covers; absent: the main camera.
    Ref<Camera> worldCamera;
    float planeDistance = 10;
    bool overrideSorting = false;

    ~Canvas() override;

    // The camera this canvas draws and takes taps through, if any.
    Camera* camera() const;
    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // Device pixels per design unit (the scaler's factor on a screen canvas).
    float scaleFactor() const;
    // The design size of a screen canvas (640 x 1136 on a screen of that shape).
    Vec2 size() const;
    int effectiveSortingOrder() const;

    // Brings rectangles and layouts of this canvas up to date (done once a frame by itself).
    void updateLayout();
    // Lays out every active root canvas: the frame's layout phase, after the updates, routines
    // and tweens, so that late updates and the drawing see current rectangles.
    static void forceUpdateCanvases();
    // Canvases that draw on their own (root and override-sorting ones), in creation order.
    static std::vector<Canvas*> drawingCanvases();

    // Every element under `screen` that takes hits, topmost first within this canvas.
    void raycast(Vec2 screen, std::vector<RaycastResult>& hits);
    void draw(RenderContext& context) override;

    void loadProperties(const nlohmann::json& props, const LoadContext& context) override;

protected:
    void awake() override;
    void onDestroy() override;

private:
    void placeOnCamera();
    bool laidOutForThisFrame() const;
    float scaleFactor_ = 1;
    // The frame whose layout phase placed this canvas (0: none yet).
    uint64_t layoutFrame_ = 0;
};

}  // namespace engine
