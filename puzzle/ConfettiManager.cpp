/*
 * Runs confetti showers from a pool of pieces cloned from the object's first child. A shower
 * claims idle entries and clones the template only when none is left, while the per-frame update
 * moves active pieces and frees those that drop below BOTTOM. Both sides rely on is_active, which
 * is switched together with the scene object's own active state.
 */
#include "puzzle/ConfettiManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/LayoutBuilder.h"

ENGINE_REGISTER_COMPONENT(Quillory::ConfettiManager, "ConfettiManager")

namespace Quillory {

using engine::GameObject;
using engine::Random;
using engine::Ref;

// The template is itself a child of this object, so it is switched off here; show() switches each
// piece on explicitly.
void ConfettiManager::init() {
    if (gameObject().childCount() > 0) gameObject().child(0)->setActive(false);
}

// Pieces still falling are not reused: a second call while all 200 are in the air grows the pool
// to 400.
void ConfettiManager::show() {
    if (gameObject().childCount() == 0) return;
    Ref<GameObject> pieceTemplate = gameObject().child(0);
    Ref<GameObject> self(&gameObject());
    // Kept across the loop: entries before it are taken or have no object, so one shower scans the
    // pool only once.
    size_t next = 0;
    for (int n = 0; n < COUNT; ++n) {
        while (next < itemList.size() && (itemList[next].is_active || !itemList[next].sceneObject)) ++next;
        if (next == itemList.size()) {
            Item item;
            item.sceneObject = engine::LayoutBuilder::instantiate(pieceTemplate, self);
            if (!item.sceneObject) return;
            itemList.push_back(item);
        }
        // Bound after the push_back, which may move the vector's storage.
        Item& item = itemList[next];
        item.is_active = true;
        item.sceneObject->setActive(true);
        item.sceneObject->transform().setLocalPosition({Random::range(-5.f, 5.f), Random::range(10.f, 30.f), 0});
        float r = float(Random::range(100, 255)) / 255.f;
        float g = float(Random::range(100, 255)) / 255.f;
        float b = float(Random::range(100, 255)) / 255.f;
        // One draw sets both opacity and size, so smaller pieces are also fainter: 0.5 gives 0.12
        // x 0.08 at half alpha.
        float s = Random::range(0.5f, 1.f);
        if (auto renderer = item.sceneObject->getComponent<engine::SpriteRenderer>()) renderer->color = {r, g, b, s};
        item.sceneObject->transform().setLocalScale({0.24f * s, 0.16f * s, 1});
        item.sceneObject->transform().setLocalEulerAngles({float(Random::range(0, 360)), 0, float(Random::range(0, 360))});
        item.velocity = {Random::range(-1.5f, 0.f), Random::range(-3.f, -2.f)};
    }
}

void ConfettiManager::hide() {
    for (auto& item : itemList) {
        item.is_active = false;
        if (item.sceneObject) item.sceneObject->setActive(false);
    }
}

int ConfettiManager::activeCount() const {
    int n = 0;
    for (const auto& item : itemList) n += item.is_active ? 1 : 0;
    return n;
}

void ConfettiManager::update() {
    float dt = engine::Time::deltaTime();
    for (auto& item : itemList) {
        if (!item.is_active || !item.sceneObject) continue;
        auto& t = item.sceneObject->transform();
        engine::Vec3 p = t.localPosition();
        p.x += item.velocity.x * dt;
        p.y += item.velocity.y * dt;
        t.setLocalPosition(p);
        engine::Vec3 e = t.localEulerAngles();
        e.z += TURN_SPEED * dt;
        t.setLocalEulerAngles(e);
        // Speed is constant, so a piece starting at 10 and falling 3 per second gets here after
        // about 36 seconds.
        if (p.y < BOTTOM) {
            item.is_active = false;
            item.sceneObject->setActive(false);
        }
    }
}

}  // namespace Quillory
