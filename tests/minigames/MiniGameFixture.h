#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Text.h"
#include "sketch/CanvasObject.h"
#include "sketch/Pooler.h"

// Loads a mini-game scene and runs its first frame, so the sketch's setup has run.
template <class T>
engine::Ref<T> loadGame(engine::Harness& h, const std::string& scene, const std::string& object) {
    if (!h.loadScene(scene)) return {};
    h.step();
    auto o = h.find(object);
    return o ? o->getComponent<T>() : engine::Ref<T>();
}

// Sketch points are world points with y turned: (x, y) lies at world (x, -y).
inline engine::Vec3 sketchPoint(float x, float y) { return {x, -y, 0}; }

inline void tapSketch(engine::Harness& h, float x, float y) { h.tapWorld(sketchPoint(x, y)); }

inline void dragSketch(engine::Harness& h, float fromX, float fromY, float toX, float toY, int frames = 6) {
    h.dragWorld(sketchPoint(fromX, fromY), sketchPoint(toX, toY), frames);
}

// The texts the last frame drew.
inline std::vector<std::string> drawnTexts() {
    std::vector<std::string> out;
    auto pool = Brakken::Pooler::getInstance();
    if (!pool) return out;
    for (const auto& o : pool->canvasObjects()) {
        auto parts = o ? o->getComponent<Brakken::CanvasObject>() : engine::Ref<Brakken::CanvasObject>();
        if (parts && parts->text()) out.push_back(parts->text()->text());
    }
    return out;
}

inline bool drew(const std::string& text) {
    auto texts = drawnTexts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The component of one type on the object at a path, absent when either is missing.
template <class T>
engine::Ref<T> sketchIn(engine::Harness& h, const std::string& objectName) {
    auto object = h.find(objectName);
    return object ? object->getComponent<T>() : engine::Ref<T>();
}
