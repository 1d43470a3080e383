/*
 * Plays short reward animations on named children of one overlay. init() switches those children
 * off, and each effect switches on the one it needs. Both coin effects share "Earn": openEarn()
 * shows it and returns the coin to copy, and closeEarn() destroys the copies and hides it.
 * showCoins() passes its copies to the fly() routine, which sends them one by one through
 * showMoveEffect() and reports back when the last has landed.
 */
#include "screenkit/EffectCanvas.h"

#include <algorithm>
#include <memory>

#include "audio/AudioService.h"
#include "data/UnitLogic.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/resources/LayoutBuilder.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/PloverUtil.h"
#include "foundation/VibrationWrapper.h"
#include "screenkit/ScreenLookup.h"

ENGINE_REGISTER_COMPONENT(Quillory::EffectCanvas, "EffectCanvas")

namespace Quillory {

using engine::GameObject;
using engine::Ref;
using engine::RectTransform;
using engine::Tween;
using engine::Vec2;
using engine::Vec3;

namespace {

// Where `target` appears on screen, as a local point of `parent`, both seen by the main camera.
bool screenPlaceIn(const Ref<RectTransform>& target, RectTransform& parent, Vec3& out) {
    auto camera = engine::Camera::main();
    if (!target || !camera) return false;
    // Going through screen pixels lets the target sit under another canvas with its own scale,
    // where its local coordinates would mean nothing to this parent.
    Vec3 screen = camera->worldToScreenPoint(target->transform().position());
    Vec2 local;
    if (!parent.screenPointToLocal({screen.x, screen.y}, camera.get(), local)) return false;
    out = {local.x, local.y, 0};
    return true;
}

// Sizes the picture to fill its mask without stretching: landscape and portrait pictures
// both look through the same doorway.
void coverMask(engine::Image& picture, const engine::Sprite& sprite) {
    auto* rect = picture.rectTransform();
    auto* mask = rect ? rect->parentRect() : nullptr;
    engine::Rect shape = sprite.rect();
    // An empty sprite rectangle would divide by zero below, so the picture keeps its size.
    if (!mask || shape.width <= 0 || shape.height <= 0) return;
    Vec2 box = mask->size();
    // The larger ratio covers both sides: an 800 x 600 picture in a 300 x 400 mask has ratios
    // 0.375 and 0.667, so it becomes about 533 x 400 and overhangs in width only.
    float scale = std::max(box.x / shape.width, box.y / shape.height);
    rect->setSizeDelta({shape.width * scale, shape.height * scale});
}

Ref<RectTransform> rectOf(const Ref<GameObject>& object) {
    return object ? object->getComponent<RectTransform>() : Ref<RectTransform>();
}

}  // namespace

void EffectCanvas::init() {
    for (const char* name : {"TicketIcon", "Door", "Earn", "Simple"})
        if (auto e = element(name)) e->setActive(false);
}

Ref<GameObject> EffectCanvas::element(const char* name) const { return ScreenLookup::object(Ref<GameObject>(&gameObject()), name); }

void EffectCanvas::showOverlay() {
    if (auto simple = element("Simple")) simple->setActive(true);
}

void EffectCanvas::hideOverlay() {
    if (auto simple = element("Simple")) simple->setActive(false);
}

Ref<GameObject> EffectCanvas::openEarn(double coin) {
    auto earn = element("Earn");
    if (!earn) return {};
    earn->setActive(true);
    ScreenLookup::setText(earn, "Label", UnitLogic::toUnit(coin));
    // The coin model is found by position, so it must stay the first child of "Earn". An empty
    // result tells both coin effects to stop.
    auto coinTemplate = earn->childCount() > 0 ? earn->child(0) : Ref<GameObject>();
    if (coinTemplate) coinTemplate->setActive(false);
    return coinTemplate;
}

void EffectCanvas::closeEarn(const std::vector<Ref<GameObject>>& copies) {
    for (const auto& c : copies)
        if (c) GameObject::destroy(c);
    if (auto earn = element("Earn")) earn->setActive(false);
}

void EffectCanvas::showCoins(double coin, int strength, Ref<GameObject> to, std::function<void()> callback) {
    showCoins(coin, strength, rectOf(to), std::move(callback));
}

void EffectCanvas::showCoins(double coin, int strength, Ref<RectTransform> toRect, std::function<void()> callback) {
    auto coinTemplate = openEarn(coin);
    if (!coinTemplate) return;
    auto earn = coinTemplate->parent();
    std::vector<Ref<GameObject>> copies;
    // A strength of 2 makes 20 coins. Zero or less makes none, and fly() then goes straight to its
    // callback after the first wait.
    for (int i = 0; i < strength * 10; ++i) {
        auto copy = engine::LayoutBuilder::instantiate(coinTemplate, earn);
        if (!copy) continue;
        copy->setActive(true);
        float a = engine::Random::range(-1.f, 1.f);
        float b = engine::Random::range(-1.f, 1.f);
        // The coins fill a square rather than a circle, up to 300 units from the parent's origin
        // on each axis.
        copy->transform().setLocalPosition({300 * a, 300 * b, 0});
        copies.push_back(copy);
    }
    Ref<EffectCanvas> self(this);
    startRoutine(fly(copies, toRect, [self, copies, callback = std::move(callback)] {
        // The burst is cleared before the callback runs, so a callback that starts another burst
        // finds "Earn" closed and its new coins are not touched.
        if (self) self->closeEarn(copies);
        if (callback) callback();
    }));
}

// The arguments are taken by value because the routine goes on after its caller has returned;
// references would dangle across the waits.
engine::Routine EffectCanvas::fly(std::vector<Ref<GameObject>> objects, Ref<RectTransform> to, std::function<void()> callback) {
    // Departures keep to their own timetable (0.1 s, then every 0.05 s), so frames longer
    // than the gap do not stretch the burst.
    const double start = engine::Time::time();
    co_await engine::waitSeconds(0.1);
    if (objects.empty()) {
        if (callback) callback();
        co_return;
    }
    // The counter and the callback are shared because the coins outlive this routine: with 20
    // coins the last leaves at about 1.05 s and lands 2 s later. Counting arrivals also makes the
    // landing order irrelevant, and a coin that lands at once still counts.
    auto arrived = std::make_shared<size_t>(0);
    const size_t total = objects.size();
    auto done = std::make_shared<std::function<void()>>(std::move(callback));
    for (size_t i = 0; i < total; ++i) {
        AudioService::Instance()->PlaySe("coin", 1, 1);
        VibrationWrapper::impact(2);
        // Each coin is its own starting place, so it leaves from the random spot it was given.
        showMoveEffect(objects[i], rectOf(objects[i]), to, [arrived, total, done] {
            if (++*arrived == total && *done) (*done)();
        });
        // Only the time left until the next slot is waited: if the first coin leaves at 0.12 s,
        // the second is due at 0.15 s and the wait is 0.03 s.
        if (i + 1 < total) co_await engine::waitSeconds(start + 0.1 + 0.05 * double(i + 1) - engine::Time::time());
    }
}

void EffectCanvas::_showCoins(double coin) {
    auto coinTemplate = openEarn(coin);
    if (!coinTemplate) return;
    auto earn = coinTemplate->parent();
    std::vector<Ref<GameObject>> copies;
    for (int i = 0; i < 30; ++i) {
        auto copy = engine::LayoutBuilder::instantiate(coinTemplate, earn);
        if (!copy) continue;
        copy->setActive(true);
        float x = float(engine::Random::range(-1000, 1000));
        float y = float(engine::Random::range(-1000, 1000));
        Tween::localMove(copy, {x, y, 0}, 0.2f);
        Tween::fade(copy, 0.f, 0.2f);
        copies.push_back(copy);
    }
    Ref<EffectCanvas> self(this);
    // This wait equals the length of the two tweens above; keep all three in step, or the coins
    // vanish early or linger.
    Plover::PloverUtil::wait(0.2f, [self, copies] {
        if (self) self->closeEarn(copies);
    });
}

void EffectCanvas::showTicket(Ref<GameObject> from, Ref<GameObject> to, std::function<void()> callback) {
    showTicket(rectOf(from), rectOf(to), std::move(callback));
}

void EffectCanvas::showTicket(Ref<RectTransform> from, Ref<RectTransform> to, std::function<void()> callback) {
    Ref<EffectCanvas> self(this);
    Plover::PloverUtil::wait(0.1f, [self, from, to, callback = std::move(callback)] {
        // The canvas may have been destroyed during the wait, so it is checked before use.
        if (!self) return;
        auto icon = self->element("TicketIcon");
        if (!icon) return;
        icon->setActive(true);
        self->showMoveEffect(icon, from, to, callback);
    });
}

void EffectCanvas::showDoor(std::shared_ptr<engine::Sprite> doorSprite, std::shared_ptr<engine::Sprite> pictureSprite,
                            std::function<void()> callback) {
    auto door = element("Door");
    if (!door) return;
    door->setActive(true);
    if (auto image = ScreenLookup::image(door, "Door")) {
        if (doorSprite) image->setSprite(std::move(doorSprite));
        else Log::warning("Door zoom without a door sprite; the template's door is shown");
    }
    if (auto image = ScreenLookup::image(door, "Mask/Picture")) {
        if (pictureSprite) {
            // The sprite is measured before the next line moves the pointer away.
            coverMask(*image, *pictureSprite);
            image->setSprite(std::move(pictureSprite));
        } else {
            Log::warning("Door zoom without a picture sprite");
        }
    }
    // The same door object is used for each zoom, and the last one left it at scale 5 and alpha 0,
    // so both are reset first.
    door->transform().setLocalScale({1, 1, 1});
    auto group = door->getComponent<engine::CanvasGroup>();
    if (group) {
        group->alpha = 1;
        Tween::fade(Ref<engine::Component>(group), 0.f, 1.f).setEase(engine::Ease::InQuad);
    }
    // Eased in: the door draws near, then the player rushes through it.
    Tween::scale(door, 5.f, 1.f).setEase(engine::Ease::InQuad).onComplete([door, callback = std::move(callback)] {
        // Completion hangs on the scale tween, not the fade, so the door is hidden and the
        // callback runs even when the template has no CanvasGroup.
        if (door) door->setActive(false);
        if (callback) callback();
    });
    AudioService::Instance()->PlaySe("bell", 1, 1);
}

void EffectCanvas::showMoveEffect(Ref<GameObject> object, Ref<RectTransform> from, Ref<RectTransform> to,
                                  std::function<void()> callback) {
    // Both ends are converted into the parent's local space, because that is what the object's
    // local position is measured in.
    auto parent = object && object->parent() ? object->parent()->getComponent<RectTransform>() : Ref<RectTransform>();
    if (!parent) {
        Log::warning("Move effect on an object outside the effect overlay");
        return;
    }
    Vec3 start, target;
    if (!screenPlaceIn(from, *parent, start) || !screenPlaceIn(to, *parent, target)) {
        // A missing end would leave a caller's chain waiting; land at once instead.
        Log::warning("Move effect without a start or target on screen; '" + object->name() + "' lands at once");
        if (callback) callback();
        return;
    }
    // The object is put at the start first, since the tween is given only its target.
    object->transform().setLocalPosition(start);
    Tween::localMove(object, target, MOVE_TIME).setEase(engine::Ease::OutExpo).onComplete(std::move(callback));
}

}  // namespace Quillory
