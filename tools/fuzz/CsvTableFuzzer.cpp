// libFuzzer target for the CSV reader and the master tables built from it: any text becomes
// rows, and rows become art, world, sound and frame records, with log lines and never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"
#include "master/CSVParser.h"
#include "master/MasterManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto rows = CSVParser::parse(text);
    auto arts = Quillory::MasterManager::readArtMasterList(rows);
    auto worlds = Quillory::MasterManager::makeWorldMasterList(arts);
    for (const auto& w : worlds)
        if (w->world_id < 1 || w->world_id > Quillory::MasterManager::MAX_WORLD_ID || w->page_id < 1) __builtin_trap();
    Quillory::MasterManager::readSoundMasterList(rows);
    Quillory::MasterManager::readFrameMasterList(rows);
    for (const auto& row : rows) {
        CSVParser::toInt(row.value("art_id"));
        CSVParser::toFloat(row.value("sort"));
        CSVParser::toBool(row.value("is_active"));
        Quillory::MasterManager::deseriliazeTags(row.value("description"));
    }
    // What the writer makes of the rows reads back as rows again.
    CSVParser::parse(CSVParser::toCSV(rows));
    return 0;
}
