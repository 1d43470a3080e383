#pragma once
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "foundation/ScreenSingleton.h"

namespace Quillory {

// The status bar over the lobby, game and bonus scenes: play tickets with their heal
// countdown, the coin balance that counts up when coins are earned, and the bonus stars.
// Built from "Prefabs/StatusHeaderCanvas"; while it exists it heals tickets once a second
// and saves what healed, wherever the player is.
class StatusHeaderCanvas : public Plover::ScreenSingleton<StatusHeaderCanvas> {
public:
    static constexpr const char* TEMPLATE = "Prefabs/StatusHeaderCanvas";

    // Seconds since the ticket display was last refreshed.
    float t = 0;
    std::vector<engine::Ref<engine::GameObject>> bonusStarList;
    // The balance the coin label counts towards; -1 until the first "onChangeCoinData".
    double toCoin = -1;
    double currentCoin = 0;

    void show();
    void renderTicket();
    void renderCoin(double amount);
    void onClickButton(engine::Ref<engine::GameObject> button);
    void onChangeCoinData(const engine::Message& notification);
    void onFailedReward(const engine::Message& notification);
    void renderBonus();
    void animateBonus(int from, int to);

protected:
    void awake() override;
    void update() override;

private:
    engine::Ref<engine::GameObject> header() const;
    void buildBonusStars();
    void centreTicketCount(const engine::Ref<engine::GameObject>& head);
    std::optional<float> ticketLabelY_;
};

}  // namespace Quillory
