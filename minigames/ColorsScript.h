#pragma once
#include <array>
#include <vector>

#include "minigames/ColorsLogic.h"
#include "sketch/Processing.h"

namespace Orrin {

// "colors": a row of tiles showing the steps of a gradient, out of order except the fixed
// first one. A tile dragged onto another place is inserted there; when the row runs in
// order it turns into one band, and a tap deals the next level with one tile more.
class ColorsScript : public Brakken::Processing {
public:
    using Tile = ColorsTile;

    // A new level with tileCount(count) tiles and a new pair of colours.
    void next();
    static std::vector<int> shuffleList(const std::vector<int>& slotList) { return ColorsLogic::shuffleList(slotList); }
    // Inserts tileList[targetTile] at place toIndex.
    void put(int targetTile, int toIndex) { ColorsLogic::put(tileList, targetTile, toIndex); }
    bool isClear() const { return ColorsLogic::isClear(tileList); }
    // Indices into tileList, the dragged tile last so that it is drawn on top.
    std::vector<int> getTileListOrdered() const;
    int tileCount() const { return int(tileList.size()); }

    std::vector<Tile> tileList;
    // Index into tileList of the tile being dragged, -1 for none.
    int selectedTile = -1;
    std::array<float, 3> fromColor{}, toColor{};
    int clear_flag = 0;
    int count = 0;
    int t = 0;
    engine::Ref<Brakken::PSound> bgm, jingle;

protected:
    void setup() override;
    void draw() override;
    void mousePressed() override;
    void mouseReleased() override;

private:
    // The colour `f` of the way from fromColor to toColor, kept inside 0..255.
    void fillStep(float f, float alpha);
};

}  // namespace Orrin
