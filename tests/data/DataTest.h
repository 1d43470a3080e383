#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "data/BGMLogic.h"
#include "data/DatabaseManager.h"
#include "engine/core/World.h"
#include "engine/platform/Clock.h"
#include "engine/testing/Harness.h"
#include "master/MasterManager.h"

// A headless game with a temporary data folder and the clock frozen at 2024-05-01 12:00:00.
class DataTest : public ::testing::Test {
public:
    engine::Harness h;

    void SetUp() override {
        engine::Clock::set(at(12, 0, 0));
        Quillory::BGMLogic::_last_sound_id_ = 0;
    }
    void TearDown() override { engine::Clock::useSystemTime(); }

    // A moment on 2024-05-01.
    static engine::DateTime at(int hour, int minute, int second) {
        return engine::DateTime::fromCivil(2024, 5, 1, hour, minute, second);
    }
    static void setNow(engine::DateTime t) { engine::Clock::set(t); }

    // The manager as a scene's start-up leaves it: loaded, then given new-player defaults.
    static Quillory::DatabaseManager& startScene() {
        auto db = Quillory::DatabaseManager::i();
        db->loadAll();
        db->initializeDataList();
        return *db;
    }
    // Unloads the scene, so that the next use makes a new DatabaseManager and MasterManager.
    static void newScene() { engine::World::get().unloadScene(); }

    // Replaces the master tables of this scene with the given arts (art_id, world_id) and
    // tracks (sound_id, world_clear_count, sort).
    static void useMasters(const std::vector<std::pair<int, int>>& arts,
                           const std::vector<std::tuple<int, int, int>>& sounds = {}) {
        auto mm = Quillory::MasterManager::getInstance();
        mm->artMasterList.clear();
        for (auto [art_id, world_id] : arts) {
            auto a = std::make_shared<Quillory::ArtMaster>();
            a->art_id = art_id;
            a->world_id = world_id;
            a->art_name_en = "Art " + std::to_string(art_id);
            mm->artMasterList.push_back(a);
        }
        mm->worldMasterList = Quillory::MasterManager::makeWorldMasterList(mm->artMasterList);
        mm->soundMasterList.clear();
        for (auto [sound_id, clears, sort] : sounds) {
            auto s = std::make_shared<Quillory::SoundMaster>();
            s->sound_id = sound_id;
            s->world_clear_count = clears;
            s->sort = sort;
            mm->soundMasterList.push_back(s);
        }
    }
};
