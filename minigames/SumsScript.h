#pragma once
#include <vector>

#include "sketch/Processing.h"

namespace Orrin {

// "sums": two 5 x 5 grids of numbers; drag numbers between slots until both grids add up to
// the same total. Levels deal more and larger numbers, up to level 10.
class SumsScript : public Brakken::Processing {
public:
    static constexpr int SLOT_COUNT = 50;
    static constexpr int MAX_LEVEL = 10;

    struct Item {
        float x = 0, y = 0, dx = 0, dy = 0;
        int t = 0;
        float angle = 0, alpha = 0, red = 0, green = 0, blue = 0;
    };

    // A new board for the current level.
    void init();
    // Deals a board for `level` into slotList (never an already balanced one) and returns it.
    std::vector<int>& createSlotList(int level);
    // The sum of the slots from .. to - 1.
    static int getSum(const std::vector<int>& slotList, int from, int to);
    static bool isClear(const std::vector<int>& slotList);
    static void exchange(std::vector<int>& slotList, int from, int to);
    void addItem(float x, float y);
    void updateItemList();

    // Top-left corner of slot i in sketch pixels.
    static float slotX(int i);
    static float slotY(int i);
    // Whether the pointer lies strictly inside slot i's 80 x 80 square.
    bool isOver(int i) const;

    std::vector<int> slotList = std::vector<int>(SLOT_COUNT, 0);
    int selected = -1;
    int level = 1;
    std::vector<Item> itemList;
    engine::Ref<Brakken::PSound> bgm, click, jingle;

protected:
    void setup() override;
    void draw() override;
    void mousePressed() override;
    void mouseReleased() override;
};

}  // namespace Orrin
