#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/ArtData.h"
#include "data/ArtTicketData.h"
#include "data/BonusConcentrationData.h"
#include "data/DebugData.h"
#include "data/KvsSaveWrapper.h"
#include "data/PlayerBonusTicketData.h"
#include "data/PlayerCoinData.h"
#include "data/PlayerConfigData.h"
#include "data/PlayerData.h"
#include "data/PlayerStatsData.h"
#include "data/PlayerTicketData.h"
#include "data/PlayerTutorialData.h"
#include "data/QueueData.h"
#include "data/SoundData.h"
#include "data/WorldData.h"
#include "engine/core/Component.h"

namespace Quillory {

// Owns the player's records of the current scene: loads them from the save file, gives a new
// player defaults and writes them back when a caller asks. Created on first use as
// "DATABASE_MANAGER" and gone with its scene, so every scene loads afresh.
class DatabaseManager : public engine::Component {
public:
    static engine::Ref<DatabaseManager> i();
    // The manager of the current scene if there is one; never creates one.
    static engine::Ref<DatabaseManager> existing();

    std::shared_ptr<PlayerData> playerData;
    std::shared_ptr<PlayerConfigData> playerConfigData;
    std::shared_ptr<PlayerTutorialData> playerTutorialData;
    std::shared_ptr<PlayerStatsData> playerStatsData;
    std::shared_ptr<PlayerTicketData> playerTicketData;
    std::shared_ptr<PlayerCoinData> playerCoinData;
    std::shared_ptr<PlayerBonusTicketData> playerBonusTicketData;
    std::vector<std::shared_ptr<WorldData>> worldDataList;
    std::vector<std::shared_ptr<ArtData>> artDataList;
    std::vector<std::shared_ptr<ArtTicketData>> artTicketDataList;
    std::vector<std::shared_ptr<SoundData>> soundDataList;
    std::vector<std::shared_ptr<BonusConcentrationData>> bonusConcentrationDataList;
    std::vector<std::shared_ptr<QueueData>> queueDataList;
    std::vector<std::shared_ptr<DebugData>> debugDataList;

    // Reads every record key in order. A value that cannot be read stops the load there with
    // "Deserialize Error" in the log; what was read stays, and the file is kept aside before
    // the next write replaces it.
    void loadAll();
    // Creates the missing single records with a new player's values. Does not save.
    void initializeDataList();
    // Writes the seven single records and six lists in one atomic write; false when it failed.
    bool saveAll();
    // Writes "DebugDataList" alone.
    bool saveDebugData();
    // Deletes the save file and wipes the preferences; the records in memory stay.
    void deleteAll();
    bool hasInitialized() const;

    // A random (version 4) 128-bit identifier as 32 lowercase hexadecimal digits.
    static std::string makeUid();

    template <class T>
    std::shared_ptr<T> getData(std::string_view key) { return KvsSaveWrapper::getData<T>(key); }
    template <class T>
    std::vector<std::shared_ptr<T>> getList(std::string_view key) { return KvsSaveWrapper::getList<T>(key); }
    template <class T>
    bool setData(std::string_view key, const std::shared_ptr<T>& record) { return KvsSaveWrapper::setData(key, record); }
    template <class T>
    bool setList(std::string_view key, const std::vector<std::shared_ptr<T>>& list) { return KvsSaveWrapper::setList(key, list); }

private:
    static inline engine::Ref<DatabaseManager> instance_;
};

}  // namespace Quillory
