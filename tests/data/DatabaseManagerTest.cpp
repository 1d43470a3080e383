/*
 * Checks that the player's data survives saving, loading, damage and a full reset. Most tests fill
 * or start a DatabaseManager, save it through KvsSaveWrapper, drop the scene so that nothing stays
 * in memory, then load with a new manager and compare. Loading comes first and initializeDataList
 * second, because the latter fills in whatever the file didn't supply. Beside the save file the
 * store keeps a previous save and, after damage, a copy of the damaged file, and several tests
 * inspect or remove these directly. SaveWrapper is tested last, with a preferences file of its
 * own.
 */
#include <fstream>
#include <iterator>

#include "DataTest.h"
#include "data/KvsSaveWrapper.h"
#include "data/SaveWrapper.h"
#include "engine/platform/Base64.h"
#include "engine/platform/PrefsStore.h"

using namespace Quillory;

namespace {

// Binary mode keeps the bytes exact for comparisons with damaged files. A file that can't be
// opened gives an empty string.
std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Asked for on each call, because the path lies in the data folder of the running test's harness.
std::filesystem::path saveFile() { return KvsSaveWrapper::getKvsFilePath(); }

// Every record and list of the manager filled with values that differ from every default.
void fillEverything(DatabaseManager& db) {
    // On a new manager the single records are null until this call, and the lines below
    // dereference them.
    db.initializeDataList();
    db.playerData->uid = "0123456789abcdef0123456789abcdef";
    db.playerConfigData->bgm_volume = 0.25f;
    db.playerConfigData->se_volume = 0.5f;
    db.playerConfigData->language = 2;
    db.playerConfigData->developer_mode = 1;
    db.playerTutorialData->drag = true;
    auto& st = *db.playerStatsData;
    st.play_time = 1234.5;
    st.login_count = 7;
    st.reward_ticket_count = 1;
    st.reward_coin_count = 2;
    st.reward_error_count = 3;
    st.interstitial_count = 4;
    st.loginedAt = engine::DateTime::fromCivil(2024, 4, 30, 8, 15, 0);
    st.createdAt = engine::DateTime::fromCivil(2023, 1, 2, 3, 4, 5);
    db.playerTicketData->amount = 2;
    // Here and for the coins, the text repeats the amount beside it.
    db.playerTicketData->_cheat_ = "2";
    db.playerTicketData->healedAt = engine::DateTime::fromCivil(2024, 5, 1, 11, 58, 0);
    db.playerCoinData->amount = 3019898880.0;
    db.playerCoinData->_cheat_ = "3019898880";
    db.playerBonusTicketData->amount = 2;
    for (int w = 1; w <= 3; ++w) {
        auto world = std::make_shared<WorldData>();
        world->world_id = w;
        // Worlds 1 and 2 get status 1 and world 3 gets 0, while only world 1 is clear, so the two
        // fields can't be mixed up unnoticed.
        world->status = w < 3 ? 1 : 0;
        world->is_clear = w == 1;
        db.worldDataList.push_back(world);
    }
    for (int a = 0; a < 4; ++a) {
        auto art = std::make_shared<ArtData>();
        art->art_id = 110 + a;
        art->status = a % 3;
        art->createdAt = engine::DateTime::fromCivil(2024, 3, 1 + a, 9, 0, 0);
        art->updatedAt = engine::DateTime::fromCivil(2024, 4, 1 + a, 10, 30, 15);
        art->high_score = a;
        db.artDataList.push_back(art);
    }
    auto ticket = std::make_shared<ArtTicketData>();
    ticket->art_id = 112;
    ticket->createdAt = engine::DateTime::fromCivil(2024, 5, 1, 11, 0, 0);
    db.artTicketDataList.push_back(ticket);
    // The ids are out of order on purpose: a save or load that sorted them would change the
    // snapshot.
    for (int s : {4, 1, 9}) {
        auto sound = std::make_shared<SoundData>();
        sound->sound_id = s;
        sound->playlist_status = s == 1 ? 0 : 1;
        db.soundDataList.push_back(sound);
    }
    auto board = std::make_shared<BonusConcentrationData>();
    board->bonus_id = 3;
    *board->cardIds = {7, 1000, 1001, 7};
    *board->cardStatuses = {0, 10, 11, 21};
    board->status = 11;
    db.bonusConcentrationDataList.push_back(board);
    const char* types[] = {"ATTACH_BONUSTICKET", "WORLD_CLEAR", "REVIEW"};
    // Gives ids 4, 5, 6 and values 1, 2, 3, with status 99 on the first item and 1 on the others.
    for (int q = 0; q < 3; ++q) {
        auto item = std::make_shared<QueueData>();
        item->id = 4 + q;
        item->type = types[q];
        item->value = q == 1 ? 2 : (q == 2 ? 3 : 1);
        item->status = q == 0 ? 99 : 1;
        db.queueDataList.push_back(item);
    }
    auto line = std::make_shared<DebugData>();
    line->message = "first line";
    line->createdAt = engine::DateTime::fromCivil(2024, 5, 1, 10, 0, 0);
    db.debugDataList.push_back(line);
}

// Two managers hold the same data when every record serialises to the same text.
template <class T>
std::string text(const std::shared_ptr<T>& r) {
    return KvsSaveWrapper::serialize(r);
}
// Lists need their own overload because the wrapper writes them in a form that can't be read back
// as a single record.
template <class T>
std::string text(const std::vector<std::shared_ptr<T>>& l) {
    return KvsSaveWrapper::serializeList(l);
}
// One text for each record or list, so a mismatch shows by its position which one differs. A new
// kind of record has to be added here and in fillEverything, or the round trip won't cover it.
std::vector<std::string> snapshot(const DatabaseManager& db) {
    return {text(db.playerData),          text(db.playerConfigData),      text(db.playerTutorialData),
            text(db.playerStatsData),     text(db.playerTicketData),      text(db.playerCoinData),
            text(db.playerBonusTicketData), text(db.worldDataList),       text(db.artDataList),
            text(db.artTicketDataList),   text(db.soundDataList),         text(db.bonusConcentrationDataList),
            text(db.queueDataList),       text(db.debugDataList)};
}

}  // namespace

using DatabaseManagerTest = DataTest;

TEST_F(DatabaseManagerTest, AFirstStartWithoutAFileGivesTheNewPlayerValues) {
    auto db = DatabaseManager::i();
    EXPECT_EQ(db->gameObject().name(), "DATABASE_MANAGER");
    EXPECT_EQ(DatabaseManager::i(), db);
    db->loadAll();
    // Loading without a file is no error: the single records stay null and the lists empty, and
    // initializeDataList then creates the defaults.
    EXPECT_FALSE(db->playerData);
    EXPECT_FALSE(db->playerTicketData);
    EXPECT_TRUE(db->artDataList.empty());
    EXPECT_TRUE(db->debugDataList.empty());
    EXPECT_FALSE(db->hasInitialized());
    db->initializeDataList();
    EXPECT_TRUE(db->hasInitialized());
    // The uid is a UUID written without hyphens: 32 hex digits, with the version digit after the
    // first 8 + 4, at index 12.
    EXPECT_EQ(db->playerData->uid.size(), 32u);
    EXPECT_EQ(db->playerData->uid.find_first_not_of("0123456789abcdef"), std::string::npos) << db->playerData->uid;
    EXPECT_EQ(db->playerData->uid[12], '4');  // version 4 identifier
    EXPECT_EQ(db->playerTicketData->amount, 3);
    EXPECT_FALSE(db->playerTicketData->_cheat_);
    EXPECT_EQ(db->playerTicketData->healedAt.year(), 1);
    EXPECT_EQ(db->playerCoinData->amount, 0);
    EXPECT_EQ(db->playerBonusTicketData->amount, 0);
    EXPECT_EQ(db->playerConfigData->bgm_volume, 0.8f);
    EXPECT_EQ(db->playerConfigData->se_volume, 0.8f);
    EXPECT_EQ(db->playerConfigData->language, 0);
    EXPECT_EQ(db->playerConfigData->developer_mode, 0);
    EXPECT_FALSE(db->playerTutorialData->drag);
    EXPECT_EQ(db->playerStatsData->login_count, 0);
    EXPECT_FALSE(db->playerStatsData->createdAt);
    EXPECT_FALSE(std::filesystem::exists(saveFile())) << "initialising does not save";
    EXPECT_NE(DatabaseManager::makeUid(), DatabaseManager::makeUid());
}

TEST_F(DatabaseManagerTest, EveryFieldOfEveryRecordSurvivesASaveAndANewScene) {
    auto& db = *DatabaseManager::i();
    fillEverything(db);
    // Saved separately, because saveAll leaves the debug list out.
    ASSERT_TRUE(db.saveDebugData());
    ASSERT_TRUE(db.saveAll());
    EXPECT_TRUE(h.logged("SAVED"));
    // Taken as text before the scene is dropped, since db refers to a manager that is gone
    // afterwards.
    auto before = snapshot(db);
    newScene();
    // existing() looks without creating; i() would make a new manager and hide whether the old one
    // was gone.
    EXPECT_FALSE(DatabaseManager::existing());
    auto fresh = DatabaseManager::i();
    EXPECT_FALSE(fresh->playerData) << "a new scene starts with a new manager";
    fresh->loadAll();
    EXPECT_EQ(snapshot(*fresh), before);
    EXPECT_EQ(fresh->queueDataList[1]->type, "WORLD_CLEAR");
    EXPECT_EQ(*fresh->bonusConcentrationDataList[0]->cardStatuses, (std::vector<int32_t>{0, 10, 11, 21}));
    EXPECT_EQ(fresh->playerStatsData->createdAt->toString(), "2023-01-02 03:04:05");
    EXPECT_EQ(fresh->playerCoinData->amount, 3019898880.0);
}

TEST_F(DatabaseManagerTest, TheDiagnosticListIsWrittenOnlyBySaveDebugData) {
    auto& db = startScene();
    auto line = std::make_shared<DebugData>();
    line->message = "kept";
    db.debugDataList.push_back(line);
    db.saveDebugData();
    line = std::make_shared<DebugData>();
    line->message = "never saved";
    db.debugDataList.push_back(line);
    // This save must neither add the second line nor erase the stored first one, so exactly one
    // line is expected after loading.
    db.saveAll();
    newScene();
    auto& again = startScene();
    ASSERT_EQ(again.debugDataList.size(), 1u);
    EXPECT_EQ(again.debugDataList[0]->message, "kept");
}

TEST_F(DatabaseManagerTest, APartialFileLoadsWhatItHoldsAndKeepsTheIdentity) {
    auto player = std::make_shared<PlayerData>();
    player->uid = "ffffffffffffffffffffffffffffffff";
    auto coins = std::make_shared<PlayerCoinData>();
    coins->amount = 120;
    // Written straight to the store under the keys loadAll reads, which makes a file with two
    // records and nothing else.
    KvsSaveWrapper::setData("PlayerData", player);
    KvsSaveWrapper::setData("PlayerCoinData", coins);
    auto& db = startScene();
    EXPECT_EQ(db.playerData->uid, player->uid);
    EXPECT_EQ(db.playerCoinData->amount, 120);
    // The ticket record was not in the file, so it gets the new-player amount of 3, while the uid
    // and coins that were loaded are left alone.
    EXPECT_EQ(db.playerTicketData->amount, 3);
    EXPECT_EQ(db.playerConfigData->bgm_volume, 0.8f);
    EXPECT_TRUE(db.worldDataList.empty());
    // A key that is simply absent counts as normal and gives no warning, unlike one that can't be
    // read.
    EXPECT_TRUE(h.warnings().empty());
}

// One bad key costs only that key: it comes from the save before, every other key from the
// file, and the next save writes the whole player with the damaged file kept beside it.
TEST_F(DatabaseManagerTest, AnUnreadableKeyIsTakenFromThePreviousSaveAndEveryOtherKeyLoads) {
    auto coins = std::make_shared<PlayerCoinData>();
    // Well-formed text of a real record, but of the wrong type, so only a check of the type can
    // reject it.
    auto wrongType = KvsSaveWrapper::serialize(coins);
    std::vector<uint8_t> garbage{1, 2, 3, 4, 5};
    struct Case {
        const char* label;
        std::function<void()> damage;
    };
    const Case cases[] = {
        {"record of another type", [&] { KvsSaveWrapper::setString("PlayerTicketData", wrongType); }},
        {"not Base64", [&] { KvsSaveWrapper::setString("PlayerTicketData", "not base64!"); }},
        {"Base64 of no record", [&] { KvsSaveWrapper::setString("PlayerTicketData", engine::Base64::encode(garbage)); }},
        {"a store value of another type", [&] { KvsSaveWrapper::setInt("PlayerTicketData", 5); }},
    };
    auto folder = std::filesystem::path(saveFile()).parent_path();
    // Runs each kind of damage twice: once with a previous save to take the key from, and once
    // without, where the new-player values must step in.
    for (bool previousKept : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.label) + (previousKept ? "" : ", no previous save"));
            // Clears what the previous case left behind, so that its damaged copy or previous save
            // can't affect this one.
            KvsSaveWrapper::deleteAll();
            {
                auto& db = *DatabaseManager::i();
                fillEverything(db);
                db.saveAll();
                db.saveDebugData();
            }
            // Comes after the complete saves, so the previous save still holds a readable ticket
            // record with amount 2.
            c.damage();
            if (!previousKept) std::filesystem::remove(folder / "SaveFile.kvs.prev");
            // Read before loading and saving, as the next save replaces this file; the bytes are
            // compared with the kept copy further down.
            std::string damagedFile = readFile(saveFile());
            newScene();
            auto& db = *DatabaseManager::i();
            // Warnings pile up over the cases, so each one counts from here.
            size_t seen = h.warnings().size();
            db.loadAll();
            ASSERT_EQ(h.warnings().size(), seen + 1) << "one clear line";
            const std::string& line = h.warnings()[seen];
            // Searching backwards from position 0 can match only at the start, so this tests for a
            // prefix.
            EXPECT_EQ(line.rfind("Deserialize Error", 0), 0u) << line;
            EXPECT_NE(line.find("PlayerTicketData"), std::string::npos) << line;
            EXPECT_NE(line.find("SaveFile.kvs.damaged"), std::string::npos) << line;
            // Every key after the bad one is read, the player's identity and progress with them.
            EXPECT_EQ(db.playerCoinData->amount, 3019898880.0);
            EXPECT_EQ(db.worldDataList.size(), 3u);
            EXPECT_EQ(db.artDataList.size(), 4u);
            EXPECT_EQ(db.debugDataList.size(), 1u);
            if (previousKept) {
                ASSERT_TRUE(db.playerTicketData);
                EXPECT_EQ(db.playerTicketData->amount, 2);
                EXPECT_NE(line.find("previous save"), std::string::npos) << line;
            } else {
                // Loading alone leaves the lost record null; the defaults come with
                // initializeDataList below.
                EXPECT_FALSE(db.playerTicketData);
                EXPECT_NE(line.find("new-player values"), std::string::npos) << line;
            }
            db.initializeDataList();
            EXPECT_EQ(db.playerData->uid, "0123456789abcdef0123456789abcdef");
            // 2 is the amount from fillEverything, recovered from the previous save; 3 is what a
            // new player gets.
            const int tickets = previousKept ? 2 : 3;
            EXPECT_EQ(db.playerTicketData->amount, tickets);
            ASSERT_TRUE(db.saveAll());
            // The damaged file must be kept byte for byte, even though the save has just written a
            // good one in its place.
            EXPECT_EQ(readFile(folder / "SaveFile.kvs.damaged"), damagedFile);
            newScene();
            size_t afterSave = h.warnings().size();
            auto& mended = *DatabaseManager::i();
            mended.loadAll();
            // Loading the new file adds no warning, so the bad key was really replaced and not
            // just patched in memory.
            EXPECT_EQ(h.warnings().size(), afterSave) << "the mended file reads whole";
            EXPECT_EQ(mended.playerTicketData->amount, tickets);
            EXPECT_EQ(mended.playerCoinData->amount, 3019898880.0);
            EXPECT_EQ(mended.artDataList.size(), 4u);
            newScene();
        }
    }
}

// A damaged file (its checksum broken) costs at most the last save: the previous one loads.
TEST_F(DatabaseManagerTest, ADamagedFileFallsBackToThePreviousSave) {
    auto folder = std::filesystem::path(saveFile()).parent_path();
    {
        auto& db = *DatabaseManager::i();
        fillEverything(db);
        ASSERT_TRUE(db.saveAll());
        // Makes the two saves differ: the newer holds 99 coins and the previous one 3019898880, so
        // the amount loaded shows which file was used.
        db.playerCoinData->amount = 99;
        ASSERT_TRUE(db.saveAll());
    }
    std::string bytes = readFile(saveFile());
    // Flips a single bit in the middle, which is enough to break the checksum while the length
    // stays the same.
    bytes[bytes.size() / 2] ^= 0x40;
    {
        // The stream is closed at the end of this block, so the damaged bytes are on disk before
        // anything loads them.
        std::ofstream out(saveFile(), std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    newScene();
    auto& db = startScene();
    EXPECT_TRUE(h.logged("previous save"));
    EXPECT_EQ(db.playerData->uid, "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(db.playerCoinData->amount, 3019898880.0) << "the save before the damaged one";
    EXPECT_EQ(db.artDataList.size(), 4u);
    db.playerCoinData->amount = 100;
    ASSERT_TRUE(db.saveAll());
    // Saving over a damaged file keeps its exact bytes under the other name.
    EXPECT_EQ(readFile(folder / "SaveFile.kvs.damaged"), bytes);
    newScene();
    EXPECT_EQ(startScene().playerCoinData->amount, 100);
    // The damaged file never became the kept generation.
    newScene();
    // The previous save is put in the main file's place so that a normal load can show its
    // contents. The main file is removed first, because copy_file reports an error when the target
    // exists. The amount must be that of the last good save, not the damaged one's.
    std::filesystem::remove(saveFile());
    std::filesystem::copy_file(folder / "SaveFile.kvs.prev", saveFile());
    EXPECT_EQ(startScene().playerCoinData->amount, 3019898880.0);
}

TEST_F(DatabaseManagerTest, ADamagedSaveFileNeverCrashesAndIsKeptForRecovery) {
    // Nothing has been saved yet, and an output stream doesn't create missing folders.
    std::filesystem::create_directories(std::filesystem::path(saveFile()).parent_path());
    {
        std::ofstream out(saveFile(), std::ios::binary);
        out << "PlayerData=half a line";
    }
    // There is no previous save to fall back on, so the manager must come up with new-player
    // values and a warning.
    auto& db = startScene();
    EXPECT_TRUE(db.hasInitialized());
    EXPECT_FALSE(h.warnings().empty());
    ASSERT_TRUE(db.saveAll());
    EXPECT_EQ(readFile(std::filesystem::path(saveFile()).parent_path() / "SaveFile.kvs.damaged"),
              "PlayerData=half a line");
    // Copied now, because the uid is random for each new player and the record goes with the
    // scene. Finding it again after a reload proves that the save after the damage can be read.
    std::string uid = db.playerData->uid;
    newScene();
    EXPECT_EQ(startScene().playerData->uid, uid);
}

TEST_F(DatabaseManagerTest, ANeverSetDateReadsBackAsYearOne) {
    auto& db = startScene();
    db.saveAll();
    newScene();
    auto& again = startScene();
    // A plain date that was never set is stored as the minimum value, year 1, whereas createdAt is
    // optional and comes back empty.
    EXPECT_EQ(again.playerTicketData->healedAt, engine::DateTime::minValue());
    EXPECT_EQ(again.playerTicketData->healedAt.year(), 1);
    EXPECT_EQ(again.playerStatsData->loginedAt.toString(), "0001-01-01 00:00:00");
    EXPECT_FALSE(again.playerStatsData->createdAt);
}

TEST_F(DatabaseManagerTest, AnAbsentRecordIsLeftOutSoTheFileStaysLoadable) {
    auto& db = *DatabaseManager::i();
    db.loadAll();
    // Saving without initializeDataList means the single records are still null. Their keys are
    // left out, but an empty list is still written.
    db.saveAll();
    EXPECT_FALSE(KvsSaveWrapper::hasKey("PlayerData"));
    EXPECT_TRUE(KvsSaveWrapper::hasKey("QueueDataList"));
    newScene();
    DatabaseManager::i()->loadAll();
    // Empty text doesn't deserialize, so writing a null record as an empty string would bring up
    // this error on the next load.
    EXPECT_FALSE(h.logged("Deserialize Error"));
}

// The confirmed reset is final: every file the store keeps goes, and nothing in memory can
// write the player back before the game boots afresh.
TEST_F(DatabaseManagerTest, DeleteAllRemovesEveryCopyAndNothingIsSavedAfterwards) {
    auto folder = std::filesystem::path(saveFile()).parent_path();
    auto& db = startScene();
    db.saveAll();
    KvsSaveWrapper::setBool("GDPR_AGREEMENT", true);
    SaveWrapper::setInt("launches", 3);
    // The second write is needed to leave a previous generation of the preferences file, which the
    // reset must remove as well.
    SaveWrapper::setInt("launches", 4);
    // Nothing is damaged here, so the copy is requested directly to give the reset one more file
    // to delete.
    KvsSaveWrapper::keepDamagedCopy();
    db.saveAll();
    ASSERT_TRUE(std::filesystem::exists(folder / "SaveFile.kvs.prev"));
    ASSERT_TRUE(std::filesystem::exists(folder / "SaveFile.kvs.damaged"));
    ASSERT_TRUE(std::filesystem::exists(folder / "Preferences.kvs.prev"));
    db.deleteAll();
    EXPECT_TRUE(db.wasDeleted());
    EXPECT_TRUE(h.logged("!!! Delete All !!!"));
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        // Comparing the start of the name catches the main file and any copy with a suffix, such
        // as .prev or .damaged.
        EXPECT_NE(name.rfind("SaveFile.kvs", 0), 0u) << name << " outlived the reset";
        EXPECT_NE(name.rfind("Preferences.kvs", 0), 0u) << name << " outlived the reset";
    }
    EXPECT_FALSE(KvsSaveWrapper::getBool("GDPR_AGREEMENT"));
    EXPECT_FALSE(SaveWrapper::hasKey("launches"));
    EXPECT_FALSE(db.hasInitialized()) << "the records in memory go too";
    // From the reset on, this manager refuses to save and returns false, so old data can't get
    // back to disk before a new scene starts.
    EXPECT_FALSE(db.saveAll());
    EXPECT_FALSE(db.saveDebugData());
    EXPECT_FALSE(std::filesystem::exists(saveFile())) << "a save after the reset writes nothing";
    newScene();
    DatabaseManager::i()->loadAll();
    EXPECT_FALSE(DatabaseManager::i()->hasInitialized());
}

TEST_F(DatabaseManagerTest, KvsSaveWrapperPlainValuesAndErrors) {
    EXPECT_EQ(KvsSaveWrapper::getKvsFilePath(), (h.dataDir() / "SaveFile.kvs").string());
    EXPECT_FALSE(KvsSaveWrapper::getBool("GDPR_AGREEMENT"));
    KvsSaveWrapper::setBool("GDPR_AGREEMENT", true);
    KvsSaveWrapper::setInt("i", 4);
    KvsSaveWrapper::setFloat("f", 2.5f);
    EXPECT_TRUE(KvsSaveWrapper::getBool("GDPR_AGREEMENT"));
    EXPECT_EQ(KvsSaveWrapper::getInt("i"), 4);
    EXPECT_EQ(KvsSaveWrapper::getFloat("f"), 2.5f);
    // Reading a number as a string gives the default, just like a missing key, and doesn't throw.
    EXPECT_EQ(KvsSaveWrapper::getString("i", "fallback"), "fallback");
    EXPECT_EQ(KvsSaveWrapper::getInt("missing", 9), 9);
    KvsSaveWrapper::deleteKey("i");
    EXPECT_FALSE(KvsSaveWrapper::hasKey("i"));
    // A missing key is not an error for the getters: a record comes back null and a list empty.
    // Deserializing text directly is stricter and throws on anything it can't read.
    EXPECT_FALSE(KvsSaveWrapper::getData<PlayerData>("missing"));
    EXPECT_TRUE(KvsSaveWrapper::getList<ArtData>("missing").empty());
    EXPECT_THROW(KvsSaveWrapper::deserialize<PlayerData>(""), engine::EngineError);
    auto list = KvsSaveWrapper::serializeList(std::vector<std::shared_ptr<ArtData>>{});
    // Even an empty list carries the type of its elements, so it can't be read as a list of
    // another type or as a single record.
    EXPECT_THROW(KvsSaveWrapper::deserializeList<WorldData>(list), engine::EngineError);
    EXPECT_THROW(KvsSaveWrapper::deserialize<ArtData>(list), engine::EngineError);
    try {
        KvsSaveWrapper::deserialize<PlayerData>("AAAA");
    } catch (const engine::EngineError& e) {
        EXPECT_STREQ(e.what(), "Deserialize Error");
    }
    KvsSaveWrapper::saveForce();
}

TEST_F(DatabaseManagerTest, SaveWrapperKeepsPreferencesInTheirOwnFile) {
    EXPECT_FALSE(SaveWrapper::hasKey("flag"));
    EXPECT_FALSE(SaveWrapper::getBool("flag"));
    // The read above, without a default, stored nothing, or this would return false. This one
    // stores true, and the next read returns that despite its different default.
    EXPECT_TRUE(SaveWrapper::getBool("flag", true));
    EXPECT_TRUE(SaveWrapper::getBool("flag", false)) << "the default is stored only once";
    EXPECT_EQ(SaveWrapper::getInt("count", 5), 5);
    SaveWrapper::incrementInt("count");
    SaveWrapper::incrementInt("count");
    SaveWrapper::decrementInt("count");
    SaveWrapper::attachInt("count", 10);
    // The default of 5 was stored by the first read; two increments and one decrement make 6, and
    // adding 10 gives 16.
    EXPECT_EQ(SaveWrapper::getInt("count"), 16);
    SaveWrapper::setFloat("volume", 0.5f);
    SaveWrapper::attachFloat("volume", 0.25f);
    EXPECT_EQ(SaveWrapper::getFloat("volume"), 0.75f);
    EXPECT_EQ(SaveWrapper::getString("name", "anon"), "anon");
    SaveWrapper::setInt("max", 2147483647);
    SaveWrapper::incrementInt("max");
    // Counting past the largest int wraps round to the smallest. That is written as a subtraction
    // because 2147483648 doesn't fit an int literal.
    EXPECT_EQ(SaveWrapper::getInt("max"), -2147483647 - 1);
    // Every setter is on the disk at once, in a file apart from the save file.
    engine::PrefsStore reader(h.dataDir() / engine::PrefsStore::FILE_NAME);
    // The reader is a second store opened on the same file, so it sees what has reached the disk
    // and not the wrapper's memory.
    EXPECT_EQ(reader.getInt("count"), 16);
    // A bool is stored as an int, with true as 1.
    EXPECT_EQ(reader.getInt("flag"), 1);
    EXPECT_FALSE(KvsSaveWrapper::hasKey("count"));
    SaveWrapper::deleteKey("count");
    EXPECT_TRUE(h.logged("!!! Delete Key !!!"));
    EXPECT_FALSE(SaveWrapper::hasKey("count"));

    auto player = std::make_shared<PlayerData>();
    player->uid = "abc";
    SaveWrapper::setData("player", player);
    EXPECT_EQ(SaveWrapper::getData<PlayerData>("player")->uid, "abc");
    // A type mismatch shows up here as std::bad_cast, where KvsSaveWrapper throws EngineError, so
    // code that catches one won't catch the other.
    EXPECT_THROW(SaveWrapper::getData<PlayerCoinData>("player"), std::bad_cast);
    EXPECT_THROW(SaveWrapper::getList<PlayerData>("player"), std::bad_cast);
}
