#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "data/Difficulty.h"

namespace Quillory {

class ArtMaster;
class GameData;
class ResultResponse;

// The current play: its record and clock, building the board at the start, and the clear
// (rank, reward, records, the clear screens). Lives on "GAME_MANAGER" and dies with the scene.
class GameManager : public engine::Component {
public:
    static constexpr float LANDSCAPE_CAMERA_SIZE = 6.2f;
    static constexpr float PORTRAIT_CAMERA_SIZE = 4.8f;

    std::shared_ptr<GameData> gameData;
    // Kept from the clear for the result dialog's answer.
    std::shared_ptr<ArtMaster> artMaster;
    int32_t score = 0;
    double attachCoin = 0;
    // A picture of the player's own: no coins, stamps or reports, its own records.
    bool ownPicture = false;

    static engine::Ref<GameManager> getInstance();

    // False, with an error in the log, when the art or its picture is missing: no board.
    bool init(int32_t art_id, Difficulty difficulty);
    // Once per play, when the board is whole.
    void clear();
    // The result dialog has closed: pays, records the clear and shows the clear screen.
    void onResultClosed(const ResultResponse& response);

protected:
    void update() override;

private:
    void openResultDialog();
    static inline engine::Ref<GameManager> instance_;
};

}  // namespace Quillory
