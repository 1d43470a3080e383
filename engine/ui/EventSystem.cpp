/*
 * Finds what lies under the pointer and drives a small press, drag and click state machine from
 * it. Each update reads one touch or the mouse and passes it to processPointer, which picks the
 * press and drag targets on the way down, follows movement while held and hands over to release at
 * the end. Raycasts gather hits from the drawing canvases and sort them topmost first; handlers
 * are then searched from the top hit up through its parents. Targets are kept as references and
 * looked up again before each callback, because a callback may destroy them.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/devgui/DevGui.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerHandler.h"

ENGINE_REGISTER_COMPONENT(engine::EventSystem, "EventSystem")

namespace engine {

namespace {
// Holds bare pointers, so each system must leave before it dies. Both onDestroy and the destructor
// erase it; the second erase finds nothing and does no harm.
std::vector<EventSystem*>& systems() {
    static std::vector<EventSystem*> list;
    return list;
}

// The nearest component from `o` upwards that `wants`.
template <class Wants>
Component* findHandler(GameObject* o, Wants wants) {
    // A null start gives a null result, so callers can pass the top of an empty hit list. Disabled
    // components are passed over, and on one object the first matching component wins.
    for (; o; o = o->parent().get())
        for (Component* c : o->components())
            if (auto* h = dynamic_cast<PointerHandler*>(c); h && c->isActiveAndEnabled() && wants(*h)) return c;
    return nullptr;
}

const Camera* cameraOf(const RaycastResult& hit) {
    if (!hit.gameObject) return nullptr;
    auto canvas = hit.gameObject->getComponentInParent<Canvas>();
    return canvas ? canvas->camera() : nullptr;
}
}  // namespace

EventSystem::~EventSystem() { std::erase(systems(), this); }

void EventSystem::awake() { systems().push_back(this); }

void EventSystem::onDestroy() { std::erase(systems(), this); }

EventSystem* EventSystem::current() {
    // Searched from the back, so the active system that awoke last is the current one.
    for (auto it = systems().rbegin(); it != systems().rend(); ++it)
        if ((*it)->isActiveAndEnabled()) return *it;
    return nullptr;
}

std::vector<RaycastResult> EventSystem::raycastScreen(Vec2 screen) {
    std::vector<RaycastResult> hits;
    for (Canvas* c : Canvas::drawingCanvases())
        if (c->isActiveAndEnabled()) c->raycast(screen, hits);
    // Later cameras and higher sorting orders draw on top; within a canvas, later elements.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastResult& a, const RaycastResult& b) {
        // Camera depth outranks any sorting order: a hit at depth 1 with order 0 comes before one
        // at depth 0 with order 1000. Hits equal in all three keys stay in the order the canvases
        // were visited, thanks to the stable sort.
        if (a.cameraDepth != b.cameraDepth) return a.cameraDepth > b.cameraDepth;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        return a.depth > b.depth;
    });
    return hits;
}

Ref<GameObject> EventSystem::pressedObject() const {
    return press_ ? Ref<GameObject>(&press_->gameObject()) : Ref<GameObject>();
}

PointerHandler* EventSystem::handlerOf(const Ref<Component>& c) const { return c ? dynamic_cast<PointerHandler*>(c.get()) : nullptr; }

void EventSystem::update() {
    Vec2 position;
    bool down = false, held = false, up = false;
    // An active touch takes precedence over the mouse, so one pointer is processed per frame.
    if (Input::touchSupported() && Input::touchCount() > 0) {
        Touch t = Input::getTouch(0);
        position = t.position;
        down = t.phase == TouchPhase::Began;
        up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        held = !up;
    } else {
        position = Input::mousePosition().xy();
        down = Input::getMouseButtonDown(0);
        held = Input::getMouseButton(0);
        up = Input::getMouseButtonUp(0);
    }
    // A press on a developer panel belongs to the panel.
    if (down && DevGui::wantsPointer()) down = false;
    processPointer(position, down, held, up);
    Vec2 wheel = Input::mouseScrollDelta();
    if (wheel != Vec2{} && !DevGui::wantsPointer()) processScroll(Input::mousePosition().xy(), wheel);
}

void EventSystem::processPointer(Vec2 position, bool down, bool held, bool up) {
    if (down) {
        // A new press while the last one is still open closes that one first, so its handler gets
        // its pointer-up.
        if (pressing_) release(position);
        auto hits = raycastAll(position);
        GameObject* top = hits.empty() ? nullptr : hits.front().gameObject.get();
        // Press and drag targets are searched separately from the same hit. For a button inside a
        // scroll view the button takes the press and the view takes the drag.
        press_ = Ref<Component>(findHandler(top, [](PointerHandler& h) { return h.takesPress(); }));
        drag_ = Ref<Component>(findHandler(top, [](PointerHandler& h) { return h.takesDrag(); }));
        event_ = PointerEvent{};
        event_.position = event_.pressPosition = position;
        event_.camera = hits.empty() ? nullptr : cameraOf(hits.front());
        event_.pressed = pressedObject();
        pressing_ = true;
        dragging_ = false;
        eligibleForClick_ = press_.valid();
        if (auto* h = handlerOf(press_)) h->onPointerDown(event_);
        // A scroll view under the press stops its fling, whoever takes the press.
        if (auto* d = handlerOf(drag_); d && drag_.get() != press_.get()) d->onPointerDown(event_);
        // When down and up fall in the same frame, control goes on to the release below, so a very
        // quick tap still clicks.
        if (!up) return;
    }
    if (!pressing_) return;
    if (held && !up) {
        // The delta needs the previous position, so it is computed before that is overwritten.
        event_.delta = position - event_.position;
        event_.position = position;
        // The distance counts from the press point, not from the last frame. With a threshold of
        // 10, a press at (100, 100) becomes a drag at (106, 108), where the length is exactly 10.
        if (!dragging_ && handlerOf(drag_) && (position - event_.pressPosition).length() >= dragThreshold) {
            dragging_ = true;
            event_.dragging = true;
            handlerOf(drag_)->onBeginDrag(event_);
            // A drag that someone else takes ends the press: no click on release.
            if (drag_.get() != press_.get()) {
                if (auto* p = handlerOf(press_)) p->onPressCancelled(event_);
                press_.reset();
                eligibleForClick_ = false;
            }
        }
        // Also runs in the frame that began the drag, so the target gets onBeginDrag and then
        // onDrag with the same delta.
        if (dragging_) {
            if (auto* d = handlerOf(drag_)) d->onDrag(event_);
        }
        return;
    }
    // A pointer no longer held counts as released even if no up was reported, so a press cannot
    // stay open.
    if (up || !held) release(position);
}

void EventSystem::release(Vec2 position) {
    event_.delta = position - event_.position;
    event_.position = position;
    // The targets and flags move into locals and the members are cleared before any callback, so a
    // handler that asks isDragging() or feeds in a new press finds an idle system. The order of
    // callbacks is up, click, end of drag.
    Ref<Component> pressed = press_, dragged = drag_;
    bool wasDragging = dragging_;
    bool click = eligibleForClick_;
    pressing_ = dragging_ = eligibleForClick_ = false;
    press_.reset();
    drag_.reset();
    if (auto* p = handlerOf(pressed)) p->onPointerUp(event_);
    if (click && pressed) {
        // A click needs the release over the element that took the press.
        auto hits = raycastAll(position);
        GameObject* top = hits.empty() ? nullptr : hits.front().gameObject.get();
        Component* now = findHandler(top, [](PointerHandler& h) { return h.takesPress(); });
        // Handlers are compared, not the objects hit: pressing a button's background and releasing
        // on its label still clicks. If onPointerUp destroyed the component, both sides may be
        // null, and the handlerOf check then prevents the call.
        if (now == pressed.get())
            if (auto* p = handlerOf(pressed)) p->onPointerClick(event_);
    }
    if (wasDragging)
        if (auto* d = handlerOf(dragged)) d->onEndDrag(event_);
}

void EventSystem::processScroll(Vec2 position, Vec2 steps) {
    auto hits = raycastAll(position);
    GameObject* top = hits.empty() ? nullptr : hits.front().gameObject.get();
    Component* target = findHandler(top, [](PointerHandler& h) { return h.takesScroll(); });
    if (!target) return;
    // The wheel uses an event of its own, so scrolling during a press leaves the press state
    // untouched.
    PointerEvent e;
    e.position = e.pressPosition = position;
    e.camera = hits.empty() ? nullptr : cameraOf(hits.front());
    // The cast needs no check, because findHandler returns a component only after the same cast
    // succeeded on it.
    dynamic_cast<PointerHandler*>(target)->onScroll(e, steps);
}

void EventSystem::loadProperties(const nlohmann::json& p, const LoadContext&) { dragThreshold = p.value("dragThreshold", dragThreshold); }

}  // namespace engine
