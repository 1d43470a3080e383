#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bonus/CardParam.h"
#include "bonus/ResultParam.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Quillory {

// The memory-card game of the bonus scene: sixteen cards in a 4 x 4 grid, turned by taps.
// One visit allows MAX_COUNT cards to be matched; a mismatch or the second match ends it and
// hands the result to the callback.
class ConcentrationManager : public engine::Component {
public:
    enum State { NONE = 0, ACTINABLE = 1 };

    static engine::Ref<ConcentrationManager> getInstance();

    static constexpr int32_t MAX_COUNT = 2;
    int32_t count = 0;
    std::vector<CardParam> cardParamList;
    std::vector<int32_t> collectedCardIds;
    State state = NONE;
    std::function<void(const ResultParam&)> callback;

    // Builds the cards for their stored statuses, frames the camera and queues the intro
    // dialog; taps are accepted at once.
    void init(const std::vector<int32_t>& cardIds, const std::vector<int32_t>& cardStatuses,
              std::function<void(const ResultParam&)> callback);
    // Ignored while a card turns, after the visit has ended, and on face-up or paired cards.
    void tap(int32_t position_id);
    // A 0.4 s flip: lift and squeeze, swap the face at the half, settle; then `done`.
    void animateCard(CardParam& card, int32_t card_id, int32_t from_status, int32_t to_status,
                     std::function<void()> done);
    void check();
    // Compares the ids of the first two cards.
    static bool isCorrect(const std::vector<CardParam*>& cards);
    void finish();
    void renderCardObject(CardParam& card, int32_t card_id, int32_t status);
    static engine::Vec3 toWorldPosition(int32_t position_id);
    // "1st. …", "2nd. …", "3rd. …": prizes by how rare they are on the board, fewest first.
    static std::string makePrizeList(const std::vector<int32_t>& cardIds);
    // Accepts taps again (nothing in the game calls it).
    void next();

private:
    CardParam* cardAt(int32_t position_id);
    static inline engine::Ref<ConcentrationManager> instance_;
};

}  // namespace Quillory
