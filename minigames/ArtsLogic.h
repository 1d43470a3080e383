#pragma once
#include <string>
#include <vector>

namespace Orrin {

// The rules of "arts": the day's picture and music chosen from a seed, its 24 pieces mixed,
// and the two layouts of the pieces on the screen.
class ArtsLogic {
public:
    static constexpr int COLUMNS = 6, ROWS = 4, PIECE_COUNT = COLUMNS * ROWS;
    static constexpr int PIECE_PIXELS = 100;
    // The picture stands on its side (2) or upright (1).
    static constexpr int ORIENTATION_ROTATED = 2, ORIENTATION_UPRIGHT = 1;

    struct Stage {
        int picture = 0;
        int music = 0;
        std::vector<int> numberList;
    };

    // "Sprites/Arts/" names, in the order the seed picks from (one name twice).
    static const std::vector<std::string>& pictureNames();
    // "Sounds/Arts/" names, in the order the seed picks from.
    static const std::vector<std::string>& musicNames();

    // minute x second of the local time: 0 to 3481, 0 at every full minute.
    static int seedOf(int minute, int second);
    // Re-seeds the global generator, then draws the picture, the music and 99 swaps of the
    // pieces: the same seed always gives the same stage.
    static Stage makeStage(int seed);

    // Swaps the two places; an index outside the list changes nothing.
    static void change(std::vector<int>& numberList, int from, int to);
    // Every place shows its own piece.
    static bool isClear(const std::vector<int>& numberList);

    // The side of a place's square, and its top-left corner, in sketch pixels.
    static float placeSize(int orientation);
    static float placeX(int orientation, int place);
    static float placeY(int orientation, int place);
    // The place whose square holds the point strictly inside, -1 for none.
    static int placeAt(int orientation, float x, float y);
};

}  // namespace Orrin
