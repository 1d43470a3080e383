/*
 * Fills four lists of shared records from three CSV tables. Each table goes through the same path:
 * its text is loaded, parsed and checked for the needed columns, then a reader turns the rows into
 * records and drops bad rows one at a time. Worlds have no table of their own: they are collected
 * from the world ids of the arts, so the arts must be read first. A table that fails leaves its
 * own list empty and does not stop the tables after it.
 */
#include "master/MasterManager.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "foundation/Singletons.h"
#include "master/CSVParser.h"
#include "master/CultureNormalizer.h"
#include "master/StringUtil.h"

namespace Quillory {

namespace {

// A table's rows, or none when the table is missing or lacks a column that is read.
std::optional<std::vector<CSVRow>> readTable(const char* path, std::initializer_list<const char*> columns) {
    auto text = CSVParser::loadCSV(path);
    if (!text) {
        Log::error(Log::format("{0} is missing; the table stays empty", {path}));
        return std::nullopt;
    }
    auto rows = CSVParser::parse(*text);
    // This check must come before the column check, which looks at the first row. The empty result
    // still counts as a value, so the reader runs over no rows and gives an empty list.
    if (rows.empty()) {
        // An empty table leaves the game without arts, tracks or frames: say so plainly.
        Log::error(Log::format("{0} has no rows; the table stays empty", {path}));
        return rows;
    }
    // The first row can speak for the whole table, since the parser keys every row by the same
    // header and drops lines with a different cell count.
    for (const char* column : columns)
        if (!rows.front().has(column)) {
            Log::error(Log::format("{0} has no column \"{1}\"; the table stays empty", {path, column}));
            return std::nullopt;
        }
    return rows;
}

// A cell read as an integer; a row whose cell is not one is skipped with the reader's warning.
std::optional<int32_t> intCell(const CSVRow& row, const char* column) {
    // A missing column reads as an empty cell, which is no integer either, so it ends in the same
    // warning.
    auto value = CultureNormalizer::parseInt(row.value(column));
    if (!value) Log::warning(Log::format("can't load: {0} ({1} is not an integer)", {row.line(), column}));
    return value;
}

// A resource name from a table must stay inside the folder it is looked up in; anything that
// could climb out or name an absolute path is refused and reads as missing.
std::string confinedName(const CSVRow& row, const char* column) {
    std::string name = row.value(column);
    // An empty name passes without a warning, so callers see the same empty text for a blank cell
    // and for a refused name.
    if (name.empty() || engine::Resources::isSafePath(name)) return name;
    Log::warning(Log::format("{0} \"{1}\" refused: a resource name may not climb out of its folder", {column, name}));
    return {};
}

}  // namespace

engine::Ref<MasterManager> MasterManager::getInstance() {
    return Plover::namedInstance(instance, "MASTER_MANAGER", false, &MasterManager::load);
}

void MasterManager::load() {
    CultureNormalizer::normalize();

    // Each list is cleared before its table is read, so a repeated load with a failing table ends
    // empty instead of keeping old records.
    artMasterList.clear();
    if (auto rows = readTable("Masters/ArtMaster", {"is_active", "art_id", "world_id", "art_title", "art_title_en",
                                                    "file_name", "description", "description_en"}))
        artMasterList = readArtMasterList(*rows);

    worldMasterList = makeWorldMasterList(artMasterList);

    soundMasterList.clear();
    if (auto rows = readTable("Masters/SoundMaster", {"sound_id", "sound_name", "file_name", "jacket_file_name",
                                                      "world_clear_count", "sort", "is_active"}))
        soundMasterList = readSoundMasterList(*rows);

    frameMasterList.clear();
    if (auto rows = readTable("Masters/FrameMaster", {"frame_id", "file_name"})) frameMasterList = readFrameMasterList(*rows);
}

std::vector<std::shared_ptr<ArtMaster>> MasterManager::readArtMasterList(const std::vector<CSVRow>& rows) {
    std::vector<std::shared_ptr<ArtMaster>> list;
    for (const auto& row : rows) {
        auto active = intCell(row, "is_active");
        // Tested before the other cells, so an inactive row is skipped without warnings about its
        // ids.
        if (!active || *active != 1) continue;
        auto art_id = intCell(row, "art_id");
        if (!art_id) continue;
        if (*art_id >= FIRST_PLAYER_ART_ID) {
            Log::warning("ArtMaster: art_id " + CultureNormalizer::toString(int64_t(*art_id)) +
                         " lies in the range of the player's own pictures; the row is skipped");
            continue;
        }
        auto world_id = intCell(row, "world_id");
        if (!world_id) continue;

        auto art = std::make_shared<ArtMaster>();
        art->art_id = *art_id;
        art->world_id = *world_id;
        art->art_name = row.value("art_title");
        art->art_name_en = row.value("art_title_en");
        art->file_name = confinedName(row, "file_name");
        art->description = deseriliazeTags(row.value("description"));
        art->description_en = deseriliazeTags(row.value("description_en"));
        list.push_back(art);

        // An art with a zero or negative world id is logged but stays in the list; it just creates
        // no world.
        if (art->world_id <= 0) {
            Log::log(CultureNormalizer::toString(int64_t(art->art_id)));
            Log::warning("world_id = 0を検出しました。");
        }
    }
    return list;
}

std::vector<std::shared_ptr<WorldMaster>> MasterManager::makeWorldMasterList(const std::vector<std::shared_ptr<ArtMaster>>& arts) {
    std::vector<std::shared_ptr<WorldMaster>> list;
    for (const auto& art : arts) {
        if (art->world_id <= 0) {
            Log::log("world_id=0を検出しました。");
            continue;
        }
        // Arts beyond the last allowed world stay in the art list, but no world is made for them.
        if (art->world_id > MAX_WORLD_ID) continue;
        bool known = std::any_of(list.begin(), list.end(), [&](const auto& w) { return w->world_id == art->world_id; });
        if (known) continue;
        auto world = std::make_shared<WorldMaster>();
        world->world_id = art->world_id;
        world->world_name = CultureNormalizer::toPadded(art->world_id, 3);
        world->price_id = art->world_id;
        list.push_back(world);
    }
    // Worlds were added in the order the arts first mention them; the page numbers below need them
    // ascending by id.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->world_id < b->world_id; });
    // The page follows the position in the list, not the id. Indexes 0 to 11 give page 1 and index
    // 12 gives page 2; if world 5 has no arts, world 13 moves up to index 11 and lands on page 1.
    for (size_t i = 0; i < list.size(); ++i) list[i]->page_id = int32_t(i / WORLDS_PER_PAGE) + 1;
    return list;
}

std::vector<std::shared_ptr<SoundMaster>> MasterManager::readSoundMasterList(const std::vector<CSVRow>& rows) {
    std::vector<std::shared_ptr<SoundMaster>> list;
    for (const auto& row : rows) {
        auto sound_id = intCell(row, "sound_id");
        if (!sound_id) continue;
        auto clears = intCell(row, "world_clear_count");
        if (!clears) continue;
        auto sort = intCell(row, "sort");
        if (!sort) continue;
        // Read after the other numbers, so an inactive track with a broken number still logs a
        // warning.
        auto active = intCell(row, "is_active");
        if (!active) continue;

        auto sound = std::make_shared<SoundMaster>();
        sound->sound_id = *sound_id;
        sound->sound_name = row.value("sound_name");
        sound->file_name = confinedName(row, "file_name");
        sound->jacket_file_name = confinedName(row, "jacket_file_name");
        sound->world_clear_count = *clears;
        sound->sort = *sort;
        if (*active == 1) list.push_back(sound);
    }
    return list;
}

std::vector<std::shared_ptr<FrameMaster>> MasterManager::readFrameMasterList(const std::vector<CSVRow>& rows) {
    std::vector<std::shared_ptr<FrameMaster>> list;
    for (const auto& row : rows) {
        auto frame_id = intCell(row, "frame_id");
        if (!frame_id) continue;
        auto frame = std::make_shared<FrameMaster>();
        frame->frame_id = *frame_id;
        frame->file_name = confinedName(row, "file_name");
        // Copied after the name was checked, so a refused file name leaves both texts empty.
        frame->frame_name = frame->file_name;
        list.push_back(frame);
    }
    return list;
}

// The passes run one after another over the whole text. No character they insert occurs in a tag,
// so one pass cannot create a tag for a later one: "a<c>b<br>c" becomes "a,b", a line feed and
// "c".
std::string MasterManager::deseriliazeTags(std::string text) {
    text = StringUtil::replaceAll(text, "\u00A5", "\n");
    text = StringUtil::replaceAll(text, "\uFF0C", ",");
    text = StringUtil::replaceAll(text, "<br>", "\n");
    text = StringUtil::replaceAll(text, "<comma>", ",");
    text = StringUtil::replaceAll(text, "<c>", ",");
    text = StringUtil::replaceAll(text, "<sc>", ";");
    text = StringUtil::replaceAll(text, "<dq>", "\"");
    return text;
}

}  // namespace Quillory
