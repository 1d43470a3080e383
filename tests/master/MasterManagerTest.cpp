/*
 * Writes small CSV tables into temporary resources and checks what MasterManager makes of them,
 * mostly through the lookups of MasterLogic. The first lookup creates the manager, which reads the
 * tables and keeps its records until the next scene load, so each test must write its tables
 * before it asks for anything. The tests cover filtering, the worlds derived from the arts, text
 * tags, language, and how bad rows, names and tables are contained.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/testing/Harness.h"
#include "master/LanguageLogic.h"
#include "master/MasterLogic.h"
#include "master/MasterManager.h"
#include "master/StringManager.h"
#include "TempResources.h"

using namespace Quillory;

namespace {

// The columns must stay in the order in which artRow writes its cells; a row with a different
// number of cells is dropped on loading.
const char* ART_HEADER = "is_active,art_id,world_id,art_title,art_title_en,file_name,description,description_en,note\n";

// Puts the id into both titles, so a test can tell which record and which language a name came
// from.
std::string artRow(int active, int art_id, int world_id, const std::string& file = "pic") {
    return std::to_string(active) + "," + std::to_string(art_id) + "," + std::to_string(world_id) + ",題" +
           std::to_string(art_id) + ",Title " + std::to_string(art_id) + "," + file + ",説明,Text,x\n";
}

class MasterManagerTest : public ::testing::Test {
protected:
    // Tables that are not given still get their header, so they load as empty instead of being
    // reported as missing.
    void writeTables(const std::string& arts, const std::string& sounds = "", const std::string& frames = "") {
        res.write("Masters/ArtMaster.csv", ART_HEADER + arts);
        res.write("Masters/SoundMaster.csv",
                  "sound_id,sound_name,file_name,jacket_file_name,world_clear_count,sort,is_active\n" + sounds);
        res.write("Masters/FrameMaster.csv", "frame_id,file_name\n" + frames);
        res.write("Masters/StringMaster.csv", "key,ja,en\nOK,はい,OK\n");
    }
    engine::Harness h;
    TempResources res;
};

std::vector<int32_t> worldIds(const std::vector<std::shared_ptr<WorldMaster>>& worlds) {
    std::vector<int32_t> ids;
    for (const auto& w : worlds) ids.push_back(w->world_id);
    return ids;
}

}  // namespace

TEST_F(MasterManagerTest, GetInstanceCreatesTheManagerObjectAndLoadsOnce) {
    writeTables(artRow(1, 110, 1));
    auto manager = MasterManager::getInstance();
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->gameObject().name(), "MASTER_MANAGER");
    // The manager ends with its scene, which is what makes the next scene read the tables again.
    EXPECT_FALSE(manager->gameObject().survivesSceneLoad());
    EXPECT_EQ(manager->artMasterList.size(), 1u);
    EXPECT_EQ(MasterManager::getInstance(), manager);
}

TEST_F(MasterManagerTest, InactiveRowsAreAbsentFromEveryLookup) {
    // The flag is the first column in the art table but the last in the sound table.
    writeTables(artRow(1, 1, 1) + artRow(0, 2, 1) + artRow(1, 3, 2),
                "1,Song,song_a,cd_a,0,1,1\n2,Hidden,song_b,cd_b,0,2,0\n");
    EXPECT_TRUE(MasterLogic::getArtMaster(1));
    EXPECT_FALSE(MasterLogic::getArtMaster(2));
    EXPECT_EQ(MasterLogic::getArtMasterList().size(), 2u);
    EXPECT_EQ(MasterLogic::getArtMasterList(1).size(), 1u);
    EXPECT_TRUE(MasterLogic::getSoundMaster(1));
    EXPECT_FALSE(MasterLogic::getSoundMaster(2));
    EXPECT_EQ(MasterLogic::getSoundMasterList().size(), 1u);
}

TEST_F(MasterManagerTest, WorldsAreDerivedFromTheArtsSortedAndNamed) {
    // World 1 appears twice but must yield one world, and the ids are out of order, so the sorted
    // list 1, 2, 3 has to come from the manager.
    writeTables(artRow(1, 1, 3) + artRow(1, 2, 1) + artRow(1, 3, 2) + artRow(1, 4, 1) + artRow(1, 5, 25));
    auto worlds = MasterLogic::getWorldMasterList();
    ASSERT_EQ(worldIds(worlds), (std::vector<int32_t>{1, 2, 3}));
    for (size_t i = 0; i < worlds.size(); ++i) {
        // The fixed "00" prefix works because the ids here have one digit; names are padded to
        // three digits, as "012" for world 12 shows.
        EXPECT_EQ(worlds[i]->world_name, "00" + std::to_string(i + 1));
        EXPECT_EQ(worlds[i]->price_id, int32_t(i + 1));
        EXPECT_EQ(worlds[i]->page_id, 1);
    }
    EXPECT_TRUE(MasterLogic::getArtMaster(5));  // world 25 keeps its art but makes no world
    EXPECT_FALSE(MasterLogic::getWorldMaster(25));
    EXPECT_EQ(MasterLogic::getWorldMaster(2), worlds[1]);
}

TEST_F(MasterManagerTest, ThirteenWorldsMakeTwoPages) {
    std::string arts;
    // Written from 13 down to 1, so the order of the rows cannot pass for sorting.
    for (int w = 13; w >= 1; --w) arts += artRow(1, 100 + w, w);
    writeTables(arts);
    auto worlds = MasterLogic::getWorldMasterList();
    ASSERT_EQ(worlds.size(), 13u);
    // A page holds 12 worlds: world 12 closes page 1 and world 13 opens page 2.
    for (const auto& w : worlds) EXPECT_EQ(w->page_id, w->world_id <= 12 ? 1 : 2) << w->world_id;
    EXPECT_EQ(MasterLogic::getWorldMaster(12)->world_name, "012");
}

TEST_F(MasterManagerTest, AWorldIdOfZeroIsLoggedAndMakesNoWorld) {
    writeTables(artRow(1, 7, 0) + artRow(1, 8, 1));
    EXPECT_EQ(MasterLogic::getWorldMasterList().size(), 1u);
    EXPECT_TRUE(MasterLogic::getArtMaster(7));
    // These are two separate messages that differ only in the spaces around the equals sign, and
    // both must be logged.
    EXPECT_TRUE(h.logged("world_id = 0を検出しました。"));
    EXPECT_TRUE(h.logged("world_id=0を検出しました。"));
}

TEST_F(MasterManagerTest, TagsAreUnescapedInDescriptionsOnly) {
    // The cells hold tags because a real comma would split the line. In descriptions U+00A5 turns
    // into a line feed and the full-width comma U+FF0C into a plain one, while the titles keep
    // their tags as written.
    writeTables("1,1,1,A<br>B<c>C,Tag<dq>,pic,一\u00A5二\uFF0C三<comma>四,a<br>b<c>c<sc>d<dq>e<comma>f,x\n");
    auto art = MasterLogic::getArtMaster(1);
    ASSERT_TRUE(art);
    EXPECT_EQ(art->description, "一\n二,三,四");
    EXPECT_EQ(art->description_en, "a\nb,c;d\"e,f");
    EXPECT_EQ(art->art_name, "A<br>B<c>C");
    EXPECT_EQ(art->art_name_en, "Tag<dq>");
}

TEST_F(MasterManagerTest, NamesFollowTheStringTableLanguage) {
    writeTables(artRow(1, 1, 1));
    StringManager::Instance()->setLang(LanguageLogic::ENGLISH);
    EXPECT_EQ(MasterLogic::getArtName(1), "Title 1");
    EXPECT_EQ(MasterLogic::getArtDescription(1), "Text");
    StringManager::Instance()->setLang(LanguageLogic::JAPANESE);
    EXPECT_EQ(MasterLogic::getArtName(1), "題1");
    EXPECT_EQ(MasterLogic::getArtDescription(1), "説明");
    // A language number that the string table does not know falls back to the English names.
    StringManager::Instance()->setLang(7);
    EXPECT_EQ(MasterLogic::getArtName(1), "Title 1");
    StringManager::Instance()->setLang(LanguageLogic::ENGLISH);
    // An unknown art id gives an empty name instead of failing.
    EXPECT_EQ(MasterLogic::getArtName(999), "");
}

TEST_F(MasterManagerTest, ABadRowCostsOnlyThatRow) {
    // Three rows are broken in different ways: an art_id that is not a number, an empty world_id,
    // and ten cells against nine columns. The good rows around them show that loading goes on
    // after a failure.
    writeTables(artRow(1, 1, 1) + "1,x,1,t,t,pic,d,d,x\n" + "1,2,,t,t,pic,d,d,x\n" + "1,3,1,too,many,cells,here,d,d,x\n" +
                    artRow(1, 4, 1),
                "1,Song,song_a,cd_a,zero,1,1\n2,Song,song_b,cd_b,0,2,1\n", "1,frame_a\nx,frame_b\n");
    std::vector<int32_t> ids;
    for (const auto& art : MasterLogic::getArtMasterList()) ids.push_back(art->art_id);
    EXPECT_EQ(ids, (std::vector<int32_t>{1, 4}));
    // The word "zero" in world_clear_count is enough to lose the whole sound row, though its id is
    // valid.
    EXPECT_FALSE(MasterLogic::getSoundMaster(1));
    EXPECT_TRUE(MasterLogic::getSoundMaster(2));
    EXPECT_EQ(MasterLogic::getFrameMasterList().size(), 1u);
    EXPECT_TRUE(h.logged("can't load: 1,x,1,t,t,pic,d,d,x"));
    EXPECT_TRUE(h.logged("can't load: 1,3,1,too,many,cells,here,d,d,x"));
}

TEST_F(MasterManagerTest, ResourceNamesThatLeaveTheirFolderAreRefused) {
    // Covers a step to the parent folder, an absolute path, a backslash, and a parent step hidden
    // in the middle of a path. The record itself stays and only the refused name becomes empty.
    writeTables(artRow(1, 1, 1, "../secret") + artRow(1, 2, 1, "/etc/passwd") + artRow(1, 3, 1, "a\\b") + artRow(1, 4, 1, "fine"),
                "1,Song,../../x,cd_ok,0,1,1\n2,Song,ok,sub/../../cd,0,2,1\n", "1,/abs\n2,frame_ok\n");
    for (int id : {1, 2, 3}) {
        ASSERT_TRUE(MasterLogic::getArtMaster(id)) << id;
        EXPECT_EQ(MasterLogic::getArtMaster(id)->file_name, "") << id;
    }
    EXPECT_EQ(MasterLogic::getArtMaster(4)->file_name, "fine");
    EXPECT_EQ(MasterLogic::getSoundMaster(1)->file_name, "");
    // Each name is judged on its own: the refused sound file leaves the jacket of the same row
    // intact.
    EXPECT_EQ(MasterLogic::getSoundMaster(1)->jacket_file_name, "cd_ok");
    EXPECT_EQ(MasterLogic::getSoundMaster(2)->jacket_file_name, "");
    EXPECT_EQ(MasterLogic::getFrameMaster(1)->file_name, "");
    // frame_name has no column of its own and follows file_name, so a refused file leaves it empty
    // as well.
    EXPECT_EQ(MasterLogic::getFrameMaster(1)->frame_name, "");
    EXPECT_EQ(MasterLogic::getFrameMaster(2)->frame_name, "frame_ok");
    EXPECT_TRUE(h.logged("\"../secret\" refused"));
    EXPECT_TRUE(h.logged("\"/etc/passwd\" refused"));
    EXPECT_TRUE(h.logged("\"a\\b\" refused"));
}

TEST_F(MasterManagerTest, AMissingTableLeavesOnlyThatTableEmpty) {
    // Skips writeTables so that FrameMaster does not exist at all.
    res.write("Masters/ArtMaster.csv", ART_HEADER + artRow(1, 1, 1));
    // The row matches its header, but a table without the required columns is refused whole, so
    // the song does not appear.
    res.write("Masters/SoundMaster.csv", "sound_id,sound_name\n1,Song\n");  // columns missing
    EXPECT_EQ(MasterLogic::getArtMasterList().size(), 1u);
    EXPECT_TRUE(MasterLogic::getSoundMasterList().empty());
    EXPECT_TRUE(MasterLogic::getFrameMasterList().empty());
    EXPECT_TRUE(h.logged("Masters/FrameMaster is missing"));
    EXPECT_TRUE(h.logged("Masters/SoundMaster has no column"));
}

TEST_F(MasterManagerTest, SoundsAreOrderedBySortAndKeepTableOrderOnTies) {
    // The sort values are 3, 1, 3, 1 for ids 1 to 4. Ids 2 and 4 share the lower value and come
    // first, and each pair keeps its table order, giving 2, 4, 1, 3.
    writeTables(artRow(1, 1, 1), "1,A,a,ca,0,3,1\n2,B,b,cb,0,1,1\n3,C,c,cc,1,3,1\n4,D,d,cd,1,1,1\n");
    std::vector<int32_t> ids;
    for (const auto& s : MasterLogic::getSoundMasterList()) ids.push_back(s->sound_id);
    EXPECT_EQ(ids, (std::vector<int32_t>{2, 4, 1, 3}));
    auto track = MasterLogic::getSoundMaster(3);
    EXPECT_EQ(track->sound_name, "C");
    EXPECT_EQ(track->jacket_file_name, "cc");
    EXPECT_EQ(track->world_clear_count, 1);
}

TEST_F(MasterManagerTest, ListsAreFreshCopiesOfSharedRecords) {
    writeTables(artRow(1, 1, 1) + artRow(1, 2, 1));
    auto first = MasterLogic::getArtMasterList();
    // Empties only the caller's vector; the list held by the manager must not change.
    first.clear();
    auto second = MasterLogic::getArtMasterList();
    ASSERT_EQ(second.size(), 2u);
    // Compares pointers: a change made through one list is visible to every holder of that record.
    EXPECT_EQ(second[0], MasterLogic::getArtMaster(1));  // the same record, not a copy of it
}

TEST_F(MasterManagerTest, EachSceneReadsTheTablesAgain) {
    writeTables(artRow(1, 1, 1));
    EXPECT_EQ(MasterLogic::getArtMasterList().size(), 1u);
    writeTables(artRow(1, 1, 1) + artRow(1, 2, 2));
    // The file already holds two arts, but the living manager answers from what it read before.
    EXPECT_EQ(MasterLogic::getArtMasterList().size(), 1u);
    res.write("Scenes/Empty.json", R"({"objects": []})");
    // Loading a scene destroys the manager's object, so the next lookup creates a new manager that
    // reads the rewritten table.
    ASSERT_TRUE(h.loadScene("Empty"));
    EXPECT_EQ(MasterLogic::getArtMasterList().size(), 2u);
}
