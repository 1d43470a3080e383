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
#include "data/UserPictureData.h"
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
    // The player's own pictures; a save from before they existed reads as none.
    std::vector<std::shared_ptr<UserPictureData>> userPictureDataList;

    // Reads every record key. A key whose value cannot be read is taken from the save before
    // (the store's previous generation) or, where that has none either, left absent or empty
    // for new-player values; one "Deserialize Error" line names them, and the damaged file is
    // kept aside before the next write replaces it.
    void loadAll();
    // Creates the missing single records with a new player's values. Does not save. The only
    // place that adds single records, so "no player id" keeps meaning a new player.
    void initializeDataList();
    // Writes the seven single records and seven lists in one atomic write, then logs "SAVED";
    // false when it failed and after deleteAll. A failed save keeps its changes in the store's
    // memory (the next scene loads them) and the next saveAll writes them; the first failure
    // after a success is posted on SAVE_FAILED_CHANNEL, for the player to be told.
    bool saveAll();
    static constexpr const char* SAVE_FAILED_CHANNEL = "onFailedSave";
    // Writes "DebugDataList" alone.
    bool saveDebugData();
    // Writes "UserPictureDataList" alone (a picture added outside a scene's save points).
    bool saveUserPictures();
    // The confirmed data reset, final: deletes the save file with every copy the store keeps
    // (previous generation, damaged copies) and the player's own pictures, wipes the preferences and drops the records in
    // memory; nothing is saved again by this manager, so its scene cannot write them back.
    void deleteAll();
    // True once deleteAll ran in this scene.
    bool wasDeleted() const { return deleted_; }
    bool hasInitialized() const;

    // The single records as the rule classes read them: the loaded record, or, where a scene
    // loaded the save without initializeDataList, a stand-in with the new-player values (one
    // warning per record and scene) that is never added to the save.
    std::shared_ptr<PlayerData> getPlayerData();
    std::shared_ptr<PlayerConfigData> getPlayerConfigData();
    std::shared_ptr<PlayerTutorialData> getPlayerTutorialData();
    std::shared_ptr<PlayerStatsData> getPlayerStatsData();
    std::shared_ptr<PlayerTicketData> getPlayerTicketData();
    std::shared_ptr<PlayerCoinData> getPlayerCoinData();
    std::shared_ptr<PlayerBonusTicketData> getPlayerBonusTicketData();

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
    static inline bool failureTold_ = false;
    bool deleted_ = false;
    struct StandIns;
    StandIns& standIns();
    std::shared_ptr<StandIns> standIns_;
};

}  // namespace Quillory
