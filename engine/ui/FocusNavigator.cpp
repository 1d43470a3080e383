/*
 * Keeps one focus shared by the interface's widgets and the registered focus targets, and draws
 * the ring around it. Once a frame layout() takes the keys and turns them into a move, a slider
 * step, a press or a step back. Whatever may get the focus first passes reachable(), which for
 * widgets casts a ray at the screen, so covered elements drop out. When the focused element stops
 * being reachable, ensureFocus() tries the recent history, then a preferred start, then the first
 * element in reading order. Drawing only reads this state and tests reachability again.
 */
#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusTarget.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

namespace engine {

namespace {
FocusNavigator* currentNavigator = nullptr;

// A function-local static is built on first use, so a target constructed during static
// initialisation can register whatever order the source files initialise in.
std::vector<FocusTarget*>& targets() {
    static std::vector<FocusTarget*> list;
    return list;
}

// The upright box around the four projected corners, so a rotated element gets a box larger than
// itself. Corners spanning (10, 20) to (110, 60) give {10, 20, 100, 40}.
Rect screenRectOf(const RectTransform& rt, const Camera& camera) {
    Vec3 corners[4];
    rt.worldCorners(corners);
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vec3& c : corners) {
        Vec2 p = camera.worldToScreenPoint(c).xy();
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// The component that a press at the hit object goes to, as the event system finds it.
Component* pressTaker(GameObject* o) {
    // The climb starts at the hit object itself, so a hit on a button's label ends at the button
    // when nothing on the label takes presses. Disabled handlers are passed over and the climb
    // goes on.
    for (; o; o = o->rawParent())
        for (Component* c : o->components())
            if (auto* h = dynamic_cast<PointerHandler*>(c); h && c->isActiveAndEnabled() && h->takesPress()) return c;
    return nullptr;
}

// An object counts as below itself.
bool isBelow(const GameObject* o, const GameObject* ancestor) {
    for (; o; o = o->rawParent())
        if (o == ancestor) return true;
    return false;
}

// The scroll view whose content holds `o`, if any.
ScrollRect* scrollAround(const GameObject& o) {
    // The climb starts at the parent and the nearest match wins, so with nested lists the inner
    // one is found. Being below `content` is required: a widget elsewhere in the scroll view does
    // not move with the list.
    for (const GameObject* p = o.rawParent(); p; p = p->rawParent())
        if (auto* s = p->rawComponent<ScrollRect>(); s && s->isActiveAndEnabled() && s->content && isBelow(&o, &s->content->gameObject()))
            return s;
    return nullptr;
}

// A full tie gives false, so callers that replace their best only when this is true keep the
// earlier one.
bool inFront(const FocusNavigator::Candidate& a, const FocusNavigator::Candidate& b) {
    if (a.cameraDepth != b.cameraDepth) return a.cameraDepth > b.cameraDepth;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    return a.depth > b.depth;
}

bool keyTaken(KeyCode k) { return Input::takeKeyDown(k); }
}  // namespace

// Registration happens before the derived part is built, so the list must not be walked until
// construction ends: the pure virtual methods cannot be called yet.
FocusTarget::FocusTarget() { targets().push_back(this); }
FocusTarget::~FocusTarget() { std::erase(targets(), this); }

void FocusNavigator::ensure() {
    static FocusNavigator navigator;
    // The static's initialiser registers the draw callback once per process, while the calls below
    // run every time and so put the navigator back after forgetRun() removed it.
    static bool drawn = [] {
        RenderSystem::addTopLayer([](RenderDevice& device) { navigator.drawRing(device); });
        return true;
    }();
    (void)drawn;
    currentNavigator = &navigator;
    World::get().addSystem(&navigator);
}

FocusNavigator* FocusNavigator::current() {
    ensure();
    return currentNavigator;
}

void FocusNavigator::forgetRun() {
    if (!currentNavigator) return;
    currentNavigator->focused_.reset();
    currentNavigator->history_.clear();
    currentNavigator->shown_ = false;
    World::get().removeSystem(currentNavigator);
}

// `shown_` is left alone, so a visible ring makes layout() choose a focus in the next scene
// without a key press.
void FocusNavigator::sceneUnloaded() {
    focused_.reset();
    history_.clear();
}

// `out` is written only on success, so a caller's candidate from an earlier call survives a failed
// one.
bool FocusNavigator::reachable(Component* c, Candidate* out) const {
    if (!c || !c->isActiveAndEnabled()) return false;
    Candidate found;
    found.component = c;
    if (auto* s = dynamic_cast<Selectable*>(c)) {
        if (!s->isInteractable()) return false;
        auto rt = s->getComponent<RectTransform>();
        auto canvas = s->gameObject().getComponentInParent<Canvas>();
        Camera* camera = canvas ? canvas->camera() : nullptr;
        if (!rt || !camera) return false;
        found.screen = screenRectOf(*rt, *camera);
        if (found.screen.width < 1 || found.screen.height < 1) return false;
        // In a scroll list the element may be scrolled out of sight: the list's own place
        // decides, and the list scrolls to it when it gets the focus.
        Vec2 probe = found.screen.center();
        ScrollRect* scroll = scrollAround(s->gameObject());
        RectTransform* view = nullptr;
        if (scroll) {
            view = scroll->viewport ? scroll->viewport.get() : scroll->getComponent<RectTransform>().get();
            if (!view) return false;
            probe = screenRectOf(*view, *camera).center();
        }
        // Only the front hit counts. Outside a list the press there must go to this very
        // component, so a panel over its centre rules it out. Inside a list any hit within the
        // scroll view will do, since the element itself may lie elsewhere.
        auto hits = EventSystem::raycastScreen(probe);
        if (hits.empty()) return false;
        GameObject* top = hits.front().gameObject.get();
        if (scroll ? !isBelow(top, &scroll->gameObject()) : pressTaker(top) != c) return false;
        found.cameraDepth = hits.front().cameraDepth;
        found.sortingOrder = hits.front().sortingOrder;
        found.depth = hits.front().depth;
    } else {
        FocusTarget* t = nullptr;
        for (FocusTarget* f : targets())
            if (&f->focusComponent() == c) t = f;
        if (!t || !t->focusReachable()) return false;
        found.target = t;
        found.screen = t->focusScreenRect();
        // The world lies under every interface canvas.
        found.cameraDepth = -1e9f;
    }
    if (out) *out = found;
    return true;
}

std::vector<FocusNavigator::Candidate> FocusNavigator::candidates() const {
    std::vector<Candidate> out;
    Candidate c;
    for (Selectable* s : Selectable::all())
        if (s->navigable && reachable(s, &c)) out.push_back(c);
    for (FocusTarget* t : targets())
        if (reachable(const_cast<Component*>(&t->focusComponent()), &c)) out.push_back(c);
    // Reading order: rows from the top (within a few pixels counts as one row), then left to right.
    std::stable_sort(out.begin(), out.end(), [](const Candidate& a, const Candidate& b) {
        // Rounding to steps of 8 keeps the order consistent, which a plain "closer than 8" test
        // would not. Tops at 803 and 798 both round to 100 and share a row; 795 rounds to 99 and
        // comes after them.
        float ay = std::round(a.screen.yMax() / 8), by = std::round(b.screen.yMax() / 8);
        if (ay != by) return ay > by;
        return a.screen.x < b.screen.x;
    });
    return out;
}

void FocusNavigator::remember(Component* c) {
    // Dead references go too, and a component already listed moves to the newest end, so it is
    // never held twice.
    std::erase_if(history_, [&](const Ref<Component>& r) { return !r || r.get() == c; });
    if (c) history_.emplace_back(c);
    if (history_.size() > 16) history_.erase(history_.begin());
}

void FocusNavigator::setFocus(Component* c) {
    // Cleared even when the focus stays put: a deliberate choice must not be taken over by a start
    // that appears later.
    provisional_ = false;
    if (focused_.get() == c) return;
    if (focused_) remember(focused_.get());
    focused_ = Ref<Component>(c);
    followInScroll();
}

void FocusNavigator::ensureFocus() {
    if (focused_ && reachable(focused_.get(), nullptr)) return;
    // Back to where the focus was before (a dialog that closed), newest first.
    for (auto it = history_.rbegin(); it != history_.rend(); ++it)
        if (*it && reachable(it->get(), nullptr)) {
            // The focus being left is not added to the history here, and the entry used stays in
            // it.
            Component* back = it->get();
            focused_ = Ref<Component>(back);
            followInScroll();
            return;
        }
    auto all = candidates();
    // With nothing reachable the old focus is kept, so it counts again once it can be reached.
    if (all.empty()) return;
    Component* start = startIfReachable();
    provisional_ = !start;
    if (!start) start = all.front().component;
    if (focused_) remember(focused_.get());
    focused_ = Ref<Component>(start);
    followInScroll();
}

Component* FocusNavigator::startIfReachable() const {
    Component* best = nullptr;
    Candidate at, c;
    // The flags are tested before reachable(), which casts a ray. Among several starts the one in
    // front wins, so a dialog's start beats one on the screen below.
    for (Selectable* s : Selectable::all())
        if (s->focusFirst && s->navigable && reachable(s, &c) && (!best || inFront(c, at))) {
            best = s;
            at = c;
        }
    if (best) return best;
    // Targets come after every widget, and the first one registered wins; depth plays no part.
    for (FocusTarget* t : targets()) {
        auto* component = const_cast<Component*>(&t->focusComponent());
        if (t->focusFirst() && reachable(component, nullptr)) return component;
    }
    return nullptr;
}

bool FocusNavigator::hasFocus(const Component* c) {
    ensureFocus();
    return focused_.get() == c;
}

void FocusNavigator::reveal() { shown_ = true; }

void FocusNavigator::followInScroll() {
    auto* s = dynamic_cast<Selectable*>(focused_.get());
    if (!s) return;
    ScrollRect* scroll = scrollAround(s->gameObject());
    if (!scroll) return;
    // The whole row that holds it comes into view, not only the button on the row.
    GameObject* row = &s->gameObject();
    while (row->rawParent() && row->rawParent() != &scroll->content->gameObject()) row = row->rawParent();
    // The climb reached the root without meeting the content, as when the element is the content
    // itself, so the element is shown instead of a row.
    if (!row->rawParent()) row = &s->gameObject();
    if (auto rt = row->getComponent<RectTransform>()) scroll->scrollToShow(*rt);
}

void FocusNavigator::moveFocus(int dx, int dy) {
    Candidate from;
    if (!focused_ || !reachable(focused_.get(), &from)) return;
    Vec2 c = from.screen.center();
    Component* best = nullptr;
    // Lower is better. Going right from centre (100, 100), height 40: an element centred at (200,
    // 110) that overlaps in height scores 100 + 0 + 10 = 110. One of height 40 centred at (160,
    // 180) is nearer along but has a gap of 40, and scores 60 + 120 + 80 = 260.
    float bestScore = 1e30f;
    for (const Candidate& k : candidates()) {
        if (k.component == focused_.get()) continue;
        Vec2 d = k.screen.center() - c;
        float along = dx ? d.x * float(dx) : d.y * float(dy);
        // Drops what lies behind as well as what is level with the focus to within a pixel.
        if (along < 1) continue;
        // Far more across than along is not that way at all (it is another row or column).
        if (std::abs(dx ? d.y : d.x) > along * 2) continue;
        // The gap across the direction: none when the two overlap on that axis.
        float gap = dx ? std::max({0.f, k.screen.y - from.screen.yMax(), from.screen.y - k.screen.yMax()})
                       : std::max({0.f, k.screen.x - from.screen.xMax(), from.screen.x - k.screen.xMax()});
        // Overlapping across first, then nearest along, then nearest centre across.
        float score = along + gap * 3 + std::abs(dx ? d.y : d.x);
        if (score < bestScore) {
            bestScore = score;
            best = k.component;
        }
    }
    if (best) setFocus(best);
}

void FocusNavigator::tab(int step) {
    auto all = candidates();
    if (all.empty()) return;
    int at = -1;
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].component == focused_.get()) at = int(i);
    int n = int(all.size());
    // The remainder of a negative number is negative in C++, hence the added n: with five
    // elements, stepping back from 0 gives (-1 + 5) % 5 = 4. A focus missing from the list, such
    // as one that is not navigable, starts at the end that suits the step.
    int next = at < 0 ? (step > 0 ? 0 : n - 1) : ((at + step) % n + n) % n;
    setFocus(all[size_t(next)].component);
}

// True means the direction was used up, even at the end of the range, so the focus leaves a slider
// only across its axis or by Tab.
bool FocusNavigator::stepSlider(int dx, int dy) {
    auto* slider = dynamic_cast<Slider*>(focused_.get());
    if (!slider) return false;
    bool horizontal = slider->direction == Slider::Direction::LeftToRight || slider->direction == Slider::Direction::RightToLeft;
    int along = horizontal ? dx : dy;
    if (!along) return false;
    bool reversed = slider->direction == Slider::Direction::RightToLeft || slider->direction == Slider::Direction::TopToBottom;
    // A range of 0 to 50 moves by 5 a press.
    float step = slider->wholeNumbers ? 1.f : (slider->maxValue - slider->minValue) / 10.f;
    slider->setValue(slider->value() + step * float(reversed ? -along : along));
    return true;
}

void FocusNavigator::submit() {
    Component* c = focused_.get();
    if (auto* dropdown = dynamic_cast<Dropdown*>(c)) {
        if (dropdown->isExpanded()) dropdown->hide();
        else dropdown->show();
    } else if (auto* button = dynamic_cast<Button*>(c)) {
        button->flashPress();
        button->press();
    } else if (!dynamic_cast<Selectable*>(c)) {
        for (FocusTarget* t : targets())
            if (&t->focusComponent() == c) t->focusSubmit();
    }
}

bool FocusNavigator::back() {
    // An open option list closes first, as a tap beside it would.
    for (Selectable* s : Selectable::all())
        if (auto* d = dynamic_cast<Dropdown*>(s); d && d->isExpanded() && d->isActiveAndEnabled()) {
            d->hide();
            return true;
        }
    Button* best = nullptr;
    Candidate bestAt, c;
    // `navigable` is not asked for, so a cancel button left out of the focus order still answers.
    for (Selectable* s : Selectable::all()) {
        auto* b = dynamic_cast<Button*>(s);
        if (!b || !b->cancel || !reachable(b, &c)) continue;
        if (!best || inFront(c, bestAt)) {
            best = b;
            bestAt = c;
        }
    }
    if (!best) return false;
    best->flashPress();
    best->press();
    return true;
}

// Only the ring goes; the focus stays, so the next key shows it in the same place if that is still
// reachable.
void FocusNavigator::beginFrame() {
    InputSystem* input = InputSystem::current();
    if (input && input->pointerActive()) shown_ = false;
}

void FocusNavigator::layout() {
    InputSystem* input = InputSystem::current();
    if (!input) return;

    bool shift = Input::getKey(KeyCode::LeftShift) || Input::getKey(KeyCode::RightShift);
    int dx = 0, dy = 0, tabStep = 0;
    // Later tests override earlier ones: left and right in one frame give right, up and down give
    // down.
    if (keyTaken(KeyCode::LeftArrow) || keyTaken(KeyCode::PadLeft)) dx = -1;
    if (keyTaken(KeyCode::RightArrow) || keyTaken(KeyCode::PadRight)) dx = 1;
    if (keyTaken(KeyCode::UpArrow) || keyTaken(KeyCode::PadUp)) dy = 1;
    if (keyTaken(KeyCode::DownArrow) || keyTaken(KeyCode::PadDown)) dy = -1;
    if (keyTaken(KeyCode::Tab)) tabStep = shift ? -1 : 1;
    bool press = keyTaken(KeyCode::Return) || keyTaken(KeyCode::KeypadEnter) || keyTaken(KeyCode::Space) || keyTaken(KeyCode::PadA);
    bool cancel = keyTaken(KeyCode::Escape) || keyTaken(KeyCode::PadB);
    // Done before the keys act, so a press in this same frame goes to the real start and not to
    // the fallback.
    if (provisional_ && focused_)
        if (Component* start = startIfReachable()) {
            focused_ = Ref<Component>(start);
            provisional_ = false;
            followInScroll();
        }
    if (!dx && !dy && !tabStep && !press && !cancel) {
        // A dialog that opened or closed under a shown ring moves the focus with it.
        if (shown_ && focused_ && !reachable(focused_.get(), nullptr)) {
            ensureFocus();
        } else if (shown_ && !focused_) {
            ensureFocus();
        }
        return;
    }
    // Cancel wins over other keys and neither needs a focus nor shows the ring.
    if (cancel) {
        back();
        return;
    }
    ensureFocus();
    if (!shown_) {
        shown_ = true;
        return;
    }
    if (dx || dy) {
        // The slider sees both axes, but a move is never diagonal: the horizontal part wins.
        if (!stepSlider(dx, dy)) moveFocus(dx, dx ? 0 : dy);
    } else if (tabStep) {
        tab(tabStep);
    } else if (press) {
        submit();
    }
}

bool FocusNavigator::ringRect(Rect& out) const {
    if (!shown_ || !focused_) return false;
    Candidate c;
    // Tested again here, so the ring is not drawn around something just covered, even before the
    // focus has moved.
    if (!reachable(focused_.get(), &c)) return false;
    if (c.target && c.target->drawsOwnFocus()) return false;
    float scale = 1;
    if (auto canvas = focused_->gameObject().getComponentInParent<Canvas>()) scale = canvas->scaleFactor();
    // At scale 2 the padding is 12, so a 100 by 40 element gets a ring of 124 by 64.
    float pad = 6 * scale;
    out = {c.screen.x - pad, c.screen.y - pad, c.screen.width + 2 * pad, c.screen.height + 2 * pad};
    return true;
}

void FocusNavigator::drawRing(RenderDevice& device) const {
    Rect r;
    if (!ringRect(r)) return;
    // Without a canvas the size sets the scale: a ring 300 high gives 3, and anything up to 100
    // gives 1.
    float scale = std::max(1.f, r.height / 100.f);
    if (auto canvas = focused_->gameObject().getComponentInParent<Canvas>()) scale = canvas->scaleFactor();
    // A teal band with a white line inside it reads on the paper, on white cards and on
    // coloured buttons alike.
    auto band = [&](float inset, float width, Color colour) {
        float x0 = r.x + inset, y0 = r.y + inset, x1 = r.xMax() - inset, y1 = r.yMax() - inset;
        // Capped at half of each side, so the corner arcs of a small ring never overlap.
        float radius = std::min({20 * scale, (x1 - x0) / 2, (y1 - y0) / 2});
        std::vector<Vec2> path;
        const int steps = 6;
        const Vec2 centres[4] = {{x1 - radius, y1 - radius}, {x0 + radius, y1 - radius}, {x0 + radius, y0 + radius}, {x1 - radius, y0 + radius}};
        for (int corner = 0; corner < 4; ++corner)
            for (int i = 0; i <= steps; ++i) {
                // Each corner sweeps a quarter turn counterclockwise from its own start angle,
                // which is why the centres must stay in this order. Seven points a corner make 28
                // in all.
                float a = (float(corner) + float(i) / steps) * 1.5707963f;
                path.push_back(centres[corner] + Vec2{std::cos(a), std::sin(a)} * radius);
            }
        std::vector<RenderDevice::PixelVertex> vertices;
        std::vector<int> indices;
        float h = float(device.height());
        for (size_t i = 0; i < path.size(); ++i) {
            Vec2 p = path[i];
            Vec2 toward = p - Vec2{(x0 + x1) / 2, (y0 + y1) / 2};
            // The inner edge: the same point pulled in by the band's width along its normal.
            Vec2 n = path[(i + 1) % path.size()] - path[(i + path.size() - 1) % path.size()];
            Vec2 normal{n.y, -n.x};
            float len = std::sqrt(normal.x * normal.x + normal.y * normal.y);
            if (len > 0) normal = normal * (1 / len);
            // The normal must point away from the middle, because the inner edge is found by
            // subtracting it.
            if (normal.x * toward.x + normal.y * toward.y < 0) normal = normal * -1.f;
            Vec2 inner = p - normal * width;
            // The ring's y counts up from the bottom and the vertices count down from the top, so
            // y is flipped.
            vertices.push_back({{p.x, h - p.y}, {0, 0}, colour});
            vertices.push_back({{inner.x, h - inner.y}, {0, 0}, colour});
        }
        int n = int(path.size());
        for (int i = 0; i < n; ++i) {
            // Even vertices are on the outer edge and odd ones on the inner. The remainder joins
            // the last point to the first, closing the band.
            int a = 2 * i, b = 2 * i + 1, c = 2 * ((i + 1) % n), d = 2 * ((i + 1) % n) + 1;
            indices.insert(indices.end(), {a, b, c, b, d, c});
        }
        device.drawGeometry(nullptr, vertices, indices);
    };
    // The minimums keep both lines visible at small scales: at 0.4 they are 3 and 1 pixels, not 2
    // and 0.8.
    float outer = std::max(3.f, 5 * scale), inner = std::max(1.f, 2 * scale);
    band(0, outer, Color{0.180f, 0.612f, 0.604f, 1});
    // Starting at `outer` puts the white line directly against the teal one, with no gap.
    band(outer, inner, Color::white());
}

}  // namespace engine
