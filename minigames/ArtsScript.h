#pragma once
#include <string>
#include <vector>

#include "minigames/ArtsLogic.h"
#include "sketch/Processing.h"

namespace Orrin {

// "arts": the day's picture cut into 24 square pieces and mixed; drag a piece onto another to
// swap them until the picture is whole, with a piece of music playing along. The picture and
// the music are chosen from the minute and second the scene starts at.
class ArtsScript : public Brakken::Processing {
public:
    static constexpr const char* THANK_YOU = "Thank you for playing. Come back tomorrow for the next puzzle.";

    // Chooses the picture and music from `seed`, loads them, cuts and mixes the pieces.
    void initStage(int seed);
    void change(int from, int to) { ArtsLogic::change(numberList, from, to); }
    bool isClear() const { return ArtsLogic::isClear(numberList); }
    // The title line: picture and music names.
    std::string title() const;

    Brakken::PImage photo;
    engine::Ref<Brakken::PSound> bgm;
    std::vector<Brakken::PImage> cutList;
    std::vector<int> numberList;
    int drag = -1;
    int orientation = ArtsLogic::ORIENTATION_ROTATED;
    std::string art_name, sound_name;

protected:
    void setup() override;
    void draw() override;
    void mousePressed() override;
    void mouseReleased() override;

private:
    // Piece `piece` in the square whose centre is (cx, cy), turned for the current orientation.
    void drawPiece(int piece, float cx, float cy);
};

}  // namespace Orrin
