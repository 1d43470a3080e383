#pragma once
#include <string>
#include <vector>

namespace Orrin {

// The rules of "fills": a face walks the 25 cells of a 5 x 5 grid, one cell every few frames;
// a tap paints the face's cell. All cells painted wins the stage, a painted cell tapped again
// loses it.
class FillsLogic {
public:
    static constexpr int CELL_COUNT = 25;
    static constexpr int EMPTY = 0, PAINTED = 1, FAILED = 99;

    enum class Paint { Painted, Cleared, Failed };

    // Frames per step of the face: 14 in stage 1, one less per stage, at least 1.
    static int timing(int stage_id);
    // The face's cell after `t` frames of the stage.
    static int faceCell(int t, int timing);
    // Paints `cell`: a cell already painted fails (and is marked FAILED), the last empty one
    // clears the grid.
    static Paint paint(std::vector<int>& slotList, int cell);
    // No cell is left empty.
    static bool isClear(const std::vector<int>& slotList);
    // The heading, which counts on past ten: "STAGE 11 / 10".
    static std::string stageLabel(int stage_id);

    static float cellX(int i) { return 70.f + 100.f * float(i % 5); }
    static float cellY(int i) { return 300.f + 100.f * float(i / 5); }
};

}  // namespace Orrin
