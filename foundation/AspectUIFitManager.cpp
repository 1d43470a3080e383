/*
 * Records the designed positions and sizes at start, then places the elements from those records
 * in fit(). Working from the records and not from current values keeps repeated fits from adding
 * up. update() calls fit() again when the camera's aspect differs from the one last fitted. Each
 * element list is paired by index with its list of defaults, so the lists must be loaded before
 * start() and not reordered after it.
 */
#include "foundation/AspectUIFitManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/LayoutValues.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER_COMPONENT(Quillory::AspectUIFitManager, "AspectUIFitManager")

namespace Quillory {

using engine::RectTransform;
using engine::Ref;
using engine::Vec2;

namespace {
Vec2 localXY(const Ref<RectTransform>& r) { return r->transform().localPosition().xy(); }
}  // namespace

void AspectUIFitManager::start() {
    aspectRate = aspect.x / aspect.y;
    _camera = engine::Camera::main();
    topDefault.clear();
    bottomDefault.clear();
    sizeDefault.clear();
    // An empty reference still gets a zero entry, which keeps the indexes of both lists in step.
    for (auto& r : topDirection) topDefault.push_back(r ? localXY(r) : Vec2{});
    for (auto& r : bottomDirection) bottomDefault.push_back(r ? localXY(r) : Vec2{});
    for (auto& r : height) sizeDefault.push_back(r ? r->size() : Vec2{});
    fit();
}

void AspectUIFitManager::update() {
    if (!_camera) _camera = engine::Camera::main();
    if (_camera && _camera->aspect() != cameraAspect) fit();
}

void AspectUIFitManager::fit() {
    // Without a camera 0 is stored, so a camera found later by update() has a different aspect and
    // triggers a fit.
    cameraAspect = _camera ? _camera->aspect() : 0;
    engine::Rect safe = engine::Screen::safeArea();
    float extra = 0;
    // Taller than the design: the extra height in interface units.
    if (safe.width > 0 && aspect.y / aspect.x < safe.height / safe.width) {
        // One interface unit is the safe width over the design width. With 640x1136 and a safe
        // area of 1280x2600, unit is 2 and extra is (2600 - 2272) / 2 = 164: top elements rise by
        // 82, bottom ones drop by 82, and growing ones gain 164.
        float unit = safe.width / aspect.x;
        extra = (safe.height - aspect.y * unit) / unit;
    }
    // The second bound matters before start(), when the defaults are still empty and nothing may
    // be moved.
    for (size_t i = 0; i < topDirection.size() && i < topDefault.size(); ++i)
        if (auto& r = topDirection[i]) r->transform().setLocalPosition({topDefault[i].x, topDefault[i].y + extra / 2, 0});
    for (size_t i = 0; i < bottomDirection.size() && i < bottomDefault.size(); ++i)
        if (auto& r = bottomDirection[i]) r->transform().setLocalPosition({bottomDefault[i].x, bottomDefault[i].y - extra / 2, 0});
    for (size_t i = 0; i < height.size() && i < sizeDefault.size(); ++i)
        if (auto& r = height[i]) r->setSize({sizeDefault[i].x, sizeDefault[i].y + extra});
}

void AspectUIFitManager::loadProperties(const nlohmann::json& p, const engine::LoadContext& context) {
    if (p.contains("aspect")) aspect = engine::layout::readVec2(p["aspect"], aspect);
    // Element lists name objects of the same layout by path.
    auto read = [&](const char* key, std::vector<Ref<RectTransform>>& out) {
        auto it = p.find(key);
        // A missing key or a value that is not an array leaves the list as it was.
        if (it == p.end() || !it->is_array()) return;
        out.clear();
        for (const auto& path : *it) {
            if (!path.is_string()) continue;
            auto object = context.resolve(path.get<std::string>());
            auto rect = object ? object->getComponent<RectTransform>() : Ref<RectTransform>{};
            if (!rect) Log::warning("AspectUIFitManager: no interface element at '" + path.get<std::string>() + "'");
            // A path that finds nothing is kept as an empty reference, which start() and fit()
            // both check for.
            out.push_back(rect);
        }
    };
    read("topDirection", topDirection);
    read("bottomDirection", bottomDirection);
    read("height", height);
}

}  // namespace Quillory
