/*
 * Keeps one random sequence per key in a shared list. Seeding and drawing both save the global
 * generator's state, work on it with this instance's state, store the result and put the saved
 * state back. Draws under one key therefore do not shift another's sequence.
 */
#include "foundation/RandomCreator.h"

namespace Plover {

std::vector<std::shared_ptr<RandomCreator>>& RandomCreator::list() {
    static std::vector<std::shared_ptr<RandomCreator>> instances;
    return instances;
}

std::shared_ptr<RandomCreator> RandomCreator::getInstance(const std::string& type) {
    for (auto& r : list())
        if (r->type_ == type) return r;
    auto made = std::make_shared<RandomCreator>();
    made->type_ = type;
    list().push_back(made);
    return made;
}

// Instances still held elsewhere live on, but getInstance then makes new, unseeded ones.
void RandomCreator::reset() { list() = {}; }

RandomCreator& RandomCreator::setSeed(int32_t seed) {
    // Later seeds are ignored, so a repeated call does not restart the sequence.
    if (seed_ != UNSEEDED) return *this;
    seed_ = seed;
    auto saved = engine::Random::state();
    engine::Random::initState(seed);
    state_ = engine::Random::state();
    engine::Random::setState(saved);
    return *this;
}

int32_t RandomCreator::get(int32_t from, int32_t to) {
    auto saved = engine::Random::state();
    engine::Random::setState(state_);
    int32_t v = engine::Random::range(from, to);
    state_ = engine::Random::state();
    engine::Random::setState(saved);
    return v;
}

float RandomCreator::get(float from, float to) {
    auto saved = engine::Random::state();
    engine::Random::setState(state_);
    float v = engine::Random::range(from, to);
    state_ = engine::Random::state();
    engine::Random::setState(saved);
    return v;
}

}  // namespace Plover
