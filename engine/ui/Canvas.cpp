/*
 * Places, lays out, draws and hit-tests trees of UI elements. Canvases enter a shared list in
 * awake(), and drawingCanvases() picks those that draw on their own: roots and canvases with
 * overrideSorting. updateLayout() climbs to the root, fits it to its camera and lays out the tree
 * from the top down. draw() and raycast() then go through the tree with the same walkNode(), which
 * hands matrix, alpha, blocking and mask polygons down to the children and restores them
 * afterwards, so hits are numbered in drawing order.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Log.h"
#include "engine/core/Matrix4.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderContext.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasUpdateSystem.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PolygonClipper.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIMesh.h"

ENGINE_REGISTER_COMPONENT(engine::Canvas, "Canvas")

namespace engine {

namespace {
std::vector<Canvas*>& registry() {
    static std::vector<Canvas*> list;
    return list;
}

// What a node passes to its children while a canvas is walked.
struct WalkState {
    Matrix4 matrix;
    float alpha = 1;
    bool blocks = true;
    // A stack of mask polygons in world space, outermost first; a point counts only when it lies
    // inside all of them.
    std::vector<std::vector<Vec2>> clips;
};

// The local (x, y) of a world point on the z = 0 plane of `m`: an orthographic ray along z.
bool toLocal(const Matrix4& m, Vec2 world, Vec2& local) {
    float a = m.m[0][0], b = m.m[0][1], c = m.m[1][0], d = m.m[1][1];
    // Solves the 2x2 system for x and y. With a scale of 2 and an offset of (10, 0), the world
    // point (14, 6) becomes (4, 6) after the offset, the determinant is 4, and the result is (2,
    // 3).
    float det = a * d - b * c;
    // A matrix squashed to a line or a point, such as by a zero scale, has no inverse, so nothing
    // on it can be hit.
    if (det > -1e-12f && det < 1e-12f) return false;
    float x = world.x - m.m[0][3], y = world.y - m.m[1][3];
    local = {(d * x - b * y) / det, (a * y - c * x) / det};
    return true;
}

Matrix4 localMatrix(const Transform& t) { return Matrix4::trs(t.localPosition(), t.localEulerAngles(), t.localScale()); }

// Canvas-group alpha and blocking, and the mask regions, above `object` up to its root canvas.
void inherited(GameObject& object, WalkState& state) {
    std::vector<GameObject*> chain;
    for (GameObject* p = object.rawParent(); p; p = p->rawParent()) {
        chain.push_back(p);
        if (auto* c = p->rawComponent<Canvas>(); c && c->isRootCanvas()) break;
    }
    // The chain runs from the nearest parent upwards. A group that ignores its parents still
    // applies its own alpha and blocking, but ends the search for groups; masks further up still
    // count.
    bool ignoreAbove = false;
    for (GameObject* o : chain) {
        if (ignoreAbove) break;
        if (auto* g = o->rawComponent<CanvasGroup>()) {
            state.alpha *= g->alpha;
            state.blocks = state.blocks && g->blocksRaycasts;
            if (g->ignoreParentGroups) ignoreAbove = true;
        }
    }
    // Goes from the root down, the order in which walkNode() pushes its clips.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (auto* m = (*it)->rawComponent<Mask>(); m && m->enabled()) {
            state.clips.emplace_back();
            m->worldPolygon((*it)->transform().localToWorldMatrix(), state.clips.back());
        }
}

void layoutNode(GameObject& o) {
    if (!o.activeSelf()) return;
    // Most objects have no layout controller; an empty list costs nothing.
    std::vector<LayoutController*> controllers;
    bool placed = false;
    o.forEachComponent([&](Component& c) {
        if (auto* rt = c.as<RectTransform>(); rt && !placed) {
            rt->refresh();
            placed = true;
        } else if (auto* l = c.as<LayoutController>(); l && l->enabled()) controllers.push_back(l);
    });
    if (controllers.size() > 1)
        std::stable_sort(controllers.begin(), controllers.end(),
                         [](LayoutController* a, LayoutController* b) { return a->layoutPhase() < b->layoutPhase(); });
    // Runs after the component scan, so the rectangle is refreshed first wherever it stands among
    // the components. Children follow last, once their parent is settled.
    for (LayoutController* l : controllers) l->applyLayout();
    o.forEachChild([](GameObject& child) { layoutNode(child); });
}

// Walks the tree under a canvas in drawing order, handing each drawn element to `visit`.
template <class Visit>
void walkNode(GameObject& o, WalkState& state, bool isStart, int& order, Visit& visit) {
    if (!o.activeSelf() || o.destroyPending()) return;
    // An object draws at most four enabled graphics; further ones are passed over.
    Graphic* graphics[4];
    int graphicCount = 0;
    Mask* mask = nullptr;
    float scale = 1;
    float alpha = state.alpha;
    bool blocks = state.blocks;
    bool drawnByItself = false;
    o.forEachComponent([&](Component& c) {
        if (drawnByItself) return;
        // A nested canvas with its own sorting is in drawingCanvases() and gets a walk of its own,
        // so going into it here would draw it twice. The start object is exempt, being the canvas
        // this walk is for.
        if (!isStart)
            if (auto* nested = c.as<Canvas>(); nested && nested->overrideSorting) {
                drawnByItself = true;
                return;
            }
        if (auto* g = c.as<CanvasGroup>()) {
            // An inherited alpha of 0.5 and a group alpha of 0.8 give 0.4, or 0.8 when the group
            // ignores its parents.
            alpha = (g->ignoreParentGroups ? 1 : alpha) * g->alpha;
            blocks = (g->ignoreParentGroups ? true : blocks) && g->blocksRaycasts;
        } else if (auto* gr = c.as<Graphic>(); gr && gr->enabled() && graphicCount < 4) {
            graphics[graphicCount++] = gr;
        } else if (auto* m = c.as<Mask>(); m && m->enabled()) {
            mask = m;
        } else if (auto* s = c.as<Selectable>()) {
            scale = s->visualScale();
        }
    });
    if (drawnByItself) return;
    Matrix4 saved = state.matrix;
    float savedAlpha = state.alpha;
    bool savedBlocks = state.blocks;
    // The caller has already put the start object's world matrix into the state, so multiplying
    // here would apply its transform twice.
    if (!isStart) state.matrix = state.matrix * localMatrix(o.transform());
    // The scale is applied in the object's own space, so it also reaches the mask polygon and all
    // children, while the Transform itself stays unchanged.
    if (scale != 1) state.matrix = state.matrix * Matrix4::trs({}, {}, {scale, scale, 1});
    state.alpha = alpha;
    state.blocks = blocks;
    for (int i = 0; i < graphicCount; ++i) {
        // A hidden mask graphic is neither drawn nor hit and takes no order number, but its mask
        // still clips.
        if (mask && !mask->showMaskGraphic) continue;
        visit(*graphics[i], state, order++);
    }
    // Pushed after the object's own graphics are visited, so a mask clips its children and not
    // itself. The pop below must match it, or siblings would be clipped too.
    if (mask) {
        state.clips.emplace_back();
        mask->worldPolygon(state.matrix, state.clips.back());
    }
    o.forEachChild([&](GameObject& child) { walkNode(child, state, false, order, visit); });
    if (mask) state.clips.pop_back();
    state.matrix = saved;
    state.alpha = savedAlpha;
    state.blocks = savedBlocks;
}
template <class Visit>
void walk(GameObject& start, WalkState& state, Visit&& visit) {
    int order = 0;
    walkNode(start, state, true, order, visit);
}
}  // namespace

// Does nothing when onDestroy() has already taken the pointer out of the list.
Canvas::~Canvas() { std::erase(registry(), this); }

void Canvas::awake() {
    if (!gameObject().getComponent<RectTransform>()) gameObject().addComponent<RectTransform>();
    registry().push_back(this);
    CanvasUpdateSystem::ensure();
    // After the layout system, so that the keys act on this frame's rectangles.
    FocusNavigator::ensure();
    // The tree is complete when a layout wakes its canvas: positions are right at once.
    if (isRootCanvas()) updateLayout();
}

void Canvas::onDestroy() { std::erase(registry(), this); }

// Returns a fresh list, so a canvas waking during a loop over it does not disturb that loop.
std::vector<Canvas*> Canvas::drawingCanvases() {
    std::vector<Canvas*> out;
    for (Canvas* c : registry())
        if (c->isRootCanvas() || c->overrideSorting) out.push_back(c);
    return out;
}

bool Canvas::isRootCanvas() const {
    for (GameObject* p = gameObject().rawParent(); p; p = p->rawParent())
        if (p->rawComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    // Goes on to the top without stopping at the first canvas found: for C inside B inside A, the
    // root of C is A.
    for (GameObject* p = gameObject().rawParent(); p; p = p->rawParent())
        if (auto* c = p->rawComponent<Canvas>()) root = c;
    return root;
}

Camera* Canvas::camera() const {
    const Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
    if (root->worldCamera) return root->worldCamera.get();
    return Camera::main().get();
}

// Layout writes the factor on the root only, so nested canvases read it from there.
float Canvas::scaleFactor() const { return const_cast<Canvas*>(this)->rootCanvas()->scaleFactor_; }

Vec2 Canvas::size() const {
    auto* rt = gameObject().rawComponent<RectTransform>();
    return rt ? rt->size() : Vec2{};
}

int Canvas::effectiveSortingOrder() const {
    if (overrideSorting || isRootCanvas()) return sortingOrder;
    return const_cast<Canvas*>(this)->rootCanvas()->sortingOrder;
}

void Canvas::placeOnCamera() {
    Camera* cam = camera();
    auto* rt = gameObject().rawComponent<RectTransform>();
    if (!cam || !rt) return;
    Rect px = cam->pixelRect();
    // An empty view would lead to divisions by zero below; the canvas keeps its last placement.
    if (px.width <= 0 || px.height <= 0) return;
    if (renderMode == RenderMode::WorldSpace) {
        // Texts and pictures are drawn as sharp as the camera shows them.
        float worldToPixels = px.height / (2 * cam->orthographicSize);
        // A view 1080 pixels high with orthographic size 5 shows 108 pixels per world unit, so a
        // canvas scaled to 0.01 gets a factor of 1.08. The lower limit keeps the factor above
        // zero.
        scaleFactor_ = std::max(0.01f, transform().lossyScale().y * worldToPixels);
        return;
    }
    auto* scaler = gameObject().rawComponent<CanvasScaler>();
    scaleFactor_ = scaler ? scaler->factorFor({px.width, px.height}) : 1.f;
    Vec2 design{px.width / scaleFactor_, px.height / scaleFactor_};
    // World units per design unit. A 1920x1080 view with factor 1.5 gives a 1280x720 design; with
    // orthographic size 5 the unit is 10/720, so 720 design units fill the height of the view.
    float unit = 2 * cam->orthographicSize / design.y;
    // Anchors and pivot sit in the middle, so the position set below centres the canvas on the
    // camera.
    rt->setAnchors({.5f, .5f}, {.5f, .5f});
    rt->setPivot({.5f, .5f});
    rt->setSizeDelta(design);
    Vec3 c = cam->transform().position();
    transform().setLocalEulerAngles({});
    Vec3 parentScale{1, 1, 1};
    if (auto parent = gameObject().parent()) parentScale = parent->transform().lossyScale();
    // Dividing by the parent's scale cancels it: under a parent scaled by 2 the local scale is
    // halved and the canvas still fills the view.
    transform().setLocalScale({unit / parentScale.x, unit / parentScale.y, 1});
    transform().setPosition({c.x, c.y, c.z + planeDistance});
    rt->refresh();
}

void Canvas::updateLayout() {
    Canvas* root = rootCanvas();
    if (root != this) {
        root->updateLayout();
        return;
    }
    placeOnCamera();
    layoutNode(gameObject());
}

void Canvas::forceUpdateCanvases() {
    for (Canvas* c : drawingCanvases())
        if (c->isRootCanvas() && c->gameObject().activeInHierarchy()) {
            c->updateLayout();
            // Only this call stamps the frame. A layout run from awake() or raycast() does not, so
            // draw() will not take it for the layout phase.
            c->layoutFrame_ = Time::frameCount();
        }
}

bool Canvas::laidOutForThisFrame() const {
    return World::get().inFrame() && layoutFrame_ == Time::frameCount();
}

void Canvas::draw(RenderContext& context) {
    // A world-space canvas is drawn for whichever camera is rendering, a screen-space one only for
    // its own.
    if (camera() != &context.camera() && renderMode == RenderMode::ScreenSpaceCamera) return;
    // Within a frame the layout phase has placed everything already; a picture taken between
    // frames (or a canvas woken after that phase) lays out what changed since.
    if (isRootCanvas() && !laidOutForThisFrame()) updateLayout();
    WalkState state;
    state.matrix = transform().localToWorldMatrix();
    // A nested canvas starts in the middle of the tree, so what a walk from the root would have
    // handed down is gathered from its parents.
    if (!isRootCanvas()) inherited(gameObject(), state);
    if (state.alpha <= 0) return;
    float pixelScale = scaleFactor();
    // Each element is a drawing call of its own: the device joins consecutive calls of one
    // texture into one renderer call, and compares frames call by call, so a changed element
    // redraws its own area only.
    UIMesh mesh;
    std::vector<Vertex> world, clipped;
    std::vector<int> clippedIdx;
    std::vector<const std::vector<Vec2>*> regions;
    walk(gameObject(), state, [&](Graphic& g, WalkState& s, int) {
        if (s.alpha <= 0) return;
        mesh.clear();
        g.populateMesh(mesh, pixelScale);
        if (mesh.empty()) return;
        Color tint = g.tint();
        world.clear();
        for (const Vertex& v : mesh.vertices()) {
            Color c = v.color;
            // Vertex, tint and group alpha multiply: 0.8, 0.5 and 0.5 give 0.2.
            world.push_back({s.matrix.transformPoint(v.position), v.uv, {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * s.alpha}});
        }
        if (s.clips.empty()) {
            if (!mesh.indices().empty()) context.drawTriangles(g.mainTexture(), world, mesh.indices());
            return;
        }
        // The pointers lead into the walk's clip stack, which may move as it grows, so they are
        // collected anew for each element.
        regions.clear();
        for (auto& r : s.clips) regions.push_back(&r);
        clipped.clear();
        clippedIdx.clear();
        PolygonClipper::clip(world, mesh.indices(), regions, clipped, clippedIdx);
        if (!clippedIdx.empty()) context.drawTriangles(g.mainTexture(), clipped, clippedIdx);
    });
}

void Canvas::raycast(Vec2 screen, std::vector<RaycastResult>& hits) {
    Camera* cam = camera();
    if (!cam || !gameObject().activeInHierarchy()) return;
    // Letterbox bars belong to no canvas.
    if (!cam->pixelRect().contains(screen)) return;
    // Input can come before this frame's layout, so the rectangles are brought up to date before
    // testing.
    if (isRootCanvas()) updateLayout();
    Vec2 point = cam->screenToWorldPoint({screen.x, screen.y, 0}).xy();
    WalkState state;
    state.matrix = transform().localToWorldMatrix();
    if (!isRootCanvas()) inherited(gameObject(), state);
    if (!state.blocks) return;
    int sorting = effectiveSortingOrder();
    walk(gameObject(), state, [&](Graphic& g, WalkState& s, int order) {
        // Alpha is not looked at: a faded-out element still takes hits unless raycastTarget or a
        // group's blocksRaycasts is off.
        if (!g.raycastTarget || !s.blocks) return;
        for (auto& clip : s.clips)
            if (!PolygonClipper::contains(clip, point)) return;
        RectTransform* rt = g.rectTransform();
        Vec2 local;
        // Tests the element's rectangle, not its drawn shape, with the point brought into the
        // element's local space.
        if (!rt || !toLocal(s.matrix, point, local) || !rt->containsLocal(local)) return;
        // Hits are appended in drawing order and not sorted here; camera depth, sorting order and
        // walk order go along so that hits from several canvases can be ranked.
        hits.push_back({Ref<GameObject>(&g.gameObject()), g.gameObject().tag(), cam->depth, sorting, order});
    });
}

void Canvas::loadProperties(const nlohmann::json& p, const LoadContext& context) {
    std::string mode = p.value("renderMode", std::string("ScreenSpaceCamera"));
    if (mode == "WorldSpace") renderMode = RenderMode::WorldSpace;
    else if (mode == "ScreenSpaceCamera" || mode == "ScreenSpaceOverlay") renderMode = RenderMode::ScreenSpaceCamera;
    else Log::warning("Unknown canvas render mode '" + mode + "' on '" + name() + "'");
    sortingOrder = p.value("sortingOrder", sortingOrder);
    planeDistance = p.value("planeDistance", planeDistance);
    overrideSorting = p.value("overrideSorting", overrideSorting);
    if (auto cam = p.find("camera"); cam != p.end() && cam->is_string()) {
        // The load context is asked before the global search. When neither finds the name,
        // worldCamera stays as it was, and camera() falls back to the main camera if it is empty.
        if (auto o = context.resolve(cam->get<std::string>()); o) worldCamera = o->getComponent<Camera>();
        else if (auto g = GameObject::findGlobal(cam->get<std::string>())) worldCamera = g->getComponent<Camera>();
    }
}

}  // namespace engine
