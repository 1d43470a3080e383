#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"

namespace Plover {

// A keyed, seedable random source. Each instance keeps its own generator state and borrows
// the engine's global generator only for the length of one draw, so it never disturbs it.
class RandomCreator {
public:
    static constexpr int32_t UNSEEDED = -999;

    static std::shared_ptr<RandomCreator> getInstance(const std::string& type);
    static void reset();

    // Seeds on the first call only; returns the instance for chaining.
    RandomCreator& setSeed(int32_t seed);
    int32_t get(int32_t from, int32_t to);
    float get(float from, float to);
    int32_t get(int32_t to) { return get(0, to); }
    float get(float to) { return get(0.0f, to); }

    template <class List>
    List& shuffle(List& list) {
        const int32_t count = int32_t(list.size());
        for (int32_t index = 0; index < count; ++index) {
            auto temp = list[size_t(index)];
            int32_t j = get(count);
            list[size_t(index)] = list[size_t(j)];
            list[size_t(j)] = temp;
        }
        return list;
    }

    const std::string& type() const { return type_; }
    int32_t seed() const { return seed_; }
    engine::Random::State state() const { return state_; }

private:
    std::string type_;
    int32_t seed_ = UNSEEDED;
    engine::Random::State state_{0, 0, 0, 0};
    static std::vector<std::shared_ptr<RandomCreator>>& list();
};

}  // namespace Plover
