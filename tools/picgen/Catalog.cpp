/*
 * Turns two CSV tables and a fixed set of pictures into a list of commissions. Accepted rows
 * become a path plus a closure, and nothing is drawn here: a canvas comes into being when a caller
 * runs the paint function. A missing column or a bad row ends the build with a reason in error.
 * Entries appended before such a failure stay in out, so a caller should use the list only after a
 * true result.
 */
#include "Catalog.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "CsvTable.h"
#include "JacketPainter.h"
#include "PartsPainter.h"
#include "Studio.h"

namespace Picgen {

namespace {

// File names are joined to resource folders: letters, digits and underscores only, so no
// table row can reach outside its folder.
bool safeName(const std::string& name) {
    // Capitals, dots, slashes and hyphens all fail, so "art_07" passes while "Art-07" does not. 64
    // characters is the longest name accepted; the ".png" is added later and does not count.
    if (name.empty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
}

// from_chars reads decimal digits without skipping spaces or taking a sign, and reports empty text
// or a value beyond 64 bits through ec. The pointer check rejects trailing text: "12x" parses as
// 12 but stops before the end.
bool parseSeed(const std::string& text, uint64_t& seed) {
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
    return ec == std::errc() && ptr == text.data() + text.size();
}

// The closure copies the style, seed and size, because it runs long after the table row behind
// these references is gone.
Commission artwork(const std::string& path, const std::string& style, uint64_t seed, int w, int h) {
    return {path, [=] {
                Canvas c(w, h);
                Studio::paint(style, seed, c);
                return c;
            }};
}

struct SketchArt {
    const char* name;
    const char* style;
};

// The Arts mini-game's pictures; each name says its genre.
const SketchArt kSketchArts[] = {
    {"landscape_00", "mountain_morning"}, {"landscape_01", "sea_sunset"},     {"landscape_02", "autumn_forest"},
    {"landscape_03", "flower_field"},     {"landscape_04", "mountain_night"}, {"landscape_05", "sailboats"},
    {"landscape_06", "desert_dunes"},     {"landscape_07", "winter_village"}, {"landscape_08", "rolling_hills"},
    {"landscape_09", "waterfall"},        {"landscape_10", "lighthouse_night"}, {"landscape_11", "tropical_beach"},
    {"landscape_12", "mountain_noon"},    {"landscape_13", "aurora"},         {"landscape_14", "cliff_coast"},
    {"landscape_15", "mountain_sunset"},  {"landscape_16", "milky_way"},      {"landscape_17", "balloons"},
    {"landscape_18", "moonrise"},         {"landscape_19", "harbour_town"},   {"landscape_20", "city_dusk"},
    {"fantasy_00", "floating_islands"},   {"fantasy_01", "fairy_castle"},     {"fantasy_02", "mushroom_forest"},
    {"fantasy_03", "crystal_cave"},       {"fantasy_04", "dragon_sky"},       {"animal_00", "fox"},
    {"animal_01", "owl"},                 {"still_00", "fruit_bowl"},         {"still_01", "flower_vase"},
    {"still_02", "bottles"},              {"still_03", "tea_table"},          {"human_00", "parasol_walk"},
};

bool addArts(const std::string& path, std::vector<Commission>& out, std::string& error) {
    auto table = CsvTable::load(path, error);
    if (!table) return false;
    for (const char* col : {"art_id", "file_name", "style", "orientation", "seed"})
        if (!table->has(col)) {
            error = path + ": no column " + col;
            return false;
        }
    // One malformed line refuses the whole table before any row becomes a commission; only the
    // first such line is quoted.
    if (!table->malformed().empty()) {
        error = path + ": malformed line: " + table->malformed().front();
        return false;
    }
    // Both sets span the two orientations, so a landscape and a portrait picture cannot share a
    // file name even though they go to different folders.
    std::set<std::string> names, ids;
    for (const auto& row : table->rows()) {
        const std::string& name = row.at("file_name");
        const std::string& style = row.at("style");
        const std::string& orientation = row.at("orientation");
        uint64_t seed = 0;
        // The chain stops at the first check that fails. Since error doubles as the failure flag,
        // it must be empty when the loop starts, or the first row is refused.
        if (!safeName(name)) error = "unsafe file_name \"" + name + "\"";
        else if (!names.insert(name).second) error = "file_name used twice: " + name;
        else if (!ids.insert(row.at("art_id")).second) error = "art_id used twice: " + row.at("art_id");
        else if (!Studio::knows(style)) error = "unknown style \"" + style + "\" for " + name;
        else if (orientation != "landscape" && orientation != "portrait") error = "bad orientation for " + name;
        else if (!parseSeed(row.at("seed"), seed)) error = "bad seed for " + name;
        if (!error.empty()) {
            error = path + ": " + error;
            return false;
        }
        const bool portrait = orientation == "portrait";
        out.push_back(artwork(std::string(portrait ? "Sprites/Pictures_portrait/" : "Sprites/Pictures/") + name + ".png", style, seed,
                              portrait ? 400 : 600, portrait ? 600 : 400));
    }
    return true;
}

// Unlike art names, a jacket name may occur in several rows; the set lets the first one through
// and skips the repeats without an error.
bool addJackets(const std::string& path, std::vector<Commission>& out, std::string& error) {
    auto table = CsvTable::load(path, error);
    if (!table) return false;
    if (!table->has("jacket_file_name")) {
        error = path + ": no column jacket_file_name";
        return false;
    }
    std::set<std::string> seen;
    for (const auto& row : table->rows()) {
        const std::string& name = row.at("jacket_file_name");
        if (!safeName(name)) {
            error = path + ": unsafe jacket_file_name \"" + name + "\"";
            return false;
        }
        if (seen.insert(name).second)
            out.push_back({"Sprites/CDs/" + name + ".png", [name] { return JacketPainter::paint(name); }});
    }
    return true;
}

}  // namespace

bool Catalog::build(const std::string& artTable, const std::string& soundTable, std::vector<Commission>& out,
                    std::string& error) {
    if (!addArts(artTable, out, error) || !addJackets(soundTable, out, error)) return false;
    out.push_back(artwork("Sprites/Tutorial/tutorial_v2.png", "balloons", 2, 400, 600));
    out.push_back({"Sprites/Parts/puzzle_selTex_x1.png", [] { return PartsPainter::blockOverlay(); }});
    for (int i = 1; i <= 4; ++i)
        out.push_back({"Brakken/data/Sprites/Sames/0" + std::to_string(i) + ".png", [i] { return PartsPainter::samesEmblem(i); }});
    // Seeds follow the position in kSketchArts: landscape_00 gets 7001 and fantasy_00, the 22nd
    // entry, gets 7022. Append new entries at the end, since inserting one shifts the seed of
    // every later picture.
    uint64_t seed = 7001;
    for (const SketchArt& a : kSketchArts)
        out.push_back(artwork(std::string("Brakken/data/Sprites/Arts/") + a.name + ".png", a.style, seed++, 600, 400));
    return true;
}

// These must match the prefixes used by addArts and addJackets. Folders holding fixed pictures
// stay out, because no table row accounts for their contents.
std::vector<std::string> Catalog::tableFolders() { return {"Sprites/Pictures", "Sprites/Pictures_portrait", "Sprites/CDs"}; }

}  // namespace Picgen
