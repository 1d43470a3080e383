/*
 * Keeps an element's local position in step with its anchors, pivot, offset and size, in both
 * directions. Sizes and reference points are worked out on demand by walking up the parent
 * rectangles, so a change in a parent shows at the next call. Setters first pull, turning a move
 * made on the transform into a new offset, then change their field and push the resulting
 * position. The last synced position tells such a move apart from the class's own writes. Pointer
 * tests run from the screen through the world matrix into local space.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/LayoutValues.h"

ENGINE_REGISTER_COMPONENT(engine::RectTransform, "RectTransform")

namespace engine {

namespace {
Vec2 lerp2(Vec2 a, Vec2 b, Vec2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }

// Named anchor spans, so layouts read as intent ("stretch", "top") rather than numbers.
bool anchorPreset(const std::string& name, Vec2& min, Vec2& max) {
    struct Preset {
        const char* name;
        float x0, y0, x1, y1;
    };
    // Fractions run from the parent's lower-left corner with y upwards, so "top" has y = 1. Equal
    // min and max on an axis pin the element to a point; different ones stretch it.
    static const Preset presets[] = {
        {"center", .5f, .5f, .5f, .5f},      {"top", .5f, 1, .5f, 1},           {"bottom", .5f, 0, .5f, 0},
        {"left", 0, .5f, 0, .5f},            {"right", 1, .5f, 1, .5f},         {"topLeft", 0, 1, 0, 1},
        {"topRight", 1, 1, 1, 1},            {"bottomLeft", 0, 0, 0, 0},        {"bottomRight", 1, 0, 1, 0},
        {"stretch", 0, 0, 1, 1},             {"stretchTop", 0, 1, 1, 1},        {"stretchBottom", 0, 0, 1, 0},
        {"stretchMiddle", 0, .5f, 1, .5f},   {"stretchLeft", 0, 0, 0, 1},       {"stretchRight", 1, 0, 1, 1},
        {"stretchCenter", .5f, 0, .5f, 1},
    };
    for (const Preset& p : presets)
        if (name == p.name) {
            min = {p.x0, p.y0};
            max = {p.x1, p.y1};
            return true;
        }
    // An unknown name leaves min and max untouched, so the caller keeps its previous anchors.
    return false;
}
}  // namespace

void RectTransform::awake() { pullFromTransform(); }

RectTransform* RectTransform::parentRect() const {
    GameObject* parent = gameObject().rawParent();
    return parent ? parent->rawComponent<RectTransform>() : nullptr;
}

// Recurses up to the first ancestor without a rectangle. Anchors 0 to 1 in a parent 200 wide with
// a size delta of -20 give 180; without a parent rectangle the size delta is the whole size.
Vec2 RectTransform::size() const {
    Vec2 parentSize{};
    if (RectTransform* p = parentRect()) parentSize = p->size();
    return {(anchorMax_.x - anchorMin_.x) * parentSize.x + sizeDelta_.x, (anchorMax_.y - anchorMin_.y) * parentSize.y + sizeDelta_.y};
}

Rect RectTransform::rect() const {
    Vec2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

// The point in the parent's local space that the anchored offset is measured from; the pivot picks
// where it lies between the anchors. A parent spanning -100 to 100 with anchors 0 to 1 and pivot
// 0.25 gives x = -50.
Vec2 RectTransform::anchorReference() const {
    Rect pr{};
    if (RectTransform* p = parentRect()) pr = p->rect();
    Vec2 a = lerp2(anchorMin_, anchorMax_, pivot_);
    return {pr.x + a.x * pr.width, pr.y + a.y * pr.height};
}

// Const because getters must see outside moves too; the fields it updates are mutable.
void RectTransform::pullFromTransform() const {
    Vec3 lp = transform().localPosition();
    if (synced_ && lp == applied_) return;
    // The first sync only records the position as a baseline. The offset keeps its value, and the
    // next push places the transform from it.
    if (synced_) {
        Vec2 ref = anchorReference();
        anchoredPosition_ = {lp.x - ref.x, lp.y - ref.y};
    }
    applied_ = lp;
    synced_ = true;
}

void RectTransform::pushToTransform() {
    Vec2 ref = anchorReference();
    Vec3 lp = transform().localPosition();
    // The rectangle decides only x and y; z stays as the transform has it.
    Vec3 next{ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y, lp.z};
    if (!(next == lp)) transform().setLocalPosition(next);
    // Recorded so that the next pull does not take this write for an outside move.
    applied_ = next;
    synced_ = true;
}

void RectTransform::refresh() {
    // Pulling must come first, or the push would overwrite an outside move. The push also follows
    // a parent that has changed size, as the reference point is computed anew.
    pullFromTransform();
    pushToTransform();
}

Vec2 RectTransform::anchoredPosition() const {
    pullFromTransform();
    return anchoredPosition_;
}

void RectTransform::setAnchoredPosition(Vec2 v) {
    pullFromTransform();
    anchoredPosition_ = v;
    pushToTransform();
}

void RectTransform::setAnchorMin(Vec2 v) {
    // An outside move has to be measured against the old anchors, so the pull precedes the change.
    // The offset is then kept and the element travels with its anchors.
    pullFromTransform();
    anchorMin_ = v;
    pushToTransform();
}

void RectTransform::setAnchorMax(Vec2 v) {
    pullFromTransform();
    anchorMax_ = v;
    pushToTransform();
}

void RectTransform::setAnchors(Vec2 min, Vec2 max) {
    pullFromTransform();
    anchorMin_ = min;
    anchorMax_ = max;
    pushToTransform();
}

void RectTransform::setPivot(Vec2 v) {
    pullFromTransform();
    pivot_ = v;
    pushToTransform();
}

void RectTransform::setSizeDelta(Vec2 v) {
    pullFromTransform();
    sizeDelta_ = v;
    pushToTransform();
}

Vec2 RectTransform::offsetMin() const {
    Vec2 ap = anchoredPosition();
    return {ap.x - sizeDelta_.x * pivot_.x, ap.y - sizeDelta_.y * pivot_.y};
}

Vec2 RectTransform::offsetMax() const {
    Vec2 ap = anchoredPosition();
    return {ap.x + sizeDelta_.x * (1 - pivot_.x), ap.y + sizeDelta_.y * (1 - pivot_.y)};
}

void RectTransform::setOffsetMin(Vec2 v) {
    // Moves the lower-left corner and holds the upper-right one. With size delta 100, pivot 0.5
    // and offset 0, raising the minimum from -50 to -30 gives d = 20, size 80 and offset 10, so
    // the maximum stays at 10 + 40 = 50. Reading offsetMin() also does the pull.
    Vec2 d = v - offsetMin();
    sizeDelta_ = sizeDelta_ - d;
    anchoredPosition_ = anchoredPosition_ + Vec2{d.x * (1 - pivot_.x), d.y * (1 - pivot_.y)};
    pushToTransform();
}

void RectTransform::setOffsetMax(Vec2 v) {
    Vec2 d = v - offsetMax();
    sizeDelta_ = sizeDelta_ + d;
    anchoredPosition_ = anchoredPosition_ + Vec2{d.x * pivot_.x, d.y * pivot_.y};
    pushToTransform();
}

void RectTransform::setSizeWithCurrentAnchors(Axis axis, float s) {
    Vec2 parentSize{};
    if (RectTransform* p = parentRect()) parentSize = p->size();
    pullFromTransform();
    // The inverse of size(): 150 wanted in a parent 200 wide with anchors 0 to 1 stores -50. The
    // offset is unchanged, so the element grows around its pivot.
    if (axis == Axis::Horizontal) sizeDelta_.x = s - parentSize.x * (anchorMax_.x - anchorMin_.x);
    else sizeDelta_.y = s - parentSize.y * (anchorMax_.y - anchorMin_.y);
    pushToTransform();
}

void RectTransform::setSize(Vec2 s) {
    setSizeWithCurrentAnchors(Axis::Horizontal, s.x);
    setSizeWithCurrentAnchors(Axis::Vertical, s.y);
}

void RectTransform::worldCorners(Vec3 out[4]) const {
    Rect r = rect();
    Matrix4 m = transform().localToWorldMatrix();
    out[0] = m.transformPoint({r.x, r.y, 0});
    out[1] = m.transformPoint({r.x, r.yMax(), 0});
    out[2] = m.transformPoint({r.xMax(), r.yMax(), 0});
    out[3] = m.transformPoint({r.xMax(), r.y, 0});
}

bool RectTransform::screenPointToLocal(Vec2 screen, const Camera* camera, Vec2& local) const {
    Vec3 world = camera ? camera->screenToWorldPoint({screen.x, screen.y, 0}) : Vec3{screen.x, screen.y, 0};
    // An orthographic ray runs along z: solve the rectangle's plane for the (x, y) it crosses.
    Matrix4 m = transform().localToWorldMatrix();
    // The x and y part of the matrix is a 2 by 2 system; once the translation is removed, its
    // inverse gives the local point.
    float a = m.m[0][0], b = m.m[0][1], c = m.m[1][0], d = m.m[1][1];
    float det = a * d - b * c;
    // A zero scale or a rectangle seen edge-on has no inverse; local is then left unwritten.
    if (std::fabs(det) < 1e-12f) return false;
    float x = world.x - m.m[0][3], y = world.y - m.m[1][3];
    local = {(d * x - b * y) / det, (a * y - c * x) / det};
    return true;
}

bool RectTransform::containsScreenPoint(Vec2 screen, const Camera* camera) const {
    Vec2 local;
    return screenPointToLocal(screen, camera, local) && containsLocal(local);
}

void RectTransform::loadProperties(const nlohmann::json& p, const LoadContext&) {
    pullFromTransform();
    if (auto a = p.find("anchors"); a != p.end()) {
        if (a->is_string()) {
            if (!anchorPreset(a->get<std::string>(), anchorMin_, anchorMax_))
                Log::warning("Unknown anchor preset '" + a->get<std::string>() + "' on '" + name() + "'");
        } else if (a->is_array()) {
            // The Rect only carries four numbers here: its width and height hold the maximum
            // anchors, not a size.
            Rect r = layout::readRect(*a, {anchorMin_.x, anchorMin_.y, anchorMax_.x, anchorMax_.y});
            anchorMin_ = {r.x, r.y};
            anchorMax_ = {r.width, r.height};
        }
    }
    if (p.contains("anchorMin")) anchorMin_ = layout::readVec2(p["anchorMin"], anchorMin_);
    if (p.contains("anchorMax")) anchorMax_ = layout::readVec2(p["anchorMax"], anchorMax_);
    if (p.contains("pivot")) pivot_ = layout::readVec2(p["pivot"], pivot_);
    // "size" is the size beyond the anchors' span: the plain size for unstretched anchors.
    if (p.contains("size")) sizeDelta_ = layout::readVec2(p["size"], sizeDelta_);
    if (p.contains("sizeDelta")) sizeDelta_ = layout::readVec2(p["sizeDelta"], sizeDelta_);
    if (p.contains("position")) anchoredPosition_ = layout::readVec2(p["position"], anchoredPosition_);
    if (p.contains("anchoredPosition")) anchoredPosition_ = layout::readVec2(p["anchoredPosition"], anchoredPosition_);
    // Stretched elements read best as insets from the parent's edges: [left, bottom, right, top].
    if (p.contains("insets")) {
        // Right and top insets count inwards, hence the negation. Insets 10, 20, 30, 40 give a
        // size delta of (-40, -60) and, with a centred pivot, an offset of (-10, -10). They
        // replace any size and position read above.
        Rect in = layout::readRect(p["insets"], {});
        Vec2 omin{in.x, in.y}, omax{-in.width, -in.height};
        sizeDelta_ = omax - omin;
        anchoredPosition_ = {omin.x + sizeDelta_.x * pivot_.x, omin.y + sizeDelta_.y * pivot_.y};
    }
    if (auto r = p.find("rotation"); r != p.end()) {
        if (r->is_number()) transform().setLocalEulerAngles({0, 0, r->get<float>()});
        else transform().setLocalEulerAngles(layout::readVec3(*r, {}));
    }
    if (auto s = p.find("scale"); s != p.end()) {
        if (s->is_number()) transform().setLocalScale({s->get<float>(), s->get<float>(), 1});
        else transform().setLocalScale(layout::readVec3(*s, {1, 1, 1}));
    }
    // One push at the end, once anchors, pivot, size and offset all have their final values.
    pushToTransform();
}

}  // namespace engine
