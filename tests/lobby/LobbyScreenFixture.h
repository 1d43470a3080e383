#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "data/DatabaseManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DateTime.h"
#include "engine/resources/LayoutBuilder.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Text.h"
#include "tests/StopOnHelperFailure.h"

// A headless lobby-like scene for the shared screens: a main camera over the paper
// background, an event system, the player's records loaded as a scene start-up leaves them,
// and the clock frozen at 2024-05-01 12:00:00.
class LobbyScreenFixture : public ::testing::Test {
public:
    engine::Harness h;

    void SetUp() override {
        // The lobby and game scenes run at 30 frames a second.
        engine::Time::setTargetFrameRate(30);
        engine::Clock::set(at(12, 0, 0));
        using nlohmann::json;
        json camera = {{"name", "Main Camera"},
                       {"tag", "MainCamera"},
                       {"transform", {{"position", {0, 0, -10}}}},
                       {"components", json::array({{{"type", "Camera"}, {"orthographicSize", 5.68}, {"backgroundColor", "#F4EFE6"}}})}};
        json events = {{"name", "EventSystem"}, {"components", json::array({{{"type", "EventSystem"}}})}};
        engine::LayoutBuilder::buildAll(json::array({camera, events}), {});
        auto db = Quillory::DatabaseManager::i();
        db->loadAll();
        db->initializeDataList();
    }
    void TearDown() override { engine::Clock::useSystemTime(); }

    static engine::DateTime at(int hour, int minute, int second) {
        return engine::DateTime::fromCivil(2024, 5, 1, hour, minute, second);
    }

    // Taps the centre of a scene object's rectangle through the main camera.
    void tapObject(const engine::Ref<engine::GameObject>& o) {
        [&] { ASSERT_TRUE(o); }();
        stopTestOnHelperFailure("tapping an object");
        h.tapWorld(o->transform().position());
    }

    // Where an object's pivot shows on screen, through the main camera.
    engine::Vec2 screenOf(const engine::Ref<engine::GameObject>& o) const { return h.worldToScreen(o->transform().position()); }

    static std::string textOf(const engine::Ref<engine::GameObject>& root, const std::string& path) {
        auto o = root ? root->find(path) : engine::Ref<engine::GameObject>();
        auto t = o ? o->getComponent<engine::Text>() : engine::Ref<engine::Text>();
        return t ? t->text() : std::string("<missing " + path + ">");
    }

    // The shown children of `parent` named `name`, in order.
    static std::vector<engine::Ref<engine::GameObject>> shownChildren(const engine::Ref<engine::GameObject>& parent,
                                                                       const std::string& name) {
        std::vector<engine::Ref<engine::GameObject>> out;
        if (!parent) return out;
        for (auto& c : parent->children())
            if (c->name() == name && c->activeSelf()) out.push_back(c);
        return out;
    }
};
