#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/resources/LayoutBuilder.h"

// A main camera (ortho size 5.68, so one world unit is 100 design units on a 640 x 1136
// screen) and a canvas named "Canvas" holding `children`.
inline engine::Ref<engine::GameObject> buildUiScene(const nlohmann::json& children, const nlohmann::json& canvasExtra = nlohmann::json::object()) {
    using nlohmann::json;
    json camera = {{"name", "Main Camera"},
                   {"tag", "MainCamera"},
                   {"transform", {{"position", {0, 0, -10}}}},
                   {"components", json::array({{{"type", "Camera"}, {"orthographicSize", 5.68}, {"backgroundColor", "#F4EFE6"}}})}};
    json canvas = {{"type", "Canvas"}};
    canvas.update(canvasExtra);
    json root = {{"name", "Canvas"},
                 {"components", json::array({canvas, {{"type", "CanvasScaler"}}})},
                 {"children", children}};
    engine::LayoutBuilder::buildAll(json::array({camera, root}), {});
    return engine::GameObject::findGlobal("Canvas");
}
