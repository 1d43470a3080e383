#include "data/DatabaseManager.h"

#include <random>
#include <string>
#include <vector>

#include "data/SaveWrapper.h"
#include "data/UserPictureDataLogic.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/platform/EngineError.h"
#include "foundation/Singletons.h"

namespace Quillory {

engine::Ref<DatabaseManager> DatabaseManager::i() {
    return Plover::namedInstance(instance_, "DATABASE_MANAGER", false);
}

engine::Ref<DatabaseManager> DatabaseManager::existing() { return instance_; }

namespace {

// The keys of one load that could not be read, and what became of them.
struct Damage {
    std::vector<std::string> recovered;  // taken from the previous save
    std::vector<std::string> lost;       // left to new-player values
};

// One key: the file's value; when that cannot be read, the previous save's; when neither can,
// absent (single records) or empty (lists).
template <class Value, class Read>
void loadKey(std::string_view key, Value& field, Value none, Damage& damage, Read read) {
    // `read` finishes before the assignment, so when it throws, `field` is untouched and control
    // moves on to the previous save.
    try {
        if (KvsSaveWrapper::hasKey(key)) {
            field = read(KvsSaveWrapper::getString(key));
            return;
        }
        // A key absent from the file is not damage: it is what a new player has, so the previous
        // save is not asked and nothing is reported.
        field = std::move(none);
        return;
    } catch (const engine::EngineError&) {
    }
    // If "ArtDataList" is unreadable in the file but good in the previous save, the older list is
    // used and the key goes to `recovered`. If it is missing or unreadable there too, control
    // falls through to the end and the key goes to `lost`.
    if (auto kept = KvsSaveWrapper::getPreviousString(key)) {
        try {
            field = read(*kept);
            damage.recovered.emplace_back(key);
            return;
        } catch (const engine::EngineError&) {
        }
    }
    field = std::move(none);
    damage.lost.emplace_back(key);
}

// Null marks an absent record, which initializeDataList later replaces with new-player values.
template <class T>
void loadData(std::string_view key, std::shared_ptr<T>& field, Damage& damage) {
    loadKey(key, field, std::shared_ptr<T>(), damage,
            [](std::string_view text) { return KvsSaveWrapper::deserialize<T>(text); });
}

// An absent list becomes an empty one, which is already usable, so initializeDataList has no step
// for lists.
template <class T>
void loadList(std::string_view key, std::vector<std::shared_ptr<T>>& field, Damage& damage) {
    loadKey(key, field, std::vector<std::shared_ptr<T>>(), damage,
            [](std::string_view text) { return KvsSaveWrapper::deserializeList<T>(text); });
}

std::string joined(const std::vector<std::string>& keys) {
    std::string out;
    for (const auto& k : keys) out += (out.empty() ? "" : ", ") + k;
    return out;
}

std::shared_ptr<PlayerConfigData> newPlayerConfigData() {
    auto r = std::make_shared<PlayerConfigData>();
    r->bgm_volume = 0.8f;
    r->se_volume = 0.8f;
    return r;
}

std::shared_ptr<PlayerTicketData> newPlayerTicketData() {
    auto r = std::make_shared<PlayerTicketData>();
    r->amount = 3;
    return r;
}

std::shared_ptr<PlayerCoinData> newPlayerCoinData() {
    auto r = std::make_shared<PlayerCoinData>();
    r->amount = 0;
    return r;
}

std::shared_ptr<PlayerBonusTicketData> newPlayerBonusTicketData() {
    auto r = std::make_shared<PlayerBonusTicketData>();
    r->amount = 0;
    return r;
}

}  // namespace

void DatabaseManager::loadAll() {
    Damage damage;
    loadData("PlayerData", playerData, damage);
    loadData("PlayerConfigData", playerConfigData, damage);
    loadData("PlayerTutorialData", playerTutorialData, damage);
    loadData("PlayerStatsData", playerStatsData, damage);
    loadData("PlayerTicketData", playerTicketData, damage);
    loadData("PlayerCoinData", playerCoinData, damage);
    loadData("PlayerBonusTicketData", playerBonusTicketData, damage);
    loadList("WorldDataList", worldDataList, damage);
    loadList("ArtDataList", artDataList, damage);
    loadList("ArtTicketDataList", artTicketDataList, damage);
    loadList("SoundDataList", soundDataList, damage);
    loadList("BonusConcentrationDataList", bonusConcentrationDataList, damage);
    loadList("QueueDataList", queueDataList, damage);
    loadList("DebugDataList", debugDataList, damage);
    loadList("UserPictureDataList", userPictureDataList, damage);
    if (damage.recovered.empty() && damage.lost.empty()) return;
    // Every readable key is loaded and each bad one comes from the save before, so the next
    // save writes a whole player; the file as it is now is kept for recovery by hand.
    KvsSaveWrapper::keepDamagedCopy();
    std::string line = std::string(KvsSaveWrapper::DESERIALIZE_ERROR) + ": " + KvsSaveWrapper::FILE_NAME + " holds unreadable ";
    line += joined(damage.recovered.empty() ? damage.lost : damage.recovered);
    if (!damage.recovered.empty()) line += "; taken from the previous save";
    if (!damage.recovered.empty() && !damage.lost.empty()) line += "; unreadable there too, so new-player values for " + joined(damage.lost);
    if (damage.recovered.empty()) line += "; not in the previous save either, so new-player values";
    line += "; the file is kept as " + std::string(KvsSaveWrapper::FILE_NAME) + ".damaged before the next save";
    Log::error(line);
}

// Fills null fields only, so loaded records stay as they are and a second call changes nothing. It
// belongs after loadAll, which overwrites every field and sets those without a saved key back to
// null.
void DatabaseManager::initializeDataList() {
    if (!playerData) {
        playerData = std::make_shared<PlayerData>();
        // The id is made only together with a new record, so a loaded player keeps the one already
        // saved.
        playerData->uid = makeUid();
    }
    if (!playerConfigData) playerConfigData = newPlayerConfigData();
    if (!playerTutorialData) playerTutorialData = std::make_shared<PlayerTutorialData>();
    if (!playerStatsData) playerStatsData = std::make_shared<PlayerStatsData>();
    if (!playerTicketData) playerTicketData = newPlayerTicketData();
    if (!playerCoinData) playerCoinData = newPlayerCoinData();
    if (!playerBonusTicketData) playerBonusTicketData = newPlayerBonusTicketData();
}

// Stand-ins live as long as the manager, so that a scene reads back what it changed in one.
struct DatabaseManager::StandIns {
    std::shared_ptr<PlayerData> playerData;
    std::shared_ptr<PlayerConfigData> playerConfigData;
    std::shared_ptr<PlayerTutorialData> playerTutorialData;
    std::shared_ptr<PlayerStatsData> playerStatsData;
    std::shared_ptr<PlayerTicketData> playerTicketData;
    std::shared_ptr<PlayerCoinData> playerCoinData;
    std::shared_ptr<PlayerBonusTicketData> playerBonusTicketData;
};

namespace {
template <class T, class Make>
std::shared_ptr<T> loadedOr(bool reset, const std::shared_ptr<T>& loaded, std::shared_ptr<T>& standIn, std::string_view key,
                            Make make) {
    if (loaded) return loaded;
    if (!standIn) {
        // After a data reset the screens still up read a new player's values, as they should.
        if (!reset) Log::warning(std::string(key) + " is not loaded in this scene; new-player values are read, and not saved");
        standIn = make();
    }
    return standIn;
}
}  // namespace

// Runs on each getter call, even when the record is loaded, because it is evaluated as an
// argument; it makes just the empty holder, and loadedOr fills a slot when needed.
DatabaseManager::StandIns& DatabaseManager::standIns() {
    if (!standIns_) standIns_ = std::make_shared<StandIns>();
    return *standIns_;
}

// The stand-in identity is empty, as a new player's is before initializeDataList: a made-up
// id that is never saved would reach reports as a player who does not exist.
std::shared_ptr<PlayerData> DatabaseManager::getPlayerData() {
    return loadedOr(deleted_, playerData, standIns().playerData, "PlayerData", [] { return std::make_shared<PlayerData>(); });
}
std::shared_ptr<PlayerConfigData> DatabaseManager::getPlayerConfigData() {
    return loadedOr(deleted_, playerConfigData, standIns().playerConfigData, "PlayerConfigData", newPlayerConfigData);
}
std::shared_ptr<PlayerTutorialData> DatabaseManager::getPlayerTutorialData() {
    return loadedOr(deleted_, playerTutorialData, standIns().playerTutorialData, "PlayerTutorialData",
                    [] { return std::make_shared<PlayerTutorialData>(); });
}
std::shared_ptr<PlayerStatsData> DatabaseManager::getPlayerStatsData() {
    return loadedOr(deleted_, playerStatsData, standIns().playerStatsData, "PlayerStatsData",
                    [] { return std::make_shared<PlayerStatsData>(); });
}
std::shared_ptr<PlayerTicketData> DatabaseManager::getPlayerTicketData() {
    return loadedOr(deleted_, playerTicketData, standIns().playerTicketData, "PlayerTicketData", newPlayerTicketData);
}
std::shared_ptr<PlayerCoinData> DatabaseManager::getPlayerCoinData() {
    return loadedOr(deleted_, playerCoinData, standIns().playerCoinData, "PlayerCoinData", newPlayerCoinData);
}
std::shared_ptr<PlayerBonusTicketData> DatabaseManager::getPlayerBonusTicketData() {
    return loadedOr(deleted_, playerBonusTicketData, standIns().playerBonusTicketData, "PlayerBonusTicketData",
                    newPlayerBonusTicketData);
}

bool DatabaseManager::saveAll() {
    if (deleted_) {
        Log::warning("saveAll skipped: the saved data was reset in this scene");
        return false;
    }
    bool ok = KvsSaveWrapper::batch([&] {
        setData("PlayerData", playerData);
        setData("PlayerConfigData", playerConfigData);
        setData("PlayerTutorialData", playerTutorialData);
        setData("PlayerStatsData", playerStatsData);
        setData("PlayerTicketData", playerTicketData);
        setData("PlayerCoinData", playerCoinData);
        setData("PlayerBonusTicketData", playerBonusTicketData);
        setList("WorldDataList", worldDataList);
        setList("ArtDataList", artDataList);
        setList("ArtTicketDataList", artTicketDataList);
        setList("SoundDataList", soundDataList);
        setList("BonusConcentrationDataList", bonusConcentrationDataList);
        setList("QueueDataList", queueDataList);
        setList("UserPictureDataList", userPictureDataList);
    });
    if (ok) {
        Log::log("SAVED");
        failureTold_ = false;
        return true;
    }
    Log::error("saveAll failed; the progress is kept in memory and written again at the next save point");
    // Once per run of failures: a notice at every later save point would only nag.
    if (!failureTold_) {
        failureTold_ = true;
        engine::NotificationCenter::defaultCenter().post({}, SAVE_FAILED_CHANNEL);
    }
    return false;
}

bool DatabaseManager::saveDebugData() {
    if (deleted_) {
        Log::warning("saveDebugData skipped: the saved data was reset in this scene");
        return false;
    }
    bool ok = setList("DebugDataList", debugDataList);
    if (!ok) Log::error("saveDebugData failed; the save file keeps its previous state");
    return ok;
}

bool DatabaseManager::saveUserPictures() {
    if (deleted_) {
        Log::warning("saveUserPictures skipped: the saved data was reset in this scene");
        return false;
    }
    bool ok = setList("UserPictureDataList", userPictureDataList);
    if (!ok) Log::error("saveUserPictures failed; the save file keeps its previous state");
    return ok;
}

void DatabaseManager::deleteAll() {
    deleted_ = true;
    if (!KvsSaveWrapper::deleteAll()) Log::error("The data reset could not delete every saved file");
    SaveWrapper::deleteAll();
    UserPictureDataLogic::deleteAllFiles();
    playerData.reset();
    playerConfigData.reset();
    playerTutorialData.reset();
    playerStatsData.reset();
    playerTicketData.reset();
    playerCoinData.reset();
    playerBonusTicketData.reset();
    worldDataList.clear();
    artDataList.clear();
    artTicketDataList.clear();
    soundDataList.clear();
    bonusConcentrationDataList.clear();
    queueDataList.clear();
    debugDataList.clear();
    userPictureDataList.clear();
    standIns_.reset();
}

bool DatabaseManager::hasInitialized() const { return playerData && !playerData->uid.empty(); }

std::string DatabaseManager::makeUid() {
    // The system's entropy source, never the engine's generator: drawing from that would
    // shift the seeded sequences that other rules rely on.
    std::random_device device;
    uint8_t bytes[16];
    for (size_t i = 0; i < sizeof bytes; i += 4) {
        // Each draw fills four bytes, lowest first: 0x11223344 is stored as 44, 33, 22, 11. Four
        // draws fill the array.
        uint32_t word = device();
        for (size_t k = 0; k < 4; ++k) bytes[i + k] = uint8_t(word >> (8 * k));
    }
    // The masks keep the low bits random and fix the top ones: B7 in byte 6 becomes 47, and C5 in
    // byte 8 becomes 85.
    bytes[6] = uint8_t((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = uint8_t((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static constexpr char HEX[] = "0123456789abcdef";
    std::string uid;
    // High half first, so 0x4A is written "4a"; sixteen bytes give 32 lower-case digits without
    // hyphens.
    for (uint8_t b : bytes) {
        uid += HEX[b >> 4];
        uid += HEX[b & 15];
    }
    return uid;
}

}  // namespace Quillory
