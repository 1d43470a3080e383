/*
 * Builds a throwaway resources folder for each test and points the engine at it. SetUp() writes
 * the tables and pictures through write() and savePicture(), and TearDown() deletes the folder.
 * picture() and overlay() are public and static, so a test can make the same images again and
 * compare them with what the code under test produced.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/testing/Harness.h"

// A headless game over a small resources folder of the test's own: an art table and a few
// pictures. The sprite cache keeps the entries of one folder, so each test loads its own.
class PuzzleFixture : public ::testing::Test {
public:
    // Width in pixels of the white edge that overlay() draws.
    static constexpr int BORDER = 4;

    // A picture whose every pixel differs from its neighbours, so a misplaced copy shows.
    static std::shared_ptr<engine::Texture> picture(int w, int h);
    // The block outline: an opaque white border, a faint dark veil inside.
    static std::shared_ptr<engine::Texture> overlay();

protected:
    void SetUp() override {
        std::random_device rd;
        // Two random numbers in the name keep test processes running side by side out of each
        // other's folder.
        root_ = std::filesystem::temp_directory_path() / ("quillory-puzzle-" + std::to_string(rd()) + std::to_string(rd()));
        // The harness member is already built when SetUp() runs, so the root has to be set here,
        // before a test loads anything through Resources.
        engine::Resources::setRoot(root_);
        // Row 4 names a picture that is never written, and row 5 climbs out of its folder with
        // "..". Row 3 has its file under Pictures_portrait, while the 401-wide portrait of row 2
        // lies under Pictures.
        write("Masters/ArtMaster.csv",
              "is_active,art_id,world_id,art_title,art_title_en,file_name,description,description_en\n"
              "1,1,1,横,Landscape,land_600,d,d\n"
              "1,2,1,横401,Wide portrait,land_401,d,d\n"
              "1,3,1,縦,Portrait,port_400,d,d\n"
              "1,4,1,無,Missing,no_such_picture,d,d\n"
              "1,5,1,外,Outside,../Pictures/land_600,d,d\n");
        // These three tables have a header and no rows: present, but empty.
        write("Masters/SoundMaster.csv", "sound_id,sound_name,file_name,jacket_file_name,world_clear_count,sort,is_active\n");
        write("Masters/FrameMaster.csv", "frame_id,file_name\n");
        write("Masters/StringMaster.csv", "key,ja,en\n");
        savePicture("Sprites/Pictures/land_600", 600, 400);
        savePicture("Sprites/Pictures/land_401", 401, 600);
        savePicture("Sprites/Pictures_portrait/port_400", 400, 600);
        std::filesystem::create_directories(root_ / "Sprites/Parts");
        ASSERT_TRUE(overlay()->savePng(root_ / "Sprites/Parts/puzzle_selTex_x1.png"));
    }
    void TearDown() override {
        std::error_code ec;
        // With an error_code the call does not throw, so a folder that cannot be deleted does not
        // fail the test.
        std::filesystem::remove_all(root_, ec);
    }

    void write(const std::string& relative, const std::string& text) const;
    void savePicture(const std::string& relative, int w, int h) const;

    engine::Harness h;
    std::filesystem::path root_;
};

inline std::shared_ptr<engine::Texture> PuzzleFixture::picture(int w, int h) {
    auto t = engine::Texture::create(w, h);
    // Each channel wraps at 256, so neighbours differ but the pattern repeats every 256 pixels:
    // (300, 10) has the colour of (44, 10). A copy misplaced by exactly that much would not show.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->setPixel(x, y, {uint8_t(x), uint8_t(y), uint8_t(x * 7 + y * 13), 255});
    return t;
}

inline std::shared_ptr<engine::Texture> PuzzleFixture::overlay() {
    auto t = engine::Texture::create(100, 100, {0, 0, 0, 64});
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            if (x < BORDER || y < BORDER || x >= 100 - BORDER || y >= 100 - BORDER) t->setPixel(x, y, {255, 255, 255, 255});
    return t;
}

inline void PuzzleFixture::write(const std::string& relative, const std::string& text) const {
    auto file = root_ / relative;
    std::filesystem::create_directories(file.parent_path());
    // Binary mode keeps "\n" as it is on every platform. The temporary stream closes at the end of
    // the statement, so the file is complete on return.
    std::ofstream(file, std::ios::binary) << text;
}

inline void PuzzleFixture::savePicture(const std::string& relative, int w, int h) const {
    auto file = root_ / (relative + ".png");
    std::filesystem::create_directories(file.parent_path());
    // The ASSERT leaves only this method. When SetUp() is the caller it still runs to its end, but
    // gtest then skips the test body.
    ASSERT_TRUE(picture(w, h)->savePng(file));
}
