/*
 * Stateless rules over a grid and a frame count that the caller keeps and passes in on every call.
 */
#include "minigames/FillsLogic.h"

#include <algorithm>

namespace Orrin {

int FillsLogic::timing(int stage_id) { return std::max(15 - stage_id, 1); }

// With a timing of 14, frames 0 to 13 give cell 0, frame 14 gives cell 1 and frame 350 is back at
// cell 0.
int FillsLogic::faceCell(int t, int timing) { return (t / std::max(timing, 1)) % CELL_COUNT; }

FillsLogic::Paint FillsLogic::paint(std::vector<int>& slotList, int cell) {
    int& slot = slotList.at(size_t(cell));
    if (slot != EMPTY) {
        slot = FAILED;
        return Paint::Failed;
    }
    slot = PAINTED;
    return isClear(slotList) ? Paint::Cleared : Paint::Painted;
}

bool FillsLogic::isClear(const std::vector<int>& slotList) {
    return std::none_of(slotList.begin(), slotList.end(), [](int v) { return v == EMPTY; });
}

std::string FillsLogic::stageLabel(int stage_id) { return "STAGE " + std::to_string(stage_id) + " / 10"; }

}  // namespace Orrin
