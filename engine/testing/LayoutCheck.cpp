/*
 * Looks through the live scene for texts that stick out of the surface they sit on or run into
 * each other, and returns one message per finding. A first pass collects each visible text with
 * its drawn box and the room it has, both in the space of its outermost canvas so that they can be
 * compared. The second pass tests each box against its room, and the third tests pairs of boxes.
 * The tolerance is in that canvas's units.
 */
#include "engine/testing/LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// An axis-aligned rectangle given by its edges. Cutting two that do not meet gives inverted edges,
// which empty() recognises: 0..10 cut with 20..30 gives x0 = 20, x1 = 10.
struct Box {
    float x0, y0, x1, y1;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    Box cut(const Box& o) const { return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)}; }
};

// The start of a text for a message, cut at a character boundary.
std::string excerpt(const std::string& text) {
    if (text.size() <= 40) return text;
    // Steps back over UTF-8 continuation bytes (10xxxxxx). In a text of three-byte characters,
    // byte 40 lies inside the one starting at 39, so the cut falls at 39, after 13 whole
    // characters.
    size_t end = 40;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end) + "...";
}

std::string pathOf(const GameObject& o) {
    std::string path = o.name();
    for (auto p = o.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

// The local rectangle `r` of `o`, in the space of `space` (the canvas the screen is drawn in).
Box boxIn(const GameObject& o, Rect r, const GameObject& space) {
    Matrix4 toSpace = space.transform().worldToLocalMatrix() * o.transform().localToWorldMatrix();
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    // All four corners are needed, since under rotation any of them can be the outermost. The
    // result encloses the rectangle and can be larger: a 100 x 100 square turned by 45 degrees
    // gives a box about 141 wide.
    for (Vec2 c : {Vec2{r.x, r.y}, Vec2{r.x, r.yMax()}, Vec2{r.xMax(), r.y}, Vec2{r.xMax(), r.yMax()}}) {
        Vec3 p = toSpace.transformPoint({c.x, c.y, 0});
        b.x0 = std::min(b.x0, p.x), b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x), b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

Rect rectOf(const GameObject& o) {
    auto rt = o.getComponent<RectTransform>();
    // Without a RectTransform the rectangle is empty, and boxIn() shrinks it to a point.
    return rt ? rt->rect() : Rect{};
}

// How opaque the text is drawn: its colour and every canvas group above it.
float shownAlpha(const Text& t) {
    float a = t.color.a;
    for (auto o = Ref<GameObject>(&t.gameObject()); o; o = o->parent()) {
        auto g = o->getComponent<CanvasGroup>();
        if (!g) continue;
        // Multiplied in before the test below, so a group that ignores its parents still counts
        // itself: a text at 0.5 in such a group at 0.5 shows at 0.25, whatever lies above.
        a *= g->alpha;
        if (g->ignoreParentGroups) break;
    }
    return a;
}

// A drawn surface a text can sit on.
bool isSurface(const GameObject& o) {
    // A button counts even without a picture. An image needs some opacity and a sprite or at least
    // a sprite path, so a set path is enough when no sprite is there.
    if (auto b = o.getComponent<Button>()) return true;
    auto image = o.getComponent<Image>();
    return image && image->enabled() && image->color.a > 0.05f && (image->sprite() || !image->spritePath().empty());
}

// One visible text as the first pass found it. The object pointers do not own anything, so the
// scene must not change while the list is in use.
struct Shown {
    Ref<Text> text;
    const GameObject* space;  // the canvas it is drawn in: only texts of one canvas can meet
    const GameObject* holder;
    bool turned;             // set on a slant (a curved title's letters): its box is not its outline
    Box bounds;              // where it is drawn (clipped by masks)
    Box room;                // where it may be drawn
};

}  // namespace

std::vector<std::string> LayoutCheck::faults(float tolerance) {
    std::vector<Shown> shown;
    for (GameObject* root : World::get().roots()) {
        if (!root->activeInHierarchy()) continue;
        for (auto& t : root->getComponentsInChildren<Text>()) {
            if (!t->isActiveAndEnabled() || t->text().empty() || shownAlpha(*t) < 0.05f) continue;
            const GameObject& o = t->gameObject();
            // The outermost canvas: every rectangle of the screen is compared in its space.
            Ref<GameObject> space;
            // Does not stop at the first canvas: each later match replaces the earlier one, which
            // leaves the outermost. Texts in nested canvases thus share one space.
            for (auto p = Ref<GameObject>(&const_cast<GameObject&>(o)); p; p = p->parent())
                if (p->getComponent<Canvas>()) space = p;
            if (!space) continue;
            Rect laid = t->textRect();
            if (laid.width <= 0 || laid.height <= 0) continue;
            Box bounds = boxIn(o, laid, *space);
            Matrix4 toSpace = space->transform().worldToLocalMatrix() * o.transform().localToWorldMatrix();
            Vec3 across = toSpace.transformVector({1, 0, 0});
            // Follows the text's own x axis into canvas space; a slope above 1 in 100, about 0.6
            // degrees, counts as turned. The tiny constant keeps rounding noise from counting when
            // the axis has almost no length.
            bool turned = std::abs(across.y) > 0.01f * std::abs(across.x) + 1e-6f;
            std::optional<Box> room;
            const GameObject* holder = space.get();
            // Starts at the parent, so the text's own components are not considered. Every enabled
            // mask on the way narrows the drawn box, but only the nearest surface sets the room.
            // The canvas itself is still examined before the loop stops.
            for (auto p = o.parent(); p; p = p->parent()) {
                if (auto mask = p->getComponent<Mask>(); mask && mask->enabled()) bounds = bounds.cut(boxIn(*p, rectOf(*p), *space));
                if (!room && isSurface(*p)) {
                    room = boxIn(*p, rectOf(*p), *space);
                    holder = p.get();
                }
                if (p == space) break;
            }
            // Masked away completely, such as a row scrolled out of view: nothing is drawn that
            // could be at fault.
            if (bounds.empty()) continue;
            if (!room) room = boxIn(*space, rectOf(*space), *space);
            shown.push_back({t, space.get(), holder, turned, bounds, *room});
        }
    }
    std::vector<std::string> out;
    char line[512];
    for (const Shown& s : shown) {
        const Box& b = s.bounds;
        const Box& r = s.room;
        // With a tolerance of 2 and a room of 0..100, a text at -1..101 passes and one starting at
        // -3 is reported. A text gets one message however many sides it leaves by.
        if (b.x0 < r.x0 - tolerance || b.y0 < r.y0 - tolerance || b.x1 > r.x1 + tolerance || b.y1 > r.y1 + tolerance) {
            std::snprintf(line, sizeof line, "%s \"%s\" [%.0f %.0f %.0f %.0f] leaves %s [%.0f %.0f %.0f %.0f]",
                          pathOf(s.text->gameObject()).c_str(), excerpt(s.text->text()).c_str(), b.x0, b.y0, b.x1, b.y1,
                          pathOf(*s.holder).c_str(), r.x0, r.y0, r.x1, r.y1);
            out.push_back(line);
        }
    }
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j) {
            // Boxes of slanted neighbours can overlap while their letters do not touch, so turned
            // texts are left out of this test.
            if (shown[i].space != shown[j].space || shown[i].turned || shown[j].turned) continue;
            Box both = shown[i].bounds.cut(shown[j].bounds);
            // The overlap must exceed the tolerance both ways: 30 x 1 with a tolerance of 2 is
            // ignored. Boxes that lie apart give a negative size and drop out here too.
            if (both.x1 - both.x0 <= tolerance || both.y1 - both.y0 <= tolerance) continue;
            std::snprintf(line, sizeof line, "%s \"%s\" overlaps %s \"%s\" by %.0f x %.0f",
                          pathOf(shown[i].text->gameObject()).c_str(), excerpt(shown[i].text->text()).c_str(),
                          pathOf(shown[j].text->gameObject()).c_str(), excerpt(shown[j].text->text()).c_str(), both.x1 - both.x0,
                          both.y1 - both.y0);
            out.push_back(line);
        }
    return out;
}

}  // namespace engine
