#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "bonus/ResultParam.h"
#include "engine/core/Component.h"

namespace Quillory {

// The manager of the "Bonus" scene: finds or deals the card board, runs one attempt of the
// concentration game, then grants and announces the prizes, saves once and returns to the
// lobby. Nothing is saved before the last dialog closes, so a visit left half-way changes
// nothing.
class BonusSceneManager : public engine::Component {
public:
    int32_t bonus_id = 0;

    // A mismatch: "bad_jingle" and the "BONUS_FAILED" dialog; with a pair, `next` at once.
    void runFailed(const std::vector<int32_t>& collectedCardIds, std::function<void()> next);
    // Pays and announces the pair found in this visit (one at most).
    void runReward(const std::vector<int32_t>& collectedCardIds, size_t index, std::function<void()> next);
    // The clear bonus, three times the base coin prize, when every pair is found.
    void runCleared(bool is_clear, std::function<void()> next);
    void toLobbyScene();

    // The base coin prize: the medium reward of the highest opened world (world 1 without one).
    static double baseReward();

protected:
    void awake() override;
    void start() override;

private:
    void onResult(const ResultParam& result);
    void leave();
};

}  // namespace Quillory
