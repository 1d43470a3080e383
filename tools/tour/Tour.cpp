// Writes every screen and dialog of the game, in English and in Japanese, to one folder, and a
// contact sheet of them all (each pair side by side, English first) as contact_sheet.png with
// index.txt naming them in order. Runs the shipped scenes headless through the test harness.
//   tour [output folder] [WxH]   (default: tour/ beside the build's resources, 640x1136; a wide
//                                 window such as 1280x720 shows what lies beside the design)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tools/tour/TourShots.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/render/Texture.h"
#include "engine/testing/Harness.h"
#include "engine/core/World.h"

using namespace engine;
using namespace Quillory;
namespace fs = std::filesystem;

namespace {

// A quarter-size copy by averaging 4 x 4 blocks.
void pasteQuarter(const Texture& shot, Texture& sheet, int left, int top) {
    // Integer division drops up to three leftover columns and rows. A 640 x 1136 shot becomes 160
    // x 284, the cell size main lays out.
    const int w = shot.width() / 4, h = shot.height() / 4;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < 4; ++dy)
                for (int dx = 0; dx < 4; ++dx) {
                    const Color32& c = shot.data()[(y * 4 + dy) * shot.width() + x * 4 + dx];
                    // Sixteen pixels of 255 add up to 4080, and 4080 / 16 is 255, so the casts
                    // below can't wrap. A block half white and half black gives 2040 / 16 = 127.
                    // Alpha is summed but not used, as the sheet is opaque.
                    sum[0] += c.r, sum[1] += c.g, sum[2] += c.b, sum[3] += c.a;
                }
            const int sx = left + x, sy = top + y;
            // Clips at the right and bottom edges only; left and top must not be negative.
            if (sx < sheet.width() && sy < sheet.height())
                sheet.data()[sy * sheet.width() + sx] =
                    Color32{uint8_t(sum[0] / 16), uint8_t(sum[1] / 16), uint8_t(sum[2] / 16), 255};
        }
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path out = argc > 1 ? fs::path(argv[1]) : fs::path(QUILLORY_DEFAULT_RESOURCES).parent_path() / "tour";
    int width = 640, height = 1136;
    if (argc > 2 && (std::sscanf(argv[2], "%dx%d", &width, &height) != 2 || width < 64 || height < 64)) {
        std::fprintf(stderr, "tour: the size is WIDTHxHEIGHT, not %s\n", argv[2]);
        return 2;
    }
    fs::create_directories(out);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto list = tourShots();
    std::vector<std::shared_ptr<Texture>> pictures;
    std::ofstream index(out / "index.txt");
    for (const TourShot& shot : list)
        for (int language : {kTourEnglish, kTourJapanese}) {
            const char* suffix = language == kTourJapanese ? "ja" : "en";
            // A fresh install reads the system's language, a known player the saved one.
            SystemLanguage::set(language == kTourJapanese ? "ja" : "en");
            std::shared_ptr<Texture> picture;
            {
                Harness h(width, height);
                shot.play(h, language);
                picture = h.screenshot();
                World::get().unloadScene();
            }
            const fs::path file = out / (shot.name + "_" + suffix + ".png");
            if (!picture || !picture->savePng(file)) {
                std::fprintf(stderr, "tour: %s was not written\n", file.string().c_str());
                return 1;
            }
            pictures.push_back(picture);
            index << shot.name << "_" << suffix << "\n";
            std::printf("%s\n", file.string().c_str());
        }

    // Eight quarter-size shots a row: four screens, each in English then Japanese.
    constexpr int kColumns = 8, kGap = 8;
    const int kCellW = width / 4, kCellH = height / 4;
    const int rows = int((pictures.size() + kColumns - 1) / kColumns);
    auto sheet = Texture::create(kColumns * (kCellW + kGap) + kGap, rows * (kCellH + kGap) + kGap);
    for (int i = 0; i < sheet->width() * sheet->height(); ++i) sheet->data()[i] = Color32{60, 60, 60, 255};
    for (size_t i = 0; i < pictures.size(); ++i)
        pasteQuarter(*pictures[i], *sheet, kGap + int(i % kColumns) * (kCellW + kGap), kGap + int(i / kColumns) * (kCellH + kGap));
    const fs::path sheetFile = out / "contact_sheet.png";
    if (!sheet->savePng(sheetFile)) return 1;
    std::printf("%s (%zu shots)\n", sheetFile.string().c_str(), pictures.size());
    return 0;
}
