/*
 * Ranks a clear time by testing the shortest limit first.
 */
#include "puzzle/ScoreLogic.h"

namespace Quillory {

int32_t ScoreLogic::judgeScore(float t) {
    if (t <= GOLD_SECONDS) return GOLD;
    if (t <= SILVER_SECONDS) return SILVER;
    return BRONZE;
}

}  // namespace Quillory
