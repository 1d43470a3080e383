/*
 * Lends out sprite and canvas objects from two pools that work alike. A getter first asks take()
 * to move the front pooled object to the in-use list, and makes a new child of the pooler only
 * when none is left. reset() returns the in-use objects to the queues; until it runs, further
 * calls keep enlarging the pool.
 */
#include "sketch/Pooler.h"

#include "engine/resources/Template.h"
#include "foundation/Singletons.h"
#include "foundation/TemplateFinder.h"

namespace Brakken {

using engine::GameObject;
using engine::Ref;

Ref<Pooler> Pooler::getInstance() { return Plover::namedInstance(instance_, "POOLER_INSTANCE", false); }

Ref<GameObject> Pooler::make(const char* templatePath, const char* name) {
    auto tmpl = TemplateFinder::getTemplate(templatePath);
    Ref<GameObject> object = tmpl ? tmpl->instantiate(Ref<GameObject>(gameObject())) : Ref<GameObject>();
    // Without its template the pool still hands out a plain object, which draws nothing.
    if (!object) object = GameObject::create(name, Ref<GameObject>(gameObject()));
    // Drawing calls compare this name with the shape they want and set the sprite only when it
    // differs. A fresh "SpriteObject" does not match "_Square_", so its first use sets the sprite.
    object->setName(name);
    ++made_;
    return object;
}

Ref<GameObject> Pooler::makeSpriteObject() { return make("Brakken/_core_/SpritePrefab", "SpriteObject"); }

Ref<GameObject> Pooler::makeCanvasObject() { return make("Brakken/_core_/CanvasPrefab", "CanvasObject"); }

Ref<GameObject> Pooler::take(std::deque<Ref<GameObject>>& pooled, std::vector<Ref<GameObject>>& out) {
    // An object destroyed from outside is dropped rather than handed out again.
    while (!pooled.empty() && !pooled.front()) pooled.pop_front();
    // An empty reference tells the getter to make a new object.
    if (pooled.empty()) return {};
    Ref<GameObject> object = pooled.front();
    pooled.pop_front();
    object->setActive(true);
    out.push_back(object);
    return object;
}

Ref<GameObject> Pooler::getSpriteObject() {
    if (auto object = take(pooledSpriteObjects_, spriteObjects_)) return object;
    auto object = makeSpriteObject();
    object->setActive(true);
    spriteObjects_.push_back(object);
    return object;
}

Ref<GameObject> Pooler::getCanvasObject() {
    if (auto object = take(pooledCanvasObjects_, canvasObjects_)) return object;
    auto object = makeCanvasObject();
    object->setActive(true);
    canvasObjects_.push_back(object);
    return object;
}

void Pooler::reset() {
    // Hides what the next frame does not take again: after a frame of 8 shapes, one of 5 leaves 3
    // inactive.
    for (auto& o : spriteObjects_)
        if (o) o->setActive(false);
    for (auto& o : canvasObjects_)
        if (o) o->setActive(false);
    // Must run before the lists are cleared. Appending keeps the order in which the objects were
    // handed out.
    pooledSpriteObjects_.insert(pooledSpriteObjects_.end(), spriteObjects_.begin(), spriteObjects_.end());
    pooledCanvasObjects_.insert(pooledCanvasObjects_.end(), canvasObjects_.begin(), canvasObjects_.end());
    spriteObjects_.clear();
    canvasObjects_.clear();
}

}  // namespace Brakken
