#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "engine/testing/TempFolder.h"
#include "data/DatabaseManager.h"
#include "data/KvsSaveWrapper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/DataFolder.h"

using namespace Quillory;

namespace {

const engine::DateTime BASE = engine::DateTime::fromCivil(2024, 5, 1, 12, 0, 0);

// A full, large player state that is a function of the generation `g` alone.
void fillGeneration(DatabaseManager& db, int g) {
    char uid[33];
    std::snprintf(uid, sizeof uid, "%032x", unsigned(g));
    db.playerData = std::make_shared<PlayerData>();
    db.playerData->uid = uid;
    db.playerConfigData = std::make_shared<PlayerConfigData>();
    db.playerConfigData->bgm_volume = float(g % 100) / 100.f;
    db.playerConfigData->se_volume = float(g % 7) / 7.f;
    db.playerConfigData->language = g % 3;
    db.playerConfigData->developer_mode = g % 2;
    db.playerTutorialData = std::make_shared<PlayerTutorialData>();
    db.playerTutorialData->drag = g % 2 == 1;
    db.playerStatsData = std::make_shared<PlayerStatsData>();
    db.playerStatsData->play_time = g * 1.5;
    db.playerStatsData->login_count = g;
    db.playerStatsData->reward_ticket_count = g + 1;
    db.playerStatsData->reward_coin_count = g + 2;
    db.playerStatsData->reward_error_count = g + 3;
    db.playerStatsData->interstitial_count = g + 4;
    db.playerStatsData->loginedAt = BASE.addSeconds(g);
    db.playerStatsData->createdAt = BASE;
    db.playerTicketData = std::make_shared<PlayerTicketData>();
    db.playerTicketData->amount = g % 4;
    db.playerTicketData->_cheat_ = std::to_string(g % 4);
    db.playerTicketData->healedAt = BASE.addSeconds(-g);
    db.playerCoinData = std::make_shared<PlayerCoinData>();
    db.playerCoinData->amount = double(g);
    db.playerBonusTicketData = std::make_shared<PlayerBonusTicketData>();
    db.playerBonusTicketData->amount = g % 3;
    db.worldDataList.clear();
    for (int w = 1; w <= 24; ++w) {
        auto world = std::make_shared<WorldData>();
        world->world_id = w;
        world->status = (w + g) % 2;
        world->is_clear = (w * g) % 3 == 0;
        db.worldDataList.push_back(world);
    }
    db.artDataList.clear();
    for (int i = 0; i < 200 + g % 5; ++i) {
        auto art = std::make_shared<ArtData>();
        art->art_id = 1000 + i;
        art->status = (i + g) % 3;
        art->createdAt = BASE.addSeconds(i);
        art->updatedAt = BASE.addSeconds(i + g);
        art->high_score = (i + g) % 4;
        db.artDataList.push_back(art);
    }
    db.artTicketDataList.clear();
    for (int i = 0; i < g % 4; ++i) {
        auto t = std::make_shared<ArtTicketData>();
        t->art_id = 1000 + i;
        t->createdAt = BASE.addSeconds(g);
        db.artTicketDataList.push_back(t);
    }
    db.soundDataList.clear();
    for (int i = 1; i <= 16; ++i) {
        auto s = std::make_shared<SoundData>();
        s->sound_id = i;
        s->playlist_status = (i + g) % 2;
        db.soundDataList.push_back(s);
    }
    db.bonusConcentrationDataList.clear();
    auto board = std::make_shared<BonusConcentrationData>();
    board->bonus_id = g;
    for (int i = 0; i < 16; ++i) {
        board->cardIds->push_back((i * g) % 1003);
        board->cardStatuses->push_back((i + g) % 22);
    }
    board->status = 1;
    db.bonusConcentrationDataList.push_back(board);
    db.queueDataList.clear();
    for (int i = 1; i <= 20; ++i) {
        auto q = std::make_shared<QueueData>();
        q->id = i;
        q->type = i % 2 ? "ATTACH_BONUSTICKET" : "WORLD_CLEAR";
        q->value = g;
        q->status = i % 3 ? 1 : 99;
        db.queueDataList.push_back(q);
    }
    db.debugDataList.clear();
    for (int i = 0; i < 50; ++i) {
        auto line = std::make_shared<DebugData>();
        line->message = std::to_string(g) + ":" + std::to_string(i);
        line->createdAt = BASE.addSeconds(g);
        db.debugDataList.push_back(line);
    }
}

std::string saveAllKeys(const DatabaseManager& db) {
    return KvsSaveWrapper::serialize(db.playerData) + KvsSaveWrapper::serialize(db.playerConfigData) +
           KvsSaveWrapper::serialize(db.playerTutorialData) + KvsSaveWrapper::serialize(db.playerStatsData) +
           KvsSaveWrapper::serialize(db.playerTicketData) + KvsSaveWrapper::serialize(db.playerCoinData) +
           KvsSaveWrapper::serialize(db.playerBonusTicketData) + KvsSaveWrapper::serializeList(db.worldDataList) +
           KvsSaveWrapper::serializeList(db.artDataList) + KvsSaveWrapper::serializeList(db.artTicketDataList) +
           KvsSaveWrapper::serializeList(db.soundDataList) +
           KvsSaveWrapper::serializeList(db.bonusConcentrationDataList) + KvsSaveWrapper::serializeList(db.queueDataList);
}

// The generation the loaded records are a complete copy of, or -1 when they are not one.
int completeGeneration(const DatabaseManager& loaded, engine::Ref<DatabaseManager> scratch) {
    if (!loaded.playerCoinData) return -1;
    int g = int(loaded.playerCoinData->amount);
    fillGeneration(*scratch, g);
    return saveAllKeys(loaded) == saveAllKeys(*scratch) ? g : -1;
}

int debugGeneration(const DatabaseManager& loaded, engine::Ref<DatabaseManager> scratch) {
    if (loaded.debugDataList.empty()) return -1;
    int g = std::stoi(loaded.debugDataList.front()->message);
    fillGeneration(*scratch, g);
    return KvsSaveWrapper::serializeList(loaded.debugDataList) == KvsSaveWrapper::serializeList(scratch->debugDataList)
               ? g
               : -1;
}

// Saves generation after generation; after each saveAll returns true, the generation is
// reported through `report`, as the game would acknowledge a save to the player.
[[noreturn]] void saveForever(int from, int report) {
    int devnull = ::open("/dev/null", O_WRONLY);
    ::dup2(devnull, 2);
    ::alarm(30);  // never outlive a parent that failed to kill us
    auto db = DatabaseManager::i();
    for (int g = from + 1;; ++g) {
        fillGeneration(*db, g);
        if (db->saveAll()) (void)!::write(report, &g, sizeof g);
        db->saveDebugData();
    }
}

// The last generation the child reported before it died (`fallback` when none).
int lastReported(int fd, int fallback) {
    int g = fallback, got = 0;
    while (::read(fd, &got, sizeof got) == ssize_t(sizeof got)) g = got;
    return g;
}

// A kill loses nothing that reached the page cache, so memory-backed storage shows the same
// atomicity as a disk and keeps the test quick.
std::filesystem::path quickFolder() {
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

}  // namespace

// Kills at random moments, every third one followed by damage to the file: an acknowledged
// save always survives a kill, and damage never costs more than the last save.
TEST(SaveCrash, AnAcknowledgedSaveSurvivesKillsAndDamageCostsAtMostTheLastSave) {
    TempFolder dir(quickFolder());
    engine::DataFolder::set(dir.path());
    auto scratch = engine::GameObject::create("SCRATCH")->addComponent<DatabaseManager>();

    // Generation 0 on disk, and the time one save cycle takes here, to spread the kills over it.
    auto started = std::chrono::steady_clock::now();
    {
        auto db = DatabaseManager::i();
        fillGeneration(*db, 0);
        ASSERT_TRUE(db->saveAll());
        ASSERT_TRUE(db->saveDebugData());
        db->loadAll();
    }
    auto cycle = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
    auto window = std::max<int64_t>(300, 3 * cycle.count());

    std::mt19937 rng(20240501);
    std::uniform_int_distribution<int64_t> delay(0, window);
    int acknowledged = 0, seenDebug = 0, advanced = 0, inFlight = 0, damaged = 0, fellBack = 0;
    // A few hundred keep the suite quick; QUILLORY_KILLS asks for a longer run by hand.
    const char* asked = std::getenv("QUILLORY_KILLS");
    const int kills = asked ? std::max(1, std::atoi(asked)) : 200;
    for (int k = 0; k < kills; ++k) {
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipe[0]);
            saveForever(acknowledged, pipe[1]);
        }
        ::close(pipe[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        int reported = lastReported(pipe[0], acknowledged);
        ::close(pipe[0]);

        bool damage = k % 3 == 2;
        if (damage) {
            // A flipped byte in the middle of the file, as a bad sector or a stray write would.
            std::fstream f(dir / "SaveFile.kvs", std::ios::in | std::ios::out | std::ios::binary);
            f.seekg(0, std::ios::end);
            auto size = f.tellg();
            f.seekg(size / 2);
            char c = 0;
            f.get(c);
            f.seekp(size / 2);
            f.put(char(c ^ 0x5A));
            ++damaged;
        }
        // Read as a restarted game would, with a store that knows nothing of the file yet: file
        // times are too coarse to tell the child's last writes apart.
        engine::DataFolder::set(dir / "elsewhere");
        KvsSaveWrapper::hasKey("none");
        engine::DataFolder::set(dir.path());
        engine::World::get().unloadScene();
        scratch = engine::GameObject::create("SCRATCH")->addComponent<DatabaseManager>();
        auto loaded = DatabaseManager::i();
        loaded->loadAll();
        int g = completeGeneration(*loaded, scratch);
        if (damage) {
            // The kept generation: the save before the last one at worst.
            ASSERT_GE(g, reported - 1) << "kill " << k << ": damage cost more than the last save";
            ASSERT_LE(g, reported + 1) << "kill " << k;
            fellBack += g < reported;
            // What loaded is saved whole again, so the next round starts from a sound file.
            ASSERT_TRUE(loaded->saveAll());
            ASSERT_TRUE(loaded->saveDebugData());
            g = std::max(g, acknowledged);
            fillGeneration(*loaded, g);
            ASSERT_TRUE(loaded->saveAll());
            ASSERT_TRUE(loaded->saveDebugData());
            seenDebug = g;
        } else {
            ASSERT_TRUE(g == reported || g == reported + 1)
                << "kill " << k << ": the file holds generation " << g << ", the child had acknowledged " << reported;
            inFlight += g == reported + 1;
            int d = debugGeneration(*loaded, scratch);
            ASSERT_GE(d, seenDebug) << "kill " << k << ": the diagnostic list is not complete";
            seenDebug = d;
        }
        advanced += g > acknowledged;
        acknowledged = g;
    }
    EXPECT_GT(advanced, 0) << "no child ever finished a save";
    std::printf("%d kills over a %lld us window (%d followed by damage, %d of them fell back a save): "
                "%d saw a newer state, %d held the save in flight; last generation %d\n",
                kills, (long long)window, damaged, fellBack, advanced, inFlight, acknowledged);
}
