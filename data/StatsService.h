#pragma once
#include <cstdint>
#include <memory>

#include "data/PlayerStatsData.h"
#include "engine/core/Component.h"
#include "engine/platform/DateTime.h"

namespace Quillory {

// Usage statistics over the statistics record of the current scene's DatabaseManager: play
// time frame by frame, logins, advertisement counters, and the counts the reports show.
// Created on first use as "STATS_SERVICE"; lives for the whole process.
class StatsService : public engine::Component {
public:
    static constexpr double LOGIN_INTERVAL = 86400;

    static engine::Ref<StatsService> getInstance();

    // Sets `createdAt` on the first start and counts a login when more than a day lies
    // between the last counted one and now (either way). Does not save.
    void init();
    // Null while no statistics record is loaded.
    std::shared_ptr<PlayerStatsData> getStatsData() const;
    engine::DateTime getNow() const;
    // Seconds from `from` to `to`; negative when `to` is earlier.
    double getDiffSeconds(engine::DateTime from, engine::DateTime to) const;

    int32_t getArtGoldCount() const;
    int32_t getArtSilverCount() const;
    int32_t getArtBronzeCount() const;
    int32_t getWorldClearCount() const;
    // Owned tracks that were won (a positive `world_clear_count`), not given at the start.
    int32_t getHaveSoundCount() const;
    int32_t getTicketAmount() const;
    double getCoinAmount() const;

    void attachRewardTicketCount();
    void attachRewardCoinCount();
    void attachRewardErrorCount();
    void attachInterstitialCount();

protected:
    void update() override;

private:
    int32_t countArtsWithScore(int32_t score) const;
    static inline engine::Ref<StatsService> instance_;
};

}  // namespace Quillory
