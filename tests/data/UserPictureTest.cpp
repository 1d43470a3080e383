/*
 * Imports picture files the way a player would and checks the stored board, its record in the save
 * and the limits on both. The fixture draws source images in a folder of their own, and the
 * importer writes its copies into the picture folder inside the data folder. Where a result must
 * last, a test calls saveAll, newScene and startScene in that order, so that the records are read
 * back from disk and not from memory. Records and files are checked separately, since either could
 * outlive the other.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "DataTest.h"
#include "data/KvsSaveWrapper.h"
#include "data/UserPictureDataLogic.h"
#include "data/UserPictureImporter.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/Texture.h"
#include "engine/testing/TempFolder.h"
#include "master/CSVParser.h"

using namespace Quillory;
namespace fs = std::filesystem;

namespace {

class UserPictureTest : public DataTest {
public:
    TempFolder outside;  // where the player's own files are, away from the data folder

    // A photo-like file of w x h: a gradient, so the stored board has no flat areas.
    fs::path photo(const std::string& name, int w, int h) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Rows are found by pitch, not by w * 3, because SDL may pad each row; pixels
                // within a row are three bytes apart.
                auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 3;
                // Stays within a byte: for w = 600 the last column gives 599 * 255 / 600 = 254.
                p[0] = uint8_t(x * 255 / w);
                p[1] = uint8_t(y * 255 / h);
                p[2] = 128;
            }
        fs::path file = outside / name;
        // The extension picks the encoder; any name not ending in ".jpg" is written as PNG.
        if (file.extension() == ".jpg")
            IMG_SaveJPG(s, file.c_str(), 90);
        else
            IMG_SavePNG(s, file.c_str());
        SDL_FreeSurface(s);
        return file;
    }
    static fs::path stored(const UserPictureData& p) { return UserPictureDataLogic::folder() / p.file_name; }
    // A folder not yet made counts as zero files. The check takes an error code because opening a
    // directory_iterator on a missing folder would throw.
    static size_t filesStored() {
        std::error_code ec;
        if (!fs::is_directory(UserPictureDataLogic::folder(), ec)) return 0;
        return size_t(std::distance(fs::directory_iterator(UserPictureDataLogic::folder()), fs::directory_iterator()));
    }
};

}  // namespace

TEST_F(UserPictureTest, APictureBecomesABoardOfItsOwnShapeAndOutlivesTheScene) {
    startScene();
    struct Case {
        std::string file;
        int w, h;
        int boardW, boardH;
    };
    // Only the orientation picks the board: 4000 x 3000 becomes 600 x 400 although its ratio
    // differs, 900 x 1600 becomes the upright 400 x 600, and a square counts as wide.
    const std::vector<Case> cases = {
        {"Holiday at the sea.jpg", 4000, 3000, 600, 400},
        {"my cat.jpg", 900, 1600, 400, 600},
        {"square drawing.png", 1000, 1000, 600, 400},
    };
    for (const auto& c : cases) {
        fs::path file = photo(c.file, c.w, c.h);
        auto before = fs::last_write_time(file);
        std::string error;
        // With an empty name the picture is called after its file without the extension, so "my
        // cat.jpg" becomes "my cat".
        auto picture = UserPictureImporter::add(file, 0, "", &error);
        ASSERT_TRUE(picture) << c.file << ": " << error;
        EXPECT_EQ(picture->name, fs::path(c.file).stem().string());
        EXPECT_TRUE(UserPictureDataLogic::isUserPictureId(picture->picture_id));
        // Loads the stored file itself, so the sizes are those on disk.
        auto board = engine::Texture::loadFile(stored(*picture));
        ASSERT_TRUE(board) << c.file;
        EXPECT_EQ(board->width(), c.boardW) << c.file;
        EXPECT_EQ(board->height(), c.boardH) << c.file;
        // The player's file is only read.
        EXPECT_EQ(fs::last_write_time(file), before);
        EXPECT_TRUE(fs::exists(file));
    }
    ASSERT_TRUE(DatabaseManager::i()->saveAll());
    newScene();
    startScene();
    auto list = UserPictureDataLogic::getList();
    // Must hold before the list is indexed below; the order of import is kept across the reload.
    ASSERT_EQ(list.size(), cases.size());
    EXPECT_EQ(list[1]->name, "my cat");
    EXPECT_NE(list[0]->picture_id, list[1]->picture_id);
    // One file per picture, so an import leaves no extra file behind.
    EXPECT_EQ(filesStored(), cases.size());
}

TEST_F(UserPictureTest, ARefusedFileStoresNothingAndSaysWhy) {
    startScene();
    // The extension promises a picture and the content is plain text, so the refusal has to come
    // from reading the file.
    fs::path text = outside / "notes.png";
    std::ofstream(text) << "not a picture at all";
    fs::path small = photo("icon.png", 64, 64);
    struct Case {
        fs::path file;
        std::string reason;
    };
    // Each reason is only a fragment of the message, which leaves its wording free to change
    // around it. The last path was never created.
    for (const Case& c : std::vector<Case>{{text, "is not a PNG"}, {small, "at least"}, {outside / "gone.jpg", "not a file"}}) {
        std::string error;
        EXPECT_FALSE(UserPictureImporter::add(c.file, 0, "", &error)) << c.file;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.file << ": " << error;
    }
    EXPECT_TRUE(UserPictureDataLogic::getList().empty());
    EXPECT_EQ(filesStored(), 0u);
}

TEST_F(UserPictureTest, AClearKeepsTheBestRankAndTimeAndRemovingLeavesNoFile) {
    startScene();
    // A given name wins over the file's own, so this is "Rex" and not "dog".
    auto picture = UserPictureImporter::add(photo("dog.png", 800, 600), 0, "Rex", nullptr);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->name, "Rex");
    // Kept as a number because the record is looked up afresh after the scene is unloaded.
    int32_t id = picture->picture_id;
    // Rank and time are kept apart: from (2, 75.5), (1, 95) and (1, 61) the record ends with rank
    // 2 from the first clear and 61 s from the third.
    UserPictureDataLogic::recordClear(id, 2, 75.5f);
    UserPictureDataLogic::recordClear(id, 1, 95.0f);  // slower and worse: nothing better to keep
    UserPictureDataLogic::recordClear(id, 1, 61.0f);  // quicker, still a worse rank
    ASSERT_TRUE(DatabaseManager::i()->saveAll());
    newScene();
    startScene();
    auto kept = UserPictureDataLogic::find(id);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->status, ArtDataLogic::STATUS_CLEARED);
    EXPECT_EQ(kept->high_score, 2);
    EXPECT_FLOAT_EQ(kept->best_time, 61.0f);
    // The path is worked out before the removal, while the record is still there to name the file.
    fs::path file = stored(*kept);
    EXPECT_TRUE(fs::exists(file));
    EXPECT_TRUE(UserPictureDataLogic::remove(id));
    EXPECT_FALSE(fs::exists(file));
    // Saving and loading again shows that the record is gone from the save as well as from memory.
    ASSERT_TRUE(DatabaseManager::i()->saveAll());
    newScene();
    startScene();
    EXPECT_FALSE(UserPictureDataLogic::find(id));
}

TEST_F(UserPictureTest, AResetRemovesThePicturesWithTheSave) {
    startScene();
    ASSERT_TRUE(UserPictureImporter::add(photo("a.png", 600, 400), 0, "", nullptr));
    ASSERT_TRUE(DatabaseManager::i()->saveAll());
    EXPECT_EQ(filesStored(), 1u);
    DatabaseManager::i()->deleteAll();
    // The reset takes the folder itself, not just the files in it.
    EXPECT_FALSE(fs::exists(UserPictureDataLogic::folder()));
    newScene();
    startScene();
    EXPECT_TRUE(UserPictureDataLogic::getList().empty());
}

TEST_F(UserPictureTest, TheHundredAndFirstPictureIsRefused) {
    startScene();
    // A reference to the manager's own list, so the records pushed here count for the importer and
    // its additions show in the final size.
    auto& list = DatabaseManager::i()->userPictureDataList;
    // Stops one short of the limit: 99 records with ids FIRST_ID to FIRST_ID + 98 and no files
    // behind them, which leaves room for exactly one import.
    for (size_t i = 0; i + 1 < UserPictureDataLogic::MAX_PICTURES; ++i) {
        auto r = std::make_shared<UserPictureData>();
        r->picture_id = UserPictureDataLogic::FIRST_ID + int32_t(i);
        list.push_back(r);
    }
    fs::path file = photo("last.png", 600, 400);
    auto hundredth = UserPictureImporter::add(file, 0, "", nullptr);
    ASSERT_TRUE(hundredth);
    // The new id follows the highest one in use.
    EXPECT_EQ(hundredth->picture_id, UserPictureDataLogic::FIRST_ID + 99);
    std::string error;
    EXPECT_FALSE(UserPictureImporter::add(file, 0, "", &error));
    EXPECT_NE(error.find("100"), std::string::npos) << error;
    EXPECT_EQ(list.size(), UserPictureDataLogic::MAX_PICTURES);
}

TEST_F(UserPictureTest, ASaveFromBeforeThePicturesLoadsUnchanged) {
    auto& db = startScene();
    db.playerCoinData->amount = 1234;
    ASSERT_TRUE(db.saveAll());
    // A save as written before the pictures existed: every key but theirs.
    ASSERT_TRUE(KvsSaveWrapper::deleteKey("UserPictureDataList"));
    newScene();
    // The earlier reference belongs to the unloaded scene, so only this one is used from here on.
    auto& again = startScene();
    EXPECT_TRUE(again.userPictureDataList.empty());
    // The coins show that the rest of the save was read and not replaced by defaults.
    EXPECT_DOUBLE_EQ(again.playerCoinData->amount, 1234);
}

TEST_F(UserPictureTest, ATableRowInThePicturesRangeIsDropped) {
    // Only id 101 lies below the range kept for players' pictures. The other two rows are dropped,
    // so a table entry can never share an id with an imported picture.
    auto rows = CSVParser::parse(
        "is_active,art_id,world_id,art_title,art_title_en,file_name,description,description_en\n"
        "1,101,1,a,A,a,,\n"
        "1,1000000000,1,b,B,b,,\n"
        "1,2000000000,1,c,C,c,,\n");
    auto arts = MasterManager::readArtMasterList(rows);
    ASSERT_EQ(arts.size(), 1u);
    EXPECT_EQ(arts[0]->art_id, 101);
}

TEST_F(UserPictureTest, AStoredNameThatLeavesThePictureFolderIsNotFollowed) {
    // Writes the save file first, so there is a real file for the bad name to point at.
    ASSERT_TRUE(startScene().saveAll());
    // A damaged save naming the save file itself as a picture: removing the picture must not
    // remove it.
    auto r = std::make_shared<UserPictureData>();
    r->picture_id = UserPictureDataLogic::FIRST_ID;
    // Climbs one level, from the picture folder to the data folder that holds the save.
    r->file_name = "../" + std::string(KvsSaveWrapper::FILE_NAME);
    DatabaseManager::i()->userPictureDataList.push_back(r);
    // An empty path is how a name that leads outside the folder is refused.
    EXPECT_TRUE(UserPictureDataLogic::picturePath(r->picture_id).empty());
    UserPictureDataLogic::remove(r->picture_id);
    EXPECT_TRUE(fs::exists(KvsSaveWrapper::getKvsFilePath()));
    // The record still goes, although the file it named is left alone.
    EXPECT_FALSE(UserPictureDataLogic::find(r->picture_id));
}
