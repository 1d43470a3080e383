/*
 * Checks the game's real data against what the code expects of it: string table, art table, world
 * list, track list and the files they name. Each test builds its own Harness first, then reads a
 * table through CSVParser or MasterLogic, and the picture and track tests follow the names in its
 * rows to files through ArtLogic or Resources. Nothing is written and no state passes between
 * tests, so a failure points at the data or at the constants at the top. Loops use EXPECT with the
 * row's key, id or file name in the message, so one run can list several bad rows, while ASSERT
 * guards values that later lines dereference or rely on.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/testing/Harness.h"
#include "master/CSVParser.h"
#include "master/MasterLogic.h"
#include "puzzle/ArtLogic.h"

// The shipped tables and the generated pictures and music in the build's resources folder.
using namespace Quillory;

namespace {

// Every key the game's code asks the string table for.
const char* const CODE_KEYS[] = {
    "OK", "CANCEL", "NO_THANKS", "BUTTON_REWARD", "TICKET_HEAL_NOTICE", "PUZZLE_PLAY_NOTICKET", "PUZZLE_PLAY",
    "USE_PUZZLE_TICKET", "PUZZLE_EXIT_NOTICE_BODY", "WORLD_CLEAR_TICKER", "REVIEW_DIALOG_TITLE", "REVIEW_DIALOG_MESSAGE",
    "REVIEW_DIALOG_STORE", "REVIEW_DIALOG_NG", "TUTORIAL_TITLE", "TUTORIAL_BODY", "BUY_WORLD_DIALOG", "BUY_WORLD_NOCOIN",
    "GDPR_TITLE", "GDPR_BODY", "GDPR_BUTTON_PR", "GDPR_BUTTON_ACCEPT", "DIALOG_RESET_MESSAGE", "EXEC_RESET", "MUSIC_LOCK",
    "REWARD_NOT_LOADED", "SHARE_MESSAGE", "BONUS_GAME", "BONUS_FAILED", "BONUS_CLEAR", "BONUS_REWARD_COIN",
    "BONUS_REWARD_MUSIC", "BONUS_PRIZE_MUSIC", "BONUS_PRIZE_FEW_COIN", "BONUS_PRIZE_LOT_COIN", "BONUS_PRIZE_LARGE_COIN",
    "TUTORIAL_MESSAGE_01", "TUTORIAL_MESSAGE_02", "TUTORIAL_MESSAGE_03", "TUTORIAL_MESSAGE_04", "TUTORIAL_MESSAGE_05",
    "TUTORIAL_TAP_TO_NEXT", "TUTORIAL_FIX_TO_NEXT",
};

// Keys whose texts carry placeholders, and the placeholders both languages must keep.
const std::map<std::string, std::vector<std::string>> PLACEHOLDERS = {
    {"WORLD_CLEAR_TICKER", {"[p1]", "[p2]"}}, {"BUY_WORLD_DIALOG", {"[p1]"}}, {"BONUS_CLEAR", {"[p1]"}},
    {"BONUS_REWARD_COIN", {"[p1]"}},         {"BONUS_REWARD_MUSIC", {"[p1]"}},
};

// The path comes without an extension and the caller lists the acceptable ones, because tables
// store bare file names and the format may differ from file to file.
bool exists(const std::string& path, std::initializer_list<const char*> extensions) {
    return engine::Resources::resolve(path, extensions).has_value();
}

}  // namespace

// Indexes the table by key, then walks CODE_KEYS. A key that the code starts to use has to be
// added to that list by hand, or its absence from the table goes unnoticed here.
TEST(ShippedContent, EveryKeyTheCodeAsksForHasEnglishAndJapanese) {
    engine::Harness h;
    auto text = CSVParser::loadCSV("Masters/StringMaster");
    ASSERT_TRUE(text);
    std::map<std::string, CSVRow> rows;
    for (const auto& row : CSVParser::parse(*text)) {
        // The count is taken before the insert because emplace leaves an existing entry alone and
        // would drop the second row without a sign.
        EXPECT_FALSE(rows.count(row.value("key"))) << "key repeated: " << row.value("key");
        rows.emplace(row.value("key"), row);
    }
    for (const char* key : CODE_KEYS) {
        // Must be an ASSERT: rows.at below would throw on a missing key.
        ASSERT_TRUE(rows.count(key)) << key;
        const auto& row = rows.at(key);
        EXPECT_FALSE(row.value("en").empty()) << key;
        EXPECT_FALSE(row.value("ja").empty()) << key;
        // The reader would turn an ideographic comma into an ASCII one.
        EXPECT_EQ(row.value("ja").find("\u3001"), std::string::npos) << key;
        auto wanted = PLACEHOLDERS.find(key);
        for (const auto& column : {"en", "ja"}) {
            const std::string cell = row.value(column);
            // Probes [p1] to [p3] whether wanted or not, so a stray placeholder fails as well as a
            // lost one. BUY_WORLD_DIALOG, for example, must contain [p1] and must lack [p2] and
            // [p3], and a key without an entry in PLACEHOLDERS must contain none of the three.
            for (int i = 1; i <= 3; ++i) {
                const std::string p = "[p" + std::to_string(i) + "]";
                // The end() test comes first because the iterator may not be dereferenced for a
                // key that has no entry.
                bool expected = wanted != PLACEHOLDERS.end() &&
                                std::find(wanted->second.begin(), wanted->second.end(), p) != wanted->second.end();
                EXPECT_EQ(cell.find(p) != std::string::npos, expected) << key << " " << column << " " << p;
            }
        }
    }
}

// Gathers ids, file names and a count of arts per world in one pass, then checks the counts
// against the world list.
TEST(ShippedContent, ArtTableIsLaidOutInWorlds) {
    engine::Harness h;
    auto arts = MasterLogic::getArtMasterList();
    ASSERT_GE(arts.size(), 100u);
    ASSERT_TRUE(MasterLogic::getArtMaster(110)) << "the puzzle's fallback art";
    std::set<int32_t> ids;
    std::set<std::string> files;
    std::map<int32_t, int> perWorld;
    for (const auto& art : arts) {
        // insert() reports false in .second when the value is already in the set, which is how a
        // repeat is caught.
        EXPECT_TRUE(ids.insert(art->art_id).second) << "art_id repeated: " << art->art_id;
        EXPECT_TRUE(files.insert(art->file_name).second) << "file_name repeated: " << art->file_name;
        EXPECT_FALSE(art->art_name.empty()) << art->art_id;
        EXPECT_FALSE(art->art_name_en.empty()) << art->art_id;
        EXPECT_FALSE(art->description.empty()) << art->art_id;
        EXPECT_FALSE(art->description_en.empty()) << art->art_id;
        ++perWorld[art->world_id];
    }
    auto worlds = MasterLogic::getWorldMasterList();
    ASSERT_GE(worlds.size(), 12u);
    EXPECT_LE(worlds.size(), 24u);
    // The first three worlds have exact sizes, 3, 5 and 7 arts; the loop below holds later worlds
    // to a range of 5 to 13 instead.
    EXPECT_EQ(perWorld[1], 3);
    EXPECT_EQ(perWorld[2], 5);
    EXPECT_EQ(perWorld[3], 7);
    for (const auto& [world, count] : perWorld) {
        EXPECT_GE(world, 1);
        // World ids are expected to run from 1 up to the number of worlds, so with 12 worlds an
        // art in world 13 fails.
        EXPECT_LE(world, int32_t(worlds.size()));
        if (world > 3) {
            EXPECT_GE(count, 5) << "world " << world;
            EXPECT_LE(count, 13) << "world " << world;
        }
    }
}

TEST(ShippedContent, EveryArtHasAPictureOfThePuzzleSizes) {
    engine::Harness h;
    int portraits = 0;
    const auto arts = MasterLogic::getArtMasterList();
    // An empty list would skip the loop and still pass both share checks at the end, since 0 >= 0
    // and 0 <= 0.
    ASSERT_FALSE(arts.empty());
    for (const auto& art : arts) {
        auto sprite = ArtLogic::getArtSprite(art->art_id);
        ASSERT_TRUE(sprite) << art->art_id << " " << art->file_name;
        const int w = sprite->texture()->width(), hgt = sprite->texture()->height();
        EXPECT_TRUE((w == 600 && hgt == 400) || (w == 400 && hgt == 600)) << art->file_name << " " << w << "x" << hgt;
        // With only 600 x 400 and 400 x 600 accepted above, the width alone tells a portrait from
        // a landscape.
        if (w == 400) ++portraits;
    }
    // Multiplying instead of dividing keeps the bounds exact in integers: at least a fifth and at
    // most half. For 100 arts that means 20 to 50 portraits.
    EXPECT_GE(portraits * 5, int(arts.size()));  // about a third are portraits
    EXPECT_LE(portraits * 2, int(arts.size()));
}

// Follows both file names of a track to disk, music and jacket, each with its own set of accepted
// extensions.
TEST(ShippedContent, EveryTrackHasItsMusicAndJacket) {
    engine::Harness h;
    const auto tracks = MasterLogic::getSoundMasterList();
    ASSERT_GE(tracks.size(), 16u);
    int free = 0;
    std::set<int32_t> ids;
    for (const auto& track : tracks) {
        EXPECT_TRUE(ids.insert(track->sound_id).second) << track->sound_id;
        EXPECT_FALSE(track->sound_name.empty()) << track->sound_id;
        EXPECT_TRUE(exists("Audio/BGM/" + track->file_name, {".ogg", ".wav"})) << track->file_name;
        EXPECT_TRUE(exists("Sprites/CDs/" + track->jacket_file_name, {".png", ".svg", ".jpg"})) << track->jacket_file_name;
        // A track that needs no cleared world counts as free; zero and negative values are treated
        // alike.
        if (track->world_clear_count <= 0) ++free;
    }
    EXPECT_GE(free, 3);
    EXPECT_LE(free, 5);
}

// These paths are literals here, not table entries, so the table-driven tests above do not cover
// them.
TEST(ShippedContent, PicturesTheCodeNamesArePresent) {
    engine::Harness h;
    auto overlay = engine::Resources::loadTexture("Sprites/Parts/puzzle_selTex_x1");
    ASSERT_TRUE(overlay);
    EXPECT_GE(overlay->width(), 100);  // one mosaic block of a 600 x 400 picture
    EXPECT_GE(overlay->height(), 100);
    auto tutorial = engine::Resources::loadTexture("Sprites/Tutorial/tutorial_v2");
    ASSERT_TRUE(tutorial);
    // The tutorial picture must match exactly, whereas the overlay above only has a minimum size.
    EXPECT_EQ(tutorial->width(), 400);
    EXPECT_EQ(tutorial->height(), 600);
}
