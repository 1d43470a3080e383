/*
 * Turns the command line into one of several jobs: painting a whole catalogue of artworks as PNGs,
 * painting a single one, or inspecting finished pictures. The catalogue run builds its work list
 * first, clears stale files, then lets a pool of threads share the list through one atomic
 * counter. Results for the optional sheets land in vectors parallel to the work list and are read
 * only after the threads have joined. Exit status is 0 for success, 1 for a failed build or write,
 * and 2 for bad arguments or an unknown style.
 */
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Canvas.h"
#include "Catalog.h"
#include "ContactSheet.h"
#include "Rng.h"
#include "Studio.h"
#include "TileFairness.h"

using namespace Picgen;
namespace fs = std::filesystem;

namespace {

struct Options {
    // An empty stamp or sheets path switches that output off; the other three must be given for a
    // catalogue run.
    std::string resources, arts, sounds, stamp, sheets;
    // Zero means one thread per hardware thread.
    unsigned jobs = 0;
};

int usage() {
    std::fprintf(stderr,
                 "usage: picgen --resources DIR --arts ArtMaster.csv --sounds SoundMaster.csv [--stamp FILE]\n"
                 "              [--sheets DIR] [--jobs N]\n"
                 "       picgen --preview STYLE SEED WxH FILE     one artwork\n"
                 "       picgen --check FILE...                   tile fairness of pictures\n"
                 "       picgen --sheet OUT COLUMNS CELL FILE...  contact sheet of pictures\n"
                 "       picgen --board OUT FILE...              the pictures as shuffled puzzle boards\n"
                 "       picgen --styles                          the artwork styles\n");
    return 2;
}

// The closest tile pair of one artwork, kept for the sheet of pairs a player might confuse.
struct ClosePair {
    // The huge default sorts entries without a measured pair behind all measured ones.
    float distance = 1e9f;
    std::string path;
    Canvas a{1, 1}, b{1, 1};
};

// Entries outside the puzzle pictures come back with an empty path, which writeClosestTiles takes
// as the end of the useful data. The prefix has no trailing slash, so it matches both
// Sprites/Pictures/ and Sprites/Pictures_portrait/.
ClosePair closestPairOf(const Commission& c, const Canvas& picture) {
    ClosePair p;
    if (c.path.rfind("Sprites/Pictures", 0) != 0) return p;
    const TileFairness f(picture);
    // The grid has to be the one TileFairness uses, since its tile indices count row by row in
    // that layout.
    const bool portrait = picture.width() <= 400;
    const int cols = portrait ? 4 : 6, rows = portrait ? 6 : 4;
    const int tw = picture.width() / cols, th = picture.height() / rows;
    p.distance = f.closestPair();
    p.path = c.path;
    // Index modulo columns gives the column, index divided by columns the row: in a 600 x 400
    // picture tile 13 is column 1, row 2, so its crop starts at (100, 200).
    p.a = picture.cropped((f.closestA() % cols) * tw, (f.closestA() / cols) * th, tw, th);
    p.b = picture.cropped((f.closestB() % cols) * tw, (f.closestB() / cols) * th, tw, th);
    return p;
}

// The 48 closest tile pairs of all artworks, closest first, two tiles side by side.
void writeClosestTiles(const std::string& dir, std::vector<ClosePair> pairs) {
    std::sort(pairs.begin(), pairs.end(), [](const ClosePair& x, const ClosePair& y) { return x.distance < y.distance; });
    // An even number of columns keeps both tiles of a pair in the same row, four pairs to a row.
    ContactSheet sheet(8, 100);
    std::FILE* list = std::fopen((dir + "/closest_tiles.txt").c_str(), "w");
    // After the sort, the first empty path means no measured pair follows, so the loop can stop
    // there.
    for (size_t i = 0; i < pairs.size() && i < 48 && !pairs[i].path.empty(); ++i) {
        sheet.add(pairs[i].a);
        sheet.add(pairs[i].b);
        // Pair i is tiles 2i and 2i + 1 of the sheet: number 5 is tiles 10 and 11, the third and
        // fourth places of the second row.
        if (list) std::fprintf(list, "%2zu %6.2f %s\n", i, pairs[i].distance, pairs[i].path.c_str());
    }
    if (list) std::fclose(list);
    sheet.render().savePng(dir + "/closest_tiles.png");
}

// Thumbnails of everything made, a page per group, for people to look through.
void writeSheets(const std::string& dir, const std::vector<Commission>& work, const std::vector<Canvas>& made) {
    fs::create_directories(dir);
    // The trailing slashes matter here: without one, the first prefix would also pull the portrait
    // pictures into the landscape page.
    const struct {
        const char* name;
        const char* prefix;
    } groups[] = {{"pictures", "Sprites/Pictures/"}, {"pictures_portrait", "Sprites/Pictures_portrait/"},
                  {"jackets", "Sprites/CDs/"},        {"sketch_arts", "Brakken/data/Sprites/Arts/"}};
    for (const auto& g : groups) {
        ContactSheet sheet(8, 160);
        for (size_t i = 0; i < work.size(); ++i)
            if (work[i].path.rfind(g.prefix, 0) == 0) sheet.add(made[i]);
        sheet.render().savePng(dir + "/" + g.name + ".png");
    }
}

int generate(const Options& o) {
    std::vector<Commission> work;
    std::string error;
    // A failed build returns before anything in the resource folder is created or deleted.
    if (!Catalog::build(o.arts, o.sounds, work, error)) {
        std::fprintf(stderr, "picgen: %s\n", error.c_str());
        return 1;
    }
    std::set<std::string> wanted;
    for (const Commission& c : work) {
        wanted.insert(c.path);
        fs::create_directories(fs::path(o.resources) / fs::path(c.path).parent_path());
    }
    // Pictures of rows since renamed or removed would otherwise linger in the build.
    for (const std::string& folder : Catalog::tableFolders()) {
        if (!fs::is_directory(fs::path(o.resources) / folder)) continue;
        // Only PNGs directly inside the folder are candidates, and the key is joined with a
        // forward slash so that it compares equal to the paths in the work list.
        for (const auto& entry : fs::directory_iterator(fs::path(o.resources) / folder))
            if (entry.path().extension() == ".png" && !wanted.count(folder + "/" + entry.path().filename().string()))
                fs::remove(entry.path());
    }

    // Both vectors get their full size before the threads start, so each worker writes its own
    // slots without a lock and nothing reallocates underneath it.
    std::vector<Canvas> made(work.size(), Canvas(1, 1));
    std::vector<ClosePair> close(work.size());
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex log;
    auto worker = [&] {
        // The atomic increment hands every index to exactly one worker, so slow artworks don't
        // hold up a fixed share of the list.
        for (size_t i = next++; i < work.size(); i = next++) {
            Canvas c = work[i].paint();
            if (!c.savePng((fs::path(o.resources) / work[i].path).string())) {
                std::lock_guard<std::mutex> lock(log);
                std::fprintf(stderr, "picgen: cannot write %s\n", work[i].path.c_str());
                // A failed write doesn't stop the run; the remaining artworks are still painted
                // and the run reports failure after the join.
                failed = true;
            }
            if (!o.sheets.empty()) {
                made[i] = c.scaled(std::max(1, c.width() / 4), std::max(1, c.height() / 4));
                // Measured on the full-size canvas, because the layout depends on width: a
                // 600-wide picture shrunk to 150 would be cut as a portrait.
                close[i] = closestPairOf(work[i], c);
            }
        }
    };
    // hardware_concurrency may return 0 when the count is unknown, hence the minimum of one.
    const unsigned threads = o.jobs ? o.jobs : std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
    for (auto& t : pool) t.join();
    if (failed) return 1;
    if (!o.sheets.empty()) {
        writeSheets(o.sheets, work, made);
        writeClosestTiles(o.sheets, std::move(close));
    }
    // Reached only when every picture was saved, so a failed run leaves the stamp untouched.
    if (!o.stamp.empty()) std::ofstream(o.stamp) << work.size() << " pictures\n";
    std::printf("picgen: %zu pictures in %s\n", work.size(), o.resources.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 5 && args[0] == "--preview") {
        int w = 600, h = 400;
        // Both sides must lie in 1..4096, checked before the canvas is created.
        if (std::sscanf(args[3].c_str(), "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0 || w > 4096 || h > 4096) return usage();
        Canvas c(w, h);
        if (!Studio::paint(args[1], std::strtoull(args[2].c_str(), nullptr, 10), c)) {
            std::fprintf(stderr, "picgen: unknown style %s\n", args[1].c_str());
            return 2;
        }
        return c.savePng(args[4]) ? 0 : 1;
    }
    if (args.size() >= 2 && args[0] == "--check") {
        for (size_t i = 1; i < args.size(); ++i)
            if (auto c = Canvas::loadPng(args[i])) {
                const TileFairness f(*c);
                std::printf("%-48s flattest %6.2f (tile %2d)  closest %6.2f (tiles %2d,%2d)  near-identical %zu:", args[i].c_str(),
                            f.flattestTile(), f.flattestIndex(), f.closestPair(), f.closestA(), f.closestB(), f.nearPairs().size());
                for (const auto& [a, b] : f.nearPairs()) std::printf(" %d-%d", a, b);
                std::printf("\n");
            }
        return 0;
    }
    if (args.size() >= 4 && args[0] == "--sheet") {
        // atoi gives 0 for text that isn't a number, which these minimums turn into one column and
        // a cell of 16.
        ContactSheet sheet(std::max(1, std::atoi(args[2].c_str())), std::max(16, std::atoi(args[3].c_str())));
        for (size_t i = 4; i < args.size(); ++i)
            if (auto c = Canvas::loadPng(args[i])) sheet.add(*c);
        return sheet.render().savePng(args[1]) ? 0 : 1;
    }
    if (args.size() >= 3 && args[0] == "--board") {
        // Each picture cut as the puzzle cuts it and its tiles shuffled, a gap between them, to
        // judge whether every tile can be placed by looking at it.
        std::vector<Canvas> boards;
        for (size_t i = 2; i < args.size(); ++i)
            if (auto c = Canvas::loadPng(args[i])) {
                const bool portrait = c->width() <= 400;
                const int cols = portrait ? 4 : 6, rows = portrait ? 6 : 4, tw = c->width() / cols, th = c->height() / rows, gap = 4;
                std::vector<int> order(static_cast<size_t>(cols * rows));
                for (size_t k = 0; k < order.size(); ++k) order[k] = static_cast<int>(k);
                // Seeded from the path as typed, not from the clock or the picture's content.
                Rng rng(Rng::hash(args[i]));
                // Fisher-Yates shuffle from the last slot down; afterwards order[k] is the source
                // tile shown in slot k.
                for (size_t k = order.size() - 1; k > 0; --k) std::swap(order[k], order[static_cast<size_t>(rng.below(static_cast<int>(k) + 1))]);
                // One gap before each tile and one after the last: a 600 x 400 picture has 100 x
                // 100 tiles and gives a board of 628 x 420.
                Canvas board(cols * (tw + gap) + gap, rows * (th + gap) + gap, Color{0.15f, 0.15f, 0.17f});
                for (int k = 0; k < cols * rows; ++k) {
                    const int from = order[static_cast<size_t>(k)];
                    board.draw(c->cropped((from % cols) * tw, (from / cols) * th, tw, th), gap + (k % cols) * (tw + gap), gap + (k / cols) * (th + gap));
                }
                boards.push_back(std::move(board));
            }
        // One to three columns, as many as there are boards; the lower limit covers the case where
        // no picture loaded.
        ContactSheet sheet(std::min<int>(3, static_cast<int>(std::max<size_t>(1, boards.size()))), 620);
        for (const Canvas& b : boards) sheet.add(b);
        return sheet.render().savePng(args[1]) ? 0 : 1;
    }
    if (args.size() == 1 && args[0] == "--styles") {
        for (const auto& s : Studio::styles()) std::printf("%s\n", s.c_str());
        return 0;
    }
    Options o;
    // Options come in name and value pairs. A mode above given the wrong number of arguments also
    // ends up here, where its name is unknown and leads to the usage text.
    for (size_t i = 0; i + 1 < args.size(); i += 2) {
        const std::string& k = args[i];
        const std::string& v = args[i + 1];
        if (k == "--resources") o.resources = v;
        else if (k == "--arts") o.arts = v;
        else if (k == "--sounds") o.sounds = v;
        else if (k == "--stamp") o.stamp = v;
        else if (k == "--sheets") o.sheets = v;
        else if (k == "--jobs") o.jobs = static_cast<unsigned>(std::max(0, std::atoi(v.c_str())));
        else return usage();
    }
    // The loop skips a trailing name without a value, so the odd count is caught here.
    if (args.size() % 2 != 0 || o.resources.empty() || o.arts.empty() || o.sounds.empty()) return usage();
    return generate(o);
}
