/*
 * Gathers counters and times in one record and lists them for the save code through fields; a
 * member missing from that list would be neither loaded nor saved.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/platform/DateTime.h"

namespace Quillory {

// Usage statistics kept by StatsService (save key "PlayerStatsData").
class PlayerStatsData {
public:
    static constexpr std::string_view TYPE_NAME = "PlayerStatsData";
    // Seconds of play, added frame by frame.
    double play_time = 0;
    int32_t login_count = 0;
    int32_t reward_ticket_count = 0;
    int32_t reward_coin_count = 0;
    int32_t reward_error_count = 0;
    int32_t interstitial_count = 0;
    engine::DateTime loginedAt;
    // Optional, so a record can say that no creation time is known; loginedAt has no such empty
    // state.
    std::optional<engine::DateTime> createdAt;

    template <class Self, class Fields>
    static void fields(Self& self, Fields& f) {
        // Loading and saving share these names and this order, so an edit here changes both.
        f("play_time", self.play_time);
        f("login_count", self.login_count);
        f("reward_ticket_count", self.reward_ticket_count);
        f("reward_coin_count", self.reward_coin_count);
        f("reward_error_count", self.reward_error_count);
        f("interstitial_count", self.interstitial_count);
        f("loginedAt", self.loginedAt);
        f("createdAt", self.createdAt);
    }
};

}  // namespace Quillory
