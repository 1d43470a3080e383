/*
 * Splits arts into worlds in two ways, both by first working out how many arts each world takes
 * and then filling the worlds in order. One path starts from a dictionary of groups and spreads
 * neighbouring groups over the list; the other shuffles arts that already have worlds and deals
 * them out again. Both write world ids into the shared ArtMaster records, so the caller's list
 * sees the new ids too. The random draws are seeded just before use and followed by reset(), which
 * makes the order of calls between the helpers matter.
 */
#include "master/ArtMasterCreator.h"

#include <algorithm>
#include <numeric>

#include "foundation/RandomCreator.h"

namespace Quillory {

namespace {

constexpr int32_t CREATE_SEED = 99999;
constexpr int32_t MAX_WORLDS = 999;
constexpr int32_t MAX_INTERLEAVE_STEPS = 99999;

}  // namespace

ArtMasterCreator::ArtList ArtMasterCreator::createArtMasterList(ArtList& artMasterList, const ArtGroupDic& artGroupDic) {
    std::vector<ArtGroup> remaining;
    for (const auto& [file_name, group_id] : artGroupDic) remaining.push_back({group_id, file_name});

    // One entry of group 0, one of group 1, ... up to the highest group, then again from 0.
    std::vector<ArtGroup> ordered;
    int32_t target = 0;
    // With a in group 0, b in group 0 and c in group 1, the targets 0 and 1 take a and c, target 2
    // finds nothing at or above it and restarts at 0, and b comes last. The step limit ends the
    // loop even if an entry can never be matched, such as one with a negative group.
    for (int32_t step = 0; step < MAX_INTERLEAVE_STEPS && !remaining.empty(); ++step) {
        bool reachable = std::any_of(remaining.begin(), remaining.end(), [&](const ArtGroup& g) { return g.group_id >= target; });
        if (!reachable) {
            target = 0;
            continue;
        }
        auto hit = std::find_if(remaining.begin(), remaining.end(), [&](const ArtGroup& g) { return g.group_id == target; });
        if (hit != remaining.end()) {
            ordered.push_back(*hit);
            remaining.erase(hit);
        }
        ++target;
    }

    // The counts are based on dictionary entries, not on matched arts. An entry whose file is not
    // in the art list is skipped below without using up a place.
    std::vector<int32_t> counts = makeArtCountList(CREATE_SEED, int32_t(ordered.size()));
    for (auto& art : artMasterList) art->world_id = 0;

    int32_t world = 1;
    for (const auto& entry : ordered) {
        if (size_t(world) > counts.size()) break;
        auto art = std::find_if(artMasterList.begin(), artMasterList.end(),
                                [&](const auto& a) { return a->file_name == entry.file_name; });
        if (art == artMasterList.end()) continue;
        (*art)->world_id = world;
        (*art)->_group_id_ = entry.group_id;
        // The world is full once its real number of arts reaches its count; only then does filling
        // move on, so world ids run without gaps.
        auto inWorld = std::count_if(artMasterList.begin(), artMasterList.end(), [&](const auto& a) { return a->world_id == world; });
        if (inWorld >= counts[size_t(world - 1)]) ++world;
    }

    // World 0 now marks the arts no entry reached. They are removed from the caller's own list,
    // which otherwise keeps its order; only the returned list is sorted.
    std::erase_if(artMasterList, [](const auto& a) { return a->world_id == 0; });
    ArtList result = artMasterList;
    std::stable_sort(result.begin(), result.end(), [](const auto& a, const auto& b) { return a->art_id < b->art_id; });
    return result;
}

ArtMasterCreator::ArtList ArtMasterCreator::shuffleArtMasterList(int32_t seed, const ArtList& artMasterList) {
    ArtList copy = artMasterList;
    {
        auto random = Plover::RandomCreator::getInstance("shuffleArtMasterList");
        random->setSeed(seed);
        const int32_t count = int32_t(copy.size());
        // One swap of two drawn positions per art. The draws serve directly as indexes, so the
        // upper bound of get() has to be exclusive, as it is for the 5 to 12 arts drawn with
        // get(5, 13).
        for (int32_t i = 0; i < count; ++i) {
            int32_t first = random->get(0, count);
            int32_t second = random->get(0, count);
            std::swap(copy[size_t(first)], copy[size_t(second)]);
        }
        Plover::RandomCreator::reset();
    }

    // Must come before the ids are cleared, because this overload takes the number of worlds from
    // the largest world id still on the arts.
    std::vector<int32_t> counts = makeArtCountList(seed, copy);
    for (auto& art : copy) art->world_id = 0;
    size_t next = 0;
    for (size_t w = 0; w < counts.size(); ++w) {
        for (int32_t given = 0; given < counts[w]; ++given) {
            while (next < copy.size() && copy[next]->world_id != 0) ++next;
            if (next >= copy.size()) return copy;  // more places than arts: the rest stay empty
            copy[next]->world_id = int32_t(w) + 1;
        }
    }
    return copy;
}

std::vector<int32_t> ArtMasterCreator::makeArtCountList(int32_t seed, int32_t art_count) {
    std::vector<int32_t> counts;
    auto random = Plover::RandomCreator::getInstance("makeArtCountList");
    random->setSeed(seed);
    int32_t total = 0;
    for (int32_t i = 0; i < MAX_WORLDS && total < art_count; ++i) {
        // Drawn even for the first three worlds, whose size is fixed, so world 4 uses the fourth
        // draw of the seed. Moving the draw would change every later count.
        int32_t a = random->get(5, 13);
        int32_t b = i == 0 ? 3 : i == 1 ? 5 : i == 2 ? 7 : a;
        // The last world takes only what is left, so the counts never add up to more than
        // `art_count`.
        b = std::min(b, art_count - total);
        counts.push_back(b);
        total += b;
    }

    // A short last world is folded into the ones before it, one art each from the back,
    // going round again when it holds more arts than there are worlds before it.
    if (counts.size() > 1 && counts.back() <= 4) {
        int32_t spare = counts.back();
        counts.pop_back();
        for (size_t k = 0; k < size_t(spare); ++k) ++counts[counts.size() - 1 - k % counts.size()];
    }
    Plover::RandomCreator::reset();
    return counts;
}

std::vector<int32_t> ArtMasterCreator::makeArtCountList(int32_t seed, const ArtList& artMasterList) {
    int32_t worlds = 0;
    for (const auto& art : artMasterList) worlds = std::max(worlds, art->world_id);
    const int32_t total = int32_t(artMasterList.size());

    std::vector<int32_t> counts(size_t(worlds), 5);
    std::vector<float> weights = makeWeightList(seed, worlds);
    const float weightTotal = std::accumulate(weights.begin(), weights.end(), 0.f);

    // Taken after makeWeightList returns, since that method seeds and resets the generator itself.
    auto random = Plover::RandomCreator::getInstance("makeArtCountList");
    random->setSeed(seed);
    for (int32_t i = 0; i < total && getSum(counts) < total; ++i) {
        // Picks a world by running sum: with weights 10, 20, 30 a draw of 25 passes 10, stops at
        // 30 and adds an art to world 2. If 5 per world already reaches the total, nothing is
        // drawn.
        float x = random->get(0.f, weightTotal);
        float running = 0.f;
        for (size_t w = 0; w < weights.size(); ++w) {
            running += weights[w];
            if (running > x) {
                ++counts[w];
                break;
            }
        }
    }
    Plover::RandomCreator::reset();
    return counts;
}

std::vector<float> ArtMasterCreator::makeWeightList(int32_t seed, int32_t length) {
    Plover::RandomCreator::getInstance("makeWeightList")->setSeed(seed);
    std::vector<float> weights;
    for (int32_t i = 0; i < length; ++i) weights.push_back(float(i) * 10.f + 10.f);
    Plover::RandomCreator::reset();
    return weights;
}

int32_t ArtMasterCreator::getSum(const std::vector<int32_t>& counts) {
    return std::accumulate(counts.begin(), counts.end(), int32_t(0));
}

}  // namespace Quillory
