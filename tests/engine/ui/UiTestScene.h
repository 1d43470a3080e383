#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/resources/LayoutBuilder.h"

// A main camera (half height 5.68: 100 design units are one world unit on a 640 x 1136
// screen), an event system, and a canvas named "Canvas" holding `children`.
inline engine::Ref<engine::GameObject> buildUiScene(const nlohmann::json& children,
                                                     const nlohmann::json& canvasExtra = nlohmann::json::object()) {
    using nlohmann::json;
    json camera = {{"name", "Main Camera"},
                   {"tag", "MainCamera"},
                   {"transform", {{"position", {0, 0, -10}}}},
                   {"components", json::array({{{"type", "Camera"}, {"orthographicSize", 5.68}, {"backgroundColor", "#F4EFE6"}}})}};
    json events = {{"name", "EventSystem"}, {"components", json::array({{{"type", "EventSystem"}}})}};
    json canvas = {{"type", "Canvas"}};
    canvas.update(canvasExtra);
    json root = {{"name", "Canvas"}, {"components", json::array({canvas, {{"type", "CanvasScaler"}}})}, {"children", children}};
    engine::LayoutBuilder::buildAll(json::array({camera, events, root}), {});
    return engine::GameObject::findGlobal("Canvas");
}

// A node with a rectangle and components, for the tables of the tests.
inline nlohmann::json uiNode(const std::string& name, nlohmann::json rect, nlohmann::json components,
                             nlohmann::json children = nlohmann::json::array()) {
    return {{"name", name}, {"rect", std::move(rect)}, {"components", std::move(components)}, {"children", std::move(children)}};
}

inline bool colorNear(engine::Color32 a, engine::Color32 b, int tolerance = 8) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

constexpr engine::Color32 kPaper{0xF4, 0xEF, 0xE6, 255};
constexpr engine::Color32 kCoral{0xE8, 0x6F, 0x51, 255};
constexpr engine::Color32 kTeal{0x2E, 0x9C, 0x9A, 255};

// Screen pixel at design point (x, y) measured from the centre, on a 640 x 1136 harness.
inline engine::Color32 designPixel(const engine::Texture& shot, float x, float y) {
    return shot.getPixel(int(320 + x), int(568 + y));
}
