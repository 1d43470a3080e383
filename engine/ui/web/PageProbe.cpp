// What the page shows, for scripts that drive the browser build (its browser tests): the active
// scene, and where the objects of a name stand on the page, in CSS pixels from the page's
// top-left corner, with the part of a picture a sprite draws. It reads only; nothing of the
// game is known here.
#include <emscripten.h>

#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

std::string probeText;

// Drawing pixels (origin bottom-left) to page points (origin top-left).
Vec2 toPage(Vec2 screen) {
    RenderDevice* d = RenderDevice::current();
    Vec2 scale = d ? d->pixelsPerPoint() : Vec2{1, 1};
    return {screen.x / scale.x, (float(Screen::height()) - screen.y) / scale.y};
}

void append(std::string& out, const char* format, double a, double b, double c, double d) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, format, a, b, c, d);
    out += buffer;
}

// The page rectangle of one object: its UI rectangle through its canvas's camera, or its
// sprite's world bounds (its own, or else the first of its children's) through the main camera.
bool pageRect(GameObject& object, Vec2& low, Vec2& high) {
    if (auto rect = object.getComponent<RectTransform>()) {
        auto canvas = object.getComponentInParent<Canvas>();
        Camera* camera = canvas ? canvas->camera() : nullptr;
        if (!camera) return false;
        canvas->updateLayout();
        Rect r = rect->rect();
        Vec3 a = rect->transform().transformPoint({r.x, r.y, 0});
        Vec3 b = rect->transform().transformPoint({r.x + r.width, r.y + r.height, 0});
        low = toPage(camera->worldToScreenPoint(a).xy());
        high = toPage(camera->worldToScreenPoint(b).xy());
        return true;
    }
    auto camera = Camera::main();
    if (!camera) return false;
    if (auto renderer = object.getComponentInChildren<SpriteRenderer>(); renderer && renderer->sprite) {
        Rect b = renderer->bounds();
        low = toPage(camera->worldToScreenPoint({b.x, b.y, 0}).xy());
        high = toPage(camera->worldToScreenPoint({b.x + b.width, b.y + b.height, 0}).xy());
    } else {
        low = high = toPage(camera->worldToScreenPoint(object.transform().position()).xy());
    }
    return true;
}

void visit(GameObject& object, const std::string& name, std::string& out, bool& first) {
    if (!object.activeInHierarchy()) return;
    Vec2 low, high;
    if (object.name() == name && pageRect(object, low, high)) {
        out += first ? "" : ",";
        first = false;
        append(out, "{\"left\":%.2f,\"top\":%.2f,\"right\":%.2f,\"bottom\":%.2f", std::min(low.x, high.x), std::min(low.y, high.y),
               std::max(low.x, high.x), std::max(low.y, high.y));
        if (auto renderer = object.getComponentInChildren<SpriteRenderer>(); renderer && renderer->sprite) {
            Rect r = renderer->sprite->rect();
            append(out, ",\"sprite\":[%.0f,%.0f,%.0f,%.0f]", r.x, r.y, r.width, r.height);
        }
        out += "}";
    }
    object.forEachChild([&](GameObject& child) { visit(child, name, out, first); });
}

}  // namespace

}  // namespace engine

// {"scene": "...", "objects": [{"left", "top", "right", "bottom", "sprite": [x, y, w, h]}...]}
// for every active object called `name`; the text lives until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* quillory_probe(const char* name) {
    using namespace engine;
    std::string& out = probeText;
    out = "{\"scene\":\"" + SceneManager::activeSceneName() + "\",\"objects\":[";
    bool first = true;
    for (GameObject* root : std::vector<GameObject*>(World::get().roots()))
        if (root && name) visit(*root, name, out, first);
    out += "]}";
    return out.c_str();
}

// The page point of a world point through the main camera, as "[x, y]".
extern "C" EMSCRIPTEN_KEEPALIVE const char* quillory_world_to_page(double x, double y) {
    using namespace engine;
    auto camera = engine::Camera::main();
    Vec2 page = camera ? toPage(camera->worldToScreenPoint({float(x), float(y), 0}).xy()) : Vec2{-1, -1};
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "[%.2f,%.2f]", page.x, page.y);
    probeText = buffer;
    return probeText.c_str();
}
