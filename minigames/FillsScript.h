#pragma once
#include <string>
#include <vector>

#include "minigames/FillsLogic.h"
#include "sketch/Processing.h"

namespace Orrin {

// "fills": tap while the walking face stands on a cell to paint it; paint all 25 to win the
// stage, tap a painted cell and the stage is lost. Every stage won makes the face faster.
class FillsScript : public Brakken::Processing {
public:
    static constexpr int STATUS_PLAYING = 1, STATUS_ENDED = 0;
    static constexpr int EFFECT_PLUS = 1, EFFECT_CLEAR = 2, EFFECT_FAILED = 99;

    struct Effect {
        float x = 0, y = 0;
        int type = 0;
        int t = 0;
    };
    struct Item {
        float x = 0, y = 0;
        float time = 0, angle = 0;
        float red = 0, green = 0, blue = 0;
        float dx = 0, dy = 0;
    };

    static const char* const PALETTE_URLS[2];

    void reset();
    void paint();
    bool isClear() const { return FillsLogic::isClear(slotList); }
    void addEffect(float x, float y, int type);
    void showEffectList();
    void createConfetti(float _x, float _y);
    void createConfetties(float x, float y);
    void drawConfetti();
    void nextStage() { stage_id += 1; }
    int faceCell() const { return FillsLogic::faceCell(t, timing); }
    // The stage ended with every cell painted.
    bool isWon() const { return status == STATUS_ENDED && isClear(); }

    std::vector<int> slotList = std::vector<int>(FillsLogic::CELL_COUNT, FillsLogic::EMPTY);
    int t = 0;
    int timing = FillsLogic::timing(1);
    int status = STATUS_PLAYING;
    int button = 0;
    int stage_id = 1;
    int cool_t = 999;
    std::vector<Effect> effectList;
    std::vector<Brakken::PColor> palette;
    engine::Ref<Brakken::PSound> drum, clearJingle, failedJingle;
    std::vector<Item> itemList;

protected:
    void setup() override;
    void draw() override;
    void mousePressed() override;
    void mouseReleased() override { button = 0; }
    void keyReleased() override { button = 0; }
};

}  // namespace Orrin
