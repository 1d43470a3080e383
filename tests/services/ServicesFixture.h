#pragma once
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "data/DatabaseManager.h"
#include "engine/ads/AdNetwork.h"
#include "engine/core/Time.h"
#include "engine/platform/Settings.h"
#include "engine/resources/LayoutBuilder.h"
#include "engine/testing/Harness.h"

// A headless scene as the lobby and game scenes start: 30 frames a second, a main camera and
// an event system, the player's records loaded. Settings and the ad network start clean.
class ServicesFixture : public ::testing::Test {
public:
    engine::Harness h;

    void SetUp() override {
        engine::Time::setTargetFrameRate(30);
        engine::Settings::reset();
        engine::AdNetwork::reset();
        buildCamera();
        auto db = Quillory::DatabaseManager::i();
        db->loadAll();
        db->initializeDataList();
    }
    void TearDown() override {
        engine::AdNetwork::reset();
        engine::Settings::reset();
    }

    static void buildCamera() {
        using nlohmann::json;
        json camera = {{"name", "Main Camera"},
                       {"tag", "MainCamera"},
                       {"transform", {{"position", {0, 0, -10}}}},
                       {"components", json::array({{{"type", "Camera"}, {"orthographicSize", 5.68}, {"backgroundColor", "#F4EFE6"}}})}};
        json events = {{"name", "EventSystem"}, {"components", json::array({{{"type", "EventSystem"}}})}};
        engine::LayoutBuilder::buildAll(json::array({camera, events}), {});
    }
};
