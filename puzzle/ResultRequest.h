#pragma once
#include <cstdint>
#include <functional>

#include "puzzle/ResultResponse.h"

namespace Quillory {

// What the result dialog is asked to show.
class ResultRequest {
public:
    int32_t art_id = 0;
    int32_t score = 0;
    double reward_coin = 0;
    bool can_reward = true;
    float time = 0;
    int32_t move = 0;  // not displayed
    std::function<void(const ResultResponse&)> callback;
};

}  // namespace Quillory
