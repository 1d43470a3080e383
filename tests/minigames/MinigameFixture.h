/*
 * Helpers that let tests read what the sketch last drew through the Pooler and look up scripts by
 * object name.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Text.h"
#include "sketch/CanvasObject.h"
#include "sketch/Pooler.h"

// Sketch y runs downwards and world y upwards, so (20, 520) becomes (20, -520, 0).
inline engine::Vec3 sketchPoint(float x, float y) { return {x, -y, 0}; }

// The texts the sketch drew in its last frame, in drawing order.
inline std::vector<std::string> drawnTexts() {
    std::vector<std::string> out;
    auto pool = Brakken::Pooler::getInstance();
    for (auto& o : pool->canvasObjects())
        if (auto parts = o->getComponent<Brakken::CanvasObject>(); parts && parts->text()) out.push_back(parts->text()->text());
    return out;
}

inline bool drew(const std::string& text) {
    for (auto& t : drawnTexts())
        if (t == text) return true;
    return false;
}

// An unknown object name yields an empty Ref, which callers can assert on.
template <class T>
engine::Ref<T> sketchIn(engine::Harness& h, const std::string& objectName) {
    auto object = h.find(objectName);
    return object ? object->getComponent<T>() : engine::Ref<T>();
}
