#pragma once
#include <cstdint>

namespace Quillory {

// The star rank of a clear, from the time alone.
class ScoreLogic {
public:
    static constexpr int32_t GOLD = 3;
    static constexpr int32_t SILVER = 2;
    static constexpr int32_t BRONZE = 1;
    static constexpr float GOLD_SECONDS = 60.0f;
    static constexpr float SILVER_SECONDS = 90.0f;

    // GOLD up to and including 60 seconds, SILVER up to and including 90, BRONZE after.
    static int32_t judgeScore(float t);
};

}  // namespace Quillory
