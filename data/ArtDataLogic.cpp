/*
 * Finds, orders, changes and creates the player's art records, which live in one list held by the
 * database manager. Lookups scan that list by art id. The lists handed out are new vectors of
 * shared pointers, so reordering one leaves stored order alone, while editing a record through it
 * changes the player's data. Status changes pass through one setter that also stamps the time, and
 * the newest-first order reads that stamp. The master table tells which arts belong to a world and
 * which records can still be created.
 */
#include "data/ArtDataLogic.h"

#include <algorithm>

#include "data/DatabaseManager.h"
#include "data/DatetimeLogic.h"
#include "data/WorldDataLogic.h"
#include "master/MasterLogic.h"

namespace Quillory {

namespace {
std::vector<std::shared_ptr<ArtData>>& arts() { return DatabaseManager::i()->artDataList; }

// The comparison must stay strict: with >= two equal times would each come before the other, which
// std::stable_sort does not allow.
void newestFirst(std::vector<std::shared_ptr<ArtData>>& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a->updatedAt > b->updatedAt; });
}
}  // namespace

std::shared_ptr<ArtData> ArtDataLogic::getArtData(int32_t art_id) {
    for (const auto& art : arts())
        if (art->art_id == art_id) return art;
    return nullptr;
}

std::vector<std::shared_ptr<ArtData>> ArtDataLogic::getArtDataList() { return arts(); }

std::vector<std::shared_ptr<ArtData>> ArtDataLogic::getArtDataList(int32_t world_id) {
    std::vector<std::shared_ptr<ArtData>> list;
    for (const auto& art : arts()) {
        auto master = MasterLogic::getArtMaster(art->art_id);
        if (master && master->world_id == world_id) list.push_back(art);
    }
    return list;
}

std::vector<std::shared_ptr<ArtData>> ArtDataLogic::getArtDataListUpdated() {
    auto list = getArtDataList();
    newestFirst(list);
    return list;
}

std::vector<std::shared_ptr<ArtData>> ArtDataLogic::getArtDataListUpdated(int32_t world_id) {
    auto list = getArtDataList(world_id);
    newestFirst(list);
    return list;
}

std::vector<std::shared_ptr<ArtData>> ArtDataLogic::sortNonClearedList(std::vector<std::shared_ptr<ArtData>> list) {
    // Everything but opened goes to the second group, locked records included: statuses 2, 1, 0, 1
    // come out as 1, 1, 2, 0.
    std::stable_partition(list.begin(), list.end(), [](const auto& a) { return a->status == STATUS_OPENED; });
    return list;
}

int32_t ArtDataLogic::getArtStatus(int32_t art_id) {
    auto art = getArtData(art_id);
    return art ? art->status : STATUS_CLOSED;
}

int32_t ArtDataLogic::getHighScore(int32_t art_id) {
    auto art = getArtData(art_id);
    return art ? art->high_score : 0;
}

void ArtDataLogic::setStatus(int32_t art_id, int32_t status) {
    auto art = getArtData(art_id);
    if (!art) return;
    art->status = status;
    art->updatedAt = DatetimeLogic::getNow();
}

void ArtDataLogic::toStatusLocked(int32_t art_id) { setStatus(art_id, STATUS_LOCKED); }
void ArtDataLogic::toStatusOpened(int32_t art_id) { setStatus(art_id, STATUS_OPENED); }
void ArtDataLogic::toStatusCleared(int32_t art_id) { setStatus(art_id, STATUS_CLEARED); }

void ArtDataLogic::updateHighScore(int32_t art_id, int32_t score) {
    // `updatedAt` is left alone, so a new score by itself does not move the art in the
    // newest-first lists.
    if (auto art = getArtData(art_id)) art->high_score = score;
}

void ArtDataLogic::addArtData(int32_t art_id) {
    auto art = std::make_shared<ArtData>();
    art->art_id = art_id;
    art->status = STATUS_LOCKED;
    art->createdAt = DatetimeLogic::getNow();
    art->updatedAt = art->createdAt;
    art->high_score = 0;
    arts().push_back(art);
}

void ArtDataLogic::initializeWorldArtData() {
    for (const auto& world : WorldDataLogic::getWorldDataList()) {
        if (world->status == WorldDataLogic::STATUS_CLOSED) continue;
        for (const auto& master : MasterLogic::getArtMasterList(world->world_id)) {
            // Supplies the duplicate check that addArtData leaves out; existing records keep their
            // status and score, so this can run repeatedly.
            if (getArtData(master->art_id)) continue;
            addArtData(master->art_id);
            // Must follow addArtData, since setting a status does nothing while the record is
            // absent.
            toStatusOpened(master->art_id);
        }
    }
}

std::vector<int32_t> ArtDataLogic::makeNewArtIds(int32_t world_id, int32_t count) {
    std::vector<int32_t> ids;
    for (const auto& master : MasterLogic::getArtMasterList(world_id)) {
        // Tested before anything is added, so a count of zero or less gives an empty list.
        if (int32_t(ids.size()) >= count) break;
        if (getArtData(master->art_id)) continue;
        if (std::find(ids.begin(), ids.end(), master->art_id) != ids.end()) continue;
        ids.push_back(master->art_id);
    }
    return ids;
}

}  // namespace Quillory
