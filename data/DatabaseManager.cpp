#include "data/DatabaseManager.h"

#include <random>

#include "data/SaveWrapper.h"
#include "engine/core/Log.h"
#include "engine/platform/EngineError.h"
#include "foundation/Singletons.h"

namespace Quillory {

engine::Ref<DatabaseManager> DatabaseManager::i() {
    return Plover::namedInstance(instance_, "DATABASE_MANAGER", false);
}

engine::Ref<DatabaseManager> DatabaseManager::existing() { return instance_; }

void DatabaseManager::loadAll() {
    try {
        playerData = getData<PlayerData>("PlayerData");
        playerConfigData = getData<PlayerConfigData>("PlayerConfigData");
        playerTutorialData = getData<PlayerTutorialData>("PlayerTutorialData");
        playerStatsData = getData<PlayerStatsData>("PlayerStatsData");
        playerTicketData = getData<PlayerTicketData>("PlayerTicketData");
        playerCoinData = getData<PlayerCoinData>("PlayerCoinData");
        playerBonusTicketData = getData<PlayerBonusTicketData>("PlayerBonusTicketData");
        worldDataList = getList<WorldData>("WorldDataList");
        artDataList = getList<ArtData>("ArtDataList");
        artTicketDataList = getList<ArtTicketData>("ArtTicketDataList");
        soundDataList = getList<SoundData>("SoundDataList");
        bonusConcentrationDataList = getList<BonusConcentrationData>("BonusConcentrationDataList");
        queueDataList = getList<QueueData>("QueueDataList");
        debugDataList = getList<DebugData>("DebugDataList");
    } catch (const engine::EngineError& e) {
        Log::error(e.what());
        // The keys after the bad one were not read and the next save would overwrite them:
        // keep the file as it is so that the player's progress can be recovered by hand.
        KvsSaveWrapper::keepDamagedCopy();
    }
}

void DatabaseManager::initializeDataList() {
    if (!playerData) {
        playerData = std::make_shared<PlayerData>();
        playerData->uid = makeUid();
    }
    if (!playerConfigData) {
        playerConfigData = std::make_shared<PlayerConfigData>();
        playerConfigData->bgm_volume = 0.8f;
        playerConfigData->se_volume = 0.8f;
    }
    if (!playerTutorialData) playerTutorialData = std::make_shared<PlayerTutorialData>();
    if (!playerStatsData) playerStatsData = std::make_shared<PlayerStatsData>();
    if (!playerTicketData) {
        playerTicketData = std::make_shared<PlayerTicketData>();
        playerTicketData->amount = 3;
    }
    if (!playerCoinData) {
        playerCoinData = std::make_shared<PlayerCoinData>();
        playerCoinData->amount = 0;
    }
    if (!playerBonusTicketData) {
        playerBonusTicketData = std::make_shared<PlayerBonusTicketData>();
        playerBonusTicketData->amount = 0;
    }
}

bool DatabaseManager::saveAll() {
    Log::log("SAVED");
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
    });
    if (!ok) Log::error("saveAll failed; the save file keeps its previous state");
    return ok;
}

bool DatabaseManager::saveDebugData() {
    bool ok = setList("DebugDataList", debugDataList);
    if (!ok) Log::error("saveDebugData failed; the save file keeps its previous state");
    return ok;
}

void DatabaseManager::deleteAll() {
    KvsSaveWrapper::deleteAll();
    SaveWrapper::deleteAll();
}

bool DatabaseManager::hasInitialized() const { return playerData && !playerData->uid.empty(); }

std::string DatabaseManager::makeUid() {
    // The system's entropy source, never the engine's generator: drawing from that would
    // shift the seeded sequences that other rules rely on.
    std::random_device device;
    uint8_t bytes[16];
    for (size_t i = 0; i < sizeof bytes; i += 4) {
        uint32_t word = device();
        for (size_t k = 0; k < 4; ++k) bytes[i + k] = uint8_t(word >> (8 * k));
    }
    bytes[6] = uint8_t((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = uint8_t((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static constexpr char HEX[] = "0123456789abcdef";
    std::string uid;
    for (uint8_t b : bytes) {
        uid += HEX[b >> 4];
        uid += HEX[b & 15];
    }
    return uid;
}

}  // namespace Quillory
