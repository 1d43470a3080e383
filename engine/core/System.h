#pragma once

namespace engine {

// An engine module that takes part in the frame loop (input, tweens, audio, rendering, web
// requests). The phases of one frame, in order:
//   beginFrame, component starts, updates, routines, afterUpdate, layout, late updates,
//   render, end-of-frame routines, endFrame, deferred destroys, a pending scene load.
class System {
public:
    virtual ~System() = default;
    virtual void beginFrame() {}
    virtual void afterUpdate() {}
    // After every system's afterUpdate (the tweens among them), whatever their order: places
    // what follows from other objects (interface layouts) once, for late updates and drawing.
    virtual void layout() {}
    virtual void render() {}
    virtual void endFrame() {}
    // Called after every object of the old scene has been destroyed on a scene load.
    virtual void sceneUnloaded() {}
};

}  // namespace engine
