/*
 * Updates the loaded statistics record and works out report numbers from the player's other
 * records on request. init counts logins, update adds play time each frame, and the attach methods
 * raise one counter each. The art, world and sound counts are taken from the lists at every call,
 * so there is no stored total to keep in step.
 */
#include "data/StatsService.h"

#include <cmath>

#include "data/DatabaseManager.h"
#include "data/DatetimeLogic.h"
#include "data/PlayerCoinDataLogic.h"
#include "data/PlayerTicketDataLogic.h"
#include "engine/core/Time.h"
#include "foundation/Singletons.h"
#include "master/MasterLogic.h"

namespace Quillory {

engine::Ref<StatsService> StatsService::getInstance() {
    return Plover::namedInstance(instance_, "STATS_SERVICE", true);
}

void StatsService::init() {
    auto stats = getStatsData();
    if (!stats) return;
    engine::DateTime now = getNow();
    // Set only while empty, so later starts keep the first date.
    if (!stats->createdAt) stats->createdAt = now;
    // The distance is absolute, so a clock moved back by more than a day also counts. It is
    // measured from the last counted login: after 3600 seconds nothing changes and loginedAt
    // stays, after 90000 a login is counted, and exactly 86400 is not enough.
    if (std::fabs(getDiffSeconds(stats->loginedAt, now)) > LOGIN_INTERVAL) {
        stats->loginedAt = now;
        stats->login_count += 1;
    }
}

void StatsService::update() {
    // Only a manager that its scene already made: the service must not create one in scenes
    // that never load the player's data.
    auto manager = DatabaseManager::existing();
    // Frame time is added only while a record is loaded; time spent before that is not made up
    // later.
    if (manager && manager->playerStatsData) manager->playerStatsData->play_time += engine::Time::deltaTime();
}

std::shared_ptr<PlayerStatsData> StatsService::getStatsData() const { return DatabaseManager::i()->getPlayerStatsData(); }

engine::DateTime StatsService::getNow() const { return DatetimeLogic::getNow(); }

double StatsService::getDiffSeconds(engine::DateTime from, engine::DateTime to) const { return to.secondsSince(from); }

int32_t StatsService::countArtsWithScore(int32_t score) const {
    int32_t n = 0;
    // The comparison adds 1 for a match and 0 otherwise. It tests equality, so an art with score 3
    // counts as gold and not also as silver or bronze.
    for (const auto& art : DatabaseManager::i()->artDataList) n += art->high_score == score;
    return n;
}

int32_t StatsService::getArtGoldCount() const { return countArtsWithScore(3); }
int32_t StatsService::getArtSilverCount() const { return countArtsWithScore(2); }
int32_t StatsService::getArtBronzeCount() const { return countArtsWithScore(1); }

int32_t StatsService::getWorldClearCount() const {
    int32_t n = 0;
    for (const auto& world : DatabaseManager::i()->worldDataList) n += world->is_clear;
    return n;
}

int32_t StatsService::getHaveSoundCount() const {
    int32_t n = 0;
    for (const auto& sound : DatabaseManager::i()->soundDataList) {
        auto master = MasterLogic::getSoundMaster(sound->sound_id);
        // The && yields 0 or 1 for the sum. A track missing from the sound table is skipped, as
        // the null test comes before the field is read.
        n += master && master->world_clear_count > 0;
    }
    return n;
}

int32_t StatsService::getTicketAmount() const { return PlayerTicketDataLogic::getAmount(); }
double StatsService::getCoinAmount() const { return PlayerCoinDataLogic::getAmount(); }

void StatsService::attachRewardTicketCount() {
    // With no record loaded the event is not counted; the same holds for the three counters below.
    if (auto stats = getStatsData()) stats->reward_ticket_count += 1;
}

void StatsService::attachRewardCoinCount() {
    if (auto stats = getStatsData()) stats->reward_coin_count += 1;
}

void StatsService::attachRewardErrorCount() {
    if (auto stats = getStatsData()) stats->reward_error_count += 1;
}

void StatsService::attachInterstitialCount() {
    if (auto stats = getStatsData()) stats->interstitial_count += 1;
}

}  // namespace Quillory
