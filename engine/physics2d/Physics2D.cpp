/*
 * Tests a point against the colliders that take part and sorts the hits front to back; the single
 * query takes the first of them.
 */
#include "engine/physics2d/Physics2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics2d/Collider2D.h"

namespace engine {

std::vector<Ref<Collider2D>> Physics2D::overlapPointAll(Vec2 world) {
    std::vector<Collider2D*> hits;
    for (Collider2D* c : Collider2D::all())
        if (c->overlapPoint(world)) hits.push_back(c);
    // Puts the last woken first, and the stable sort keeps that order for equal z. If A and B wake
    // at z 0, then C at z -1, the result is C, B, A.
    std::reverse(hits.begin(), hits.end());
    std::stable_sort(hits.begin(), hits.end(),
                     [](Collider2D* a, Collider2D* b) { return a->transform().position().z < b->transform().position().z; });
    return {hits.begin(), hits.end()};
}

Ref<Collider2D> Physics2D::overlapPoint(Vec2 world) {
    auto hits = overlapPointAll(world);
    return hits.empty() ? Ref<Collider2D>{} : hits.front();
}

}  // namespace engine
