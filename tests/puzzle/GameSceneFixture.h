/*
 * Drives the puzzle scene through engine::Harness for tests that derive from the fixture. start()
 * has to run first, because the other board helpers read the managers of the loaded scene through
 * board(), game() and data(). Moves go in as simulated drags, taps and keys, while
 * arrangeSolvedBut() sets tiles directly to skip the long way to a nearly finished board. Boxes
 * and tiles are both numbered, and a tile is home when its box_id equals its tile_id.
 */
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "audio/AudioService.h"
#include "data/BGMLogic.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"
#include "puzzle/GameBoardCursor.h"
#include "puzzle/GameBoardLogic.h"
#include "puzzle/GameBoardManager.h"
#include "puzzle/GameData.h"
#include "puzzle/GameManager.h"
#include "puzzle/GameSceneManager.h"
#include "puzzle/GameTile.h"
#include "tests/StopOnHelperFailure.h"

// The puzzle scene over the shipped content, headless, with helpers that play it as a
// player would: drags between cells, keys, and the effects heard.
class GameSceneFixture : public ::testing::Test {
protected:
    engine::Harness h;

    // Art 110 is a landscape picture; 0 opens the scene as a direct start does.
    void start(int32_t art_id, Quillory::Difficulty difficulty) {
        // A failed ASSERT only returns from the function it stands in, here the lambda, so the
        // call after it is reached either way.
        [&] {
            Quillory::GameSceneManager::setArtId(art_id, difficulty);
            // A static outlives the scene, so a value left by an earlier test in the same process
            // would carry over into this one.
            Quillory::BGMLogic::_last_sound_id_ = 0;
            ASSERT_TRUE(h.loadScene("Game"));
            h.step(2);
            ASSERT_TRUE(game()->gameData);
            ASSERT_EQ(board()->tileDataList.size(), 24u);
        }();
        stopTestOnHelperFailure("starting the puzzle scene");
    }

    static engine::Ref<Quillory::GameBoardManager> board() { return Quillory::GameBoardManager::getInstance(); }
    static engine::Ref<Quillory::GameManager> game() { return Quillory::GameManager::getInstance(); }
    // Dereferences without a check; start() has asserted that gameData is set.
    static Quillory::GameData& data() { return *game()->gameData; }

    static engine::Vec3 cell(int box_id) {
        engine::Vec2 p = board()->cellPosition(box_id);
        return {p.x, p.y, 0};
    }
    static int boxOf(int tile_id) { return board()->tileById(tile_id)->tileData->box_id; }
    static bool fixedAt(int box_id) { return board()->tileAt(box_id)->tileData->is_fixed; }
    static int firstFree() {
        for (const auto& t : board()->tileDataList)
            if (!t->is_fixed) return t->tile_id;
        // 0 stands for "all tiles are fixed"; ids start at 1.
        return 0;
    }
    static int misplaced() {
        return int(std::count_if(board()->tileDataList.begin(), board()->tileDataList.end(),
                                 [](const auto& t) { return t->box_id != t->tile_id; }));
    }
    // Every tile home except the two given, which trade places.
    static void arrangeSolvedBut(int tile_a, int tile_b) {
        // With every tile home, a number names a tile and its box alike when exchange() runs.
        // After (9, 10), tile 9 lies in box 10, tile 10 in box 9, and misplaced() gives 2.
        for (const auto& t : board()->tileDataList) board()->putTile(t->tile_id, t->tile_id);
        board()->exchange(tile_a, tile_b);
    }

    void dragCells(int from_box, int to_box) { h.dragWorld(cell(from_box), cell(to_box)); }

    void setLineMode(bool on) {
        [&] {
            // The button toggles, so it is tapped only when the mode differs from the one wanted.
            if (board()->is_line_mode() != on) {
                ASSERT_TRUE(h.tapUI("GameControllerCanvas/Canvas/GameButtons/LineButton"));
            }
            ASSERT_EQ(board()->is_line_mode(), on);
        }();
        stopTestOnHelperFailure("switching line mode");
    }

    // Effects started since the last call.
    std::vector<std::string> heard() {
        const auto& all = AudioService::Instance()->SeAudioSource->recentOneShots();
        // The min keeps the start inside the list if it is now shorter than seen_: with 5 seen and
        // 3 present, nothing is returned and counting goes on from 3.
        std::vector<std::string> fresh(all.begin() + std::min(seen_, all.size()), all.end());
        seen_ = all.size();
        return fresh;
    }

    // Cursor keys: the arrows that take the cursor to a cell, then an optional action key.
    void cursorTo(int box_id) {
        auto cursor = board()->cursor();
        int w = board()->width();
        // Boxes count from 1, row by row, hence the - 1 before dividing. On a board 6 wide, box 9
        // is column 2, row 1, so from box 1 the way is two presses right and one down.
        int dx = (box_id - 1) % w - (cursor->box_id - 1) % w;
        int dy = (box_id - 1) / w - (cursor->box_id - 1) / w;
        for (; dx > 0; --dx) h.pressKey(engine::KeyCode::RightArrow);
        for (; dx < 0; ++dx) h.pressKey(engine::KeyCode::LeftArrow);
        for (; dy > 0; --dy) h.pressKey(engine::KeyCode::DownArrow);
        for (; dy < 0; ++dy) h.pressKey(engine::KeyCode::UpArrow);
        [&] { ASSERT_EQ(cursor->box_id, box_id); }();
        stopTestOnHelperFailure("moving the cursor");
    }
    void shifted(engine::KeyCode key) {
        h.keyDown(engine::KeyCode::LeftShift);
        h.pressKey(key);
        // The key is pressed while Shift is still down; the step after the release runs one more
        // frame before the test looks.
        h.keyUp(engine::KeyCode::LeftShift);
        h.step();
    }

private:
    size_t seen_ = 0;
};
