#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <malloc.h>
#include <unistd.h>
#include <vector>

#include "data/DatabaseManager.h"
#include "data/PlayerBonusTicketDataLogic.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/Settings.h"
#include "engine/resources/Resources.h"
#include "engine/testing/Harness.h"
#include "master/MasterLogic.h"
#include "puzzle/ArtLogic.h"
#include "puzzle/SpriteLogic.h"
#include "foundation/SpriteFinder.h"
#include "audio/AudioService.h"
#include "engine/render/Sprite.h"

using namespace engine;
using namespace Quillory;

namespace {

// Every scene a player can reach, the mini-games included.
const std::vector<std::string> kScenes = {"Boot", "Tutorial", "Lobby", "Game", "Bonus", "LobbyScene",
                                          "ArtsScene", "ColorsScene", "FillsScene", "MaketenScene",
                                          "SamesScene", "SumsScene", "Gallery"};

const std::vector<KeyCode> kKeys = {KeyCode::UpArrow,   KeyCode::DownArrow, KeyCode::LeftArrow, KeyCode::RightArrow,
                                    KeyCode::Space,     KeyCode::Return,    KeyCode::Escape,    KeyCode::Tab,
                                    KeyCode::Backspace, KeyCode::A,         KeyCode::L,         KeyCode::Alpha1,
                                    KeyCode::F1};

long envLong(const char* name, long fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

double residentMiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// What the allocator hands out, beside what the process holds: growth in one and not the other
// is the allocator's own keeping, not the game's. Under the address sanitizer resident memory
// also holds its quarantine and shadow, so there the live heap is what is held to the bound.
#if defined(__SANITIZE_ADDRESS__)
extern "C" size_t __sanitizer_get_current_allocated_bytes();
constexpr bool kSanitized = true;
double heapInUseMiB() { return double(__sanitizer_get_current_allocated_bytes()) / (1024.0 * 1024.0); }
#else
constexpr bool kSanitized = false;
double heapInUseMiB() { return double(mallinfo2().uordblks) / (1024.0 * 1024.0); }
#endif

// Random taps, drags and keys, the same for the same seed. A scene is left for another one
// every few hundred frames, so that every scene is played whatever the taps lead to.
class Soak {
public:
    Soak(Harness& h, unsigned seed) : h_(h), rng_(seed) {}

    // Only `scenes` when given (to look for what one scene does over a long run).
    void run(long frames, const std::vector<std::string>& scenes = kScenes) {
        std::vector<std::string> order;
        while (frame_ < frames) {
            // Each round visits every scene once, in an order of its own.
            if (order.empty()) {
                order = scenes;
                std::shuffle(order.begin(), order.end(), rng_);
            }
            enter(order.back());
            order.pop_back();
            if (::testing::Test::HasFatalFailure()) return;
            const long episode = 150 + long(pick(350));
            for (long end = std::min(frames, frame_ + episode); frame_ < end;) act(end);
        }
    }

    const std::map<std::string, long>& framesIn() const { return framesIn_; }
    double residentAt10k() const { return rss10k_; }
    double heapAt10k() const { return heap10k_; }
    const std::string& trail() const { return trail_; }
    const std::string& curve() const { return curve_; }

private:
    size_t pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng_); }
    Vec2 point() {
        // Half the points land in the middle of the screen, where boards and cards are.
        if (pick(2)) return {float(80 + pick(480)), float(250 + pick(640))};
        return {float(pick(640)), float(pick(1136))};
    }

    void enter(const std::string& scene) {
        // The bonus board opens only on three stamps.
        if (scene == "Bonus") {
            auto db = DatabaseManager::i();
            db->loadAll();
            db->initializeDataList();
            if (PlayerBonusTicketDataLogic::getAmount() < 3) PlayerBonusTicketDataLogic::attach(3);
            db->saveAll();
        }
        ASSERT_TRUE(h_.loadScene(scene)) << scene;
        trail_ += scene + ">";
    }

    void step() {
        h_.step();
        ++frame_;
        ++framesIn_[SceneManager::activeSceneName()];
        if (frame_ == 10000) {
            rss10k_ = residentMiB();
            heap10k_ = heapInUseMiB();
        }
        if (frame_ % 10000 == 0)
            curve_ += " " + std::to_string(int(residentMiB())) + "/" + std::to_string(int(heapInUseMiB()));
    }

    void act(long end) {
        switch (pick(10)) {
            case 0:
            case 1: {
                Vec2 p = point();
                h_.pointerDown(p);
                step();
                h_.pointerUp(p);
                step();
                break;
            }
            case 2:
            case 3: {
                Vec2 from = point(), to = point();
                int moves = 2 + int(pick(14));
                h_.pointerDown(from);
                step();
                for (int i = 1; i <= moves && frame_ < end; ++i) {
                    h_.pointerMove(from + (to - from) * (float(i) / float(moves)));
                    step();
                }
                h_.pointerUp(to);
                step();
                break;
            }
            case 4: {
                KeyCode key = kKeys[pick(kKeys.size())];
                bool shift = pick(4) == 0;
                if (shift) h_.keyDown(KeyCode::LeftShift);
                h_.keyDown(key);
                step();
                h_.keyUp(key);
                if (shift) h_.keyUp(KeyCode::LeftShift);
                step();
                break;
            }
            default:
                for (int i = 0, n = 1 + int(pick(20)); i < n && frame_ < end; ++i) step();
        }
    }

    Harness& h_;
    std::mt19937 rng_;
    long frame_ = 0;
    double rss10k_ = 0, heap10k_ = 0;
    std::map<std::string, long> framesIn_;
    std::string trail_;
    std::string curve_;
};

void keepTheDesktopOut() {
    // Taps reach the store, privacy and mail buttons: nothing may open on the desktop.
    Settings::set("desktop.open_tool", "true");
    Settings::set("desktop.mail_tool", "true");
}

}  // namespace

// QUILLORY_SOAK_FRAMES sets the length (`make soak` runs 100,000 frames under the sanitizers),
// QUILLORY_SOAK_SEED the seed, QUILLORY_SOAK_SCENES (comma-separated) the scenes.
TEST(Soak, RandomTapsDragsAndKeysOverEveryScene) {
    const long frames = envLong("QUILLORY_SOAK_FRAMES", 6000);
    const unsigned seed = unsigned(envLong("QUILLORY_SOAK_SEED", 1));
    keepTheDesktopOut();
    std::vector<std::string> scenes;
    if (const char* only = std::getenv("QUILLORY_SOAK_SCENES"); only && *only) {
        std::stringstream list(only);
        for (std::string name; std::getline(list, name, ',');) scenes.push_back(name);
    } else {
        scenes = kScenes;
    }
    Harness h;
    // What the game keeps for the process's life by rule fills as new content is seen: every
    // picture (about 1 MB an art), 20 mosaics, every music clip and jacket, the mini-games'
    // pictures. All of it is seen before the count starts, so that what the count finds is
    // growth a long session adds, not content met for the first time.
    int mosaics = 0;
    for (const auto& art : MasterLogic::getArtMasterList())
        if (auto sprite = ArtLogic::getArtSprite(art->art_id); sprite && mosaics++ < 20)
            SpriteLogic::findCacheOrCreateMosaicTexture("soak_" + std::to_string(art->art_id), sprite->texture());
    for (const auto& track : MasterLogic::getSoundMasterList()) {
        AudioService::Instance()->LoadBgm(track->file_name);
        SpriteFinder::getSprite("Sprites/CDs/" + track->jacket_file_name);
    }
    // The mini-games' pictures go through the same cache.
    for (const char* folder : {"Brakken/data/Sprites/Arts", "Brakken/data/Sprites/Sames"}) {
        std::error_code ec;
        for (const auto& file : std::filesystem::directory_iterator(Resources::root() / folder, ec))
            SpriteFinder::getSprite(std::string(folder) + "/" + file.path().stem().string());
    }
    Soak soak(h, seed);
    soak.run(frames, scenes);
    if (HasFatalFailure()) return;
    h.step(3);

    for (const auto& scene : scenes) EXPECT_GT(soak.framesIn().count(scene), 0u) << scene << " was never played";
    const double rssEnd = residentMiB();
    std::printf("soak: seed %u, %ld frames, resident %.1f MiB at frame 10000, %.1f MiB at the end\n", seed,
                frames, soak.residentAt10k(), rssEnd);
    std::printf("  resident/heap in use MiB every 10000 frames:%s\n", soak.curve().c_str());
    for (const auto& [scene, n] : soak.framesIn()) std::printf("  %-14s %ld frames\n", scene.c_str(), n);
    if (frames >= 20000) {
        if (kSanitized) {
            EXPECT_LE(heapInUseMiB() - soak.heapAt10k(), 5.0) << "the live heap grew";
        } else {
            EXPECT_LE(rssEnd - soak.residentAt10k(), 5.0) << "resident memory grew";
        }
    }
    Settings::reset();
}

// The same seed plays the same game: a soak's failure can be replayed.
TEST(Soak, TheSameSeedPlaysTheSameScenes) {
    keepTheDesktopOut();
    std::string trails[2];
    std::map<std::string, long> counts[2];
    for (int run = 0; run < 2; ++run) {
        Harness h;
        Soak soak(h, 7);
        soak.run(1500);
        trails[run] = soak.trail();
        counts[run] = soak.framesIn();
        World::get().unloadScene();
    }
    EXPECT_EQ(trails[0], trails[1]);
    EXPECT_EQ(counts[0], counts[1]);
    Settings::reset();
}
