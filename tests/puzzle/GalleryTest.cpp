#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/testing/Harness.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "master/CSVParser.h"

using namespace engine;

namespace {

const char* GALLERY_CONTENT = "Canvas/ScrollView/Viewport/Content";

struct ArtRow {
    std::string id, title_en, title_ja, orientation;
};

// The art table as shipped, read straight from the file rather than through the master, so
// the sheet is checked against the table and not against itself.
std::vector<ArtRow> activeArtRows() {
    std::vector<ArtRow> rows;
    auto text = CSVParser::loadCSV("Masters/ArtMaster");
    if (!text) return rows;
    for (const CSVRow& row : CSVParser::parse(*text))
        if (row.value("is_active") == "1")
            rows.push_back({row.value("art_id"), row.value("art_title_en"), row.value("art_title"), row.value("orientation")});
    return rows;
}

Ref<Text> textAt(const Harness& h, const std::string& path) {
    auto o = h.find(path);
    return o ? o->getComponent<Text>() : Ref<Text>();
}

// Whether the element covers a screen point, seen through the main camera.
bool covers(const Harness& h, const std::string& path, Vec2 screen) {
    auto o = h.find(path);
    auto rect = o ? o->getComponent<RectTransform>() : Ref<RectTransform>();
    return rect && rect->containsScreenPoint(screen, Camera::main().get());
}

bool isWhite(Color32 c) { return c.r >= 250 && c.g >= 250 && c.b >= 250; }

}  // namespace

TEST(Gallery, OneCardPerActiveArtWithItsTitlesAndItsPictureUndistorted) {
    Harness h;
    ASSERT_TRUE(h.loadScene("Gallery"));
    h.stepSeconds(0.5);
    h.saveScreenshot("gallery_top");
    EXPECT_TRUE(h.warnings().empty()) << h.warnings().front();

    auto rows = activeArtRows();
    ASSERT_GT(rows.size(), 2u);
    auto content = h.find(GALLERY_CONTENT);
    ASSERT_TRUE(content);
    ASSERT_EQ(content->childCount(), rows.size());
    EXPECT_EQ(textAt(h, "Canvas/Header/Title")->text(), "Gallery");
    EXPECT_EQ(textAt(h, "Canvas/Header/Count")->text(), std::to_string(rows.size()) + " arts");

    int landscapes = 0, portraits = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const ArtRow& art = rows[i];
        std::string card = std::string(GALLERY_CONTENT) + "/Card" + art.id;
        SCOPED_TRACE(card);
        ASSERT_TRUE(h.find(card));
        EXPECT_EQ(h.find(card)->siblingIndex(), int(i)) << "cards follow the table's order";
        EXPECT_EQ(textAt(h, card + "/Title")->text(), art.title_en);
        auto caption = textAt(h, card + "/Caption");
        EXPECT_EQ(caption->text(), art.title_ja);
        // Every shipped Japanese title fits under its English one.
        EXPECT_TRUE(caption->gameObject().activeInHierarchy());
        EXPECT_LE(caption->textSize().x, caption->rectTransform()->size().x);
        auto title = textAt(h, card + "/Title");
        EXPECT_LE(title->textSize().x, title->rectTransform()->size().x);

        auto image = h.find(card + "/Mat/Picture")->getComponent<Image>();
        ASSERT_TRUE(image->sprite());
        Rect shape = image->sprite()->rect();
        Vec2 shown = image->rectTransform()->size();
        EXPECT_NEAR(shown.x / shown.y, shape.width / shape.height, 0.01) << "not stretched";
        EXPECT_NEAR(std::max(shown.x, shown.y), 240, 0.01) << "as large as the mat allows";
        if (art.orientation == "portrait") {
            EXPECT_GT(shown.y, shown.x);
            ++portraits;
        } else {
            EXPECT_GT(shown.x, shown.y);
            ++landscapes;
        }
    }
    EXPECT_GT(landscapes, 0);
    EXPECT_GT(portraits, 0);

    // The first card's picture is drawn: its centre shows the picture, not the mat or card.
    Vec2 centre;
    ASSERT_TRUE(h.uiScreenPoint(std::string(GALLERY_CONTENT) + "/Card" + rows[0].id + "/Mat/Picture", centre));
    auto shot = h.screenshot();
    Color32 c = shot->getPixel(int(centre.x), int(centre.y));
    EXPECT_FALSE(isWhite(c));
    EXPECT_FALSE(c.r == 0xF4 && c.g == 0xEF && c.b == 0xE6);
}

TEST(Gallery, TheGridScrollsUnderTheHeaderAndIsClippedThere) {
    Harness h;
    ASSERT_TRUE(h.loadScene("Gallery"));
    h.step(5);
    auto rows = activeArtRows();
    auto scroll = h.find("Canvas/ScrollView")->getComponent<ScrollRect>();
    auto content = h.find(GALLERY_CONTENT)->getComponent<RectTransform>();
    ASSERT_TRUE(scroll && content);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-3) << "starts at the top";
    // Two columns of 360-unit cards, 16 apart, 16 above the first row and 24 below the last.
    float rowsOfCards = float((rows.size() + 1) / 2);
    EXPECT_NEAR(content->size().y, 16 + 24 + rowsOfCards * 360 + (rowsOfCards - 1) * 16, 0.5);

    float before = content->anchoredPosition().y;
    ASSERT_TRUE(h.dragScroll("Canvas/ScrollView", {0, 500}, 8));
    h.stepSeconds(2);
    float moved = content->anchoredPosition().y - before;
    EXPECT_GT(moved, 450) << "the drag carries the grid up";
    EXPECT_LT(scroll->verticalNormalizedPosition(), 0.99f);
    h.saveScreenshot("gallery_scrolled");

    // Held where the first row's pictures pass under the header: a strip of the header just
    // above the viewport lies over them, yet shows the header's white panel, and no card
    // takes a tap there.
    scroll->stopMovement();
    content->setAnchoredPosition({content->anchoredPosition().x, 174});
    h.step(2);
    h.saveScreenshot("gallery_clipped");
    auto shot = h.screenshot();
    const int stripY = 1136 - 82;
    int picturesUnder = 0;
    for (int x = 40; x <= 600; x += 8) {
        Vec2 p{float(x), float(stripY)};
        for (const ArtRow& art : rows)
            if (covers(h, std::string(GALLERY_CONTENT) + "/Card" + art.id + "/Mat/Picture", p)) ++picturesUnder;
        EXPECT_TRUE(isWhite(shot->getPixel(x, stripY))) << "x " << x;
        for (const auto& hit : EventSystem::current()->raycastAll(p))
            EXPECT_EQ(hit.gameObject->name(), "Header");
    }
    EXPECT_GT(picturesUnder, 10) << "the strip really lies over scrolled pictures";

    // The far end: the last card sits 24 above the bottom of the screen.
    scroll->setVerticalNormalizedPosition(0);
    h.step(2);
    Vec3 corners[4];
    h.find(std::string(GALLERY_CONTENT) + "/Card" + rows.back().id)->getComponent<RectTransform>()->worldCorners(corners);
    Vec2 bottom = h.worldToScreen(corners[0]);
    EXPECT_NEAR(bottom.y, 24, 1);
}

// A resources folder of the test's own: a long Japanese title, a long English one, a row
// switched off and a picture that is not there.
class GalleryEdgeCases : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        shipped_ = Resources::root();
        root_ = std::filesystem::temp_directory_path() / ("quillory-gallery-" + std::to_string(rd()) + std::to_string(rd()));
        for (const char* file : {"Scenes/Gallery.json", "Prefabs/GalleryCard.json", "Sprites/UI/panel.svg"}) {
            std::filesystem::create_directories((root_ / file).parent_path());
            std::filesystem::copy_file(shipped_ / file, root_ / file);
        }
        write("Masters/ArtMaster.csv",
              "is_active,art_id,world_id,art_title,art_title_en,file_name,description,description_en\n"
              "1,1,1,とても長い日本語の題名がカードの幅を越えてしまう,Wide,gallery_wide,d,d\n"
              "0,2,1,消,Switched Off,gallery_wide,d,d\n"
              "1,3,1,縦,Sunflowers by the Old Port,gallery_tall,d,d\n"
              "1,4,1,無,Lost,gallery_lost,d,d\n");
        write("Masters/SoundMaster.csv", "sound_id,sound_name,file_name,jacket_file_name,world_clear_count,sort,is_active\n");
        write("Masters/FrameMaster.csv", "frame_id,file_name\n");
        std::filesystem::create_directories(root_ / "Sprites/Pictures");
        std::filesystem::create_directories(root_ / "Sprites/Pictures_portrait");
        ASSERT_TRUE(Texture::create(600, 200, {200, 40, 40, 255})->savePng(root_ / "Sprites/Pictures/gallery_wide.png"));
        ASSERT_TRUE(Texture::create(300, 600, {40, 40, 200, 255})->savePng(root_ / "Sprites/Pictures_portrait/gallery_tall.png"));
        Resources::setRoot(root_);
    }
    void TearDown() override {
        Resources::setRoot(shipped_);
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    void write(const std::string& relative, const std::string& text) const {
        std::filesystem::create_directories((root_ / relative).parent_path());
        std::ofstream(root_ / relative, std::ios::binary) << text;
    }

    Harness h;
    std::filesystem::path shipped_, root_;
};

TEST_F(GalleryEdgeCases, LeavesOutWhatDoesNotFitAndShowsWhatIsMissing) {
    ASSERT_TRUE(h.loadScene("Gallery"));
    h.step(3);
    auto content = h.find(GALLERY_CONTENT);
    ASSERT_EQ(content->childCount(), 3u) << "the switched-off row has no card";
    EXPECT_FALSE(h.find(std::string(GALLERY_CONTENT) + "/Card2"));
    EXPECT_EQ(textAt(h, "Canvas/Header/Count")->text(), "3 arts");

    // Too long for one line under the English title: left out rather than spilling over.
    EXPECT_FALSE(h.find(std::string(GALLERY_CONTENT) + "/Card1/Caption")->activeSelf());
    EXPECT_TRUE(h.find(std::string(GALLERY_CONTENT) + "/Card3/Caption")->activeSelf());

    // A long English title comes down in size until it fits, no smaller than captions.
    auto title = textAt(h, std::string(GALLERY_CONTENT) + "/Card3/Title");
    float width = title->textSize().x;
    EXPECT_LE(width, title->rectTransform()->size().x + 0.5f);
    EXPECT_LT(title->shownFontSize(), 24);
    EXPECT_GE(title->shownFontSize(), 18);

    // 3 : 1 and 1 : 2 pictures fill the mat's width and height respectively.
    Vec2 wide = h.find(std::string(GALLERY_CONTENT) + "/Card1/Mat/Picture")->getComponent<RectTransform>()->size();
    EXPECT_NEAR(wide.x, 240, 0.01);
    EXPECT_NEAR(wide.y, 80, 0.01);
    Vec2 tall = h.find(std::string(GALLERY_CONTENT) + "/Card3/Mat/Picture")->getComponent<RectTransform>()->size();
    EXPECT_NEAR(tall.x, 120, 0.01);
    EXPECT_NEAR(tall.y, 240, 0.01);

    // The card without a picture names the missing file in its mat, and the log says so.
    EXPECT_FALSE(h.find(std::string(GALLERY_CONTENT) + "/Card4/Mat/Picture")->activeSelf());
    auto missing = h.find(std::string(GALLERY_CONTENT) + "/Card4/Mat/Missing");
    ASSERT_TRUE(missing && missing->activeSelf());
    EXPECT_EQ(missing->getComponent<Text>()->text(), "gallery_lost\nmissing");
    EXPECT_TRUE(h.logged("no picture 'gallery_lost' for art 4"));
}
