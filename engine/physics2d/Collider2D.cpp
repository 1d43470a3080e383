/*
 * Keeps one list of the colliders that have woken, in that order, and hands out those that can
 * take part in queries now.
 */
#include "engine/physics2d/Collider2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
std::vector<Collider2D*>& registry() {
    static std::vector<Collider2D*> list;
    return list;
}
}  // namespace

// Repeats the erase of onDestroy, which does no harm when the entry is gone; an entry left behind
// would be a dangling pointer.
Collider2D::~Collider2D() { std::erase(registry(), this); }

void Collider2D::awake() { registry().push_back(this); }

void Collider2D::onDestroy() { std::erase(registry(), this); }

std::vector<Collider2D*> Collider2D::all() {
    std::vector<Collider2D*> out;
    for (Collider2D* c : registry())
        if (c->alive() && c->isActiveAndEnabled() && !c->gameObject().destroyPending()) out.push_back(c);
    return out;
}

}  // namespace engine
