// libFuzzer target for the save file as the game reads it: the store's decoder, the records in
// every value, and a scene's DatabaseManager loading the file beside a whole previous save.
// Before decoding, the input's closing checksum is recomputed, so that mutations reach the
// entries and records instead of dying at the checksum.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "RecordReading.h"
#include "data/DatabaseManager.h"
#include "data/PlayerBonusTicketDataLogic.h"
#include "data/PlayerCoinDataLogic.h"
#include "data/PlayerConfigDataLogic.h"
#include "data/PlayerTicketDataLogic.h"
#include "data/StatsService.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/SaveFileStore.h"
#include "engine/testing/Harness.h"

namespace {

void writeFile(const std::filesystem::path& file, std::span<const uint8_t> bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

struct Game {
    engine::Harness h;
    std::filesystem::path folder;
    std::vector<uint8_t> previous;  // a whole save of a small player, the generation before

    Game() {
        // The harness keeps every warning; across millions of inputs that would fill memory.
        Log::setSink(nullptr, nullptr);
        engine::AtomicFile::setSyncEnabled(false);
        folder = h.dataDir();
        auto db = Quillory::DatabaseManager::i();
        db->initializeDataList();
        db->saveAll();
        db->saveDebugData();
        std::ifstream in(folder / "SaveFile.kvs", std::ios::binary);
        previous.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        engine::World::get().unloadScene();
    }

    void load(std::span<const uint8_t> file) {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
            if (entry.path().filename().string().rfind("SaveFile.kvs", 0) == 0) std::filesystem::remove(entry.path(), ec);
        writeFile(folder / "SaveFile.kvs.prev", previous);
        writeFile(folder / "SaveFile.kvs", file);
        auto db = Quillory::DatabaseManager::i();
        db->loadAll();
        // A scene that skipped initializeDataList reads stand-ins; then the usual start-up.
        Quillory::PlayerTicketDataLogic::getAmount();
        Quillory::PlayerConfigDataLogic::getLanguage();
        db->initializeDataList();
        Quillory::PlayerTicketDataLogic::heal();
        Quillory::PlayerCoinDataLogic::attach(1);
        Quillory::PlayerBonusTicketDataLogic::getAmount();
        Quillory::StatsService::getInstance()->init();
        if (!db->saveAll()) __builtin_trap();
        engine::World::get().unloadScene();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Game game;
    std::vector<uint8_t> bytes(data, data + size);
    if (bytes.size() >= 13 && bytes[0] == 'Q' && bytes[1] == 'K' && bytes[2] == 'V' && bytes[3] == 'S') {
        uint32_t crc = engine::SaveFileStore::checksum(std::span<const uint8_t>(bytes).first(bytes.size() - 4));
        for (int i = 0; i < 4; ++i) bytes[bytes.size() - 4 + size_t(i)] = uint8_t(crc >> (8 * i));
    }
    if (auto values = engine::SaveFileStore::decode(bytes)) {
        // A file that reads must write back into one that reads.
        if (!engine::SaveFileStore::decode(engine::SaveFileStore::encode(*values))) __builtin_trap();
        for (const auto& [key, value] : *values)
            if (auto* text = std::get_if<std::string>(&value)) RecordReading::readStoredText(*text);
    }
    RecordReading::readRecordBytes(bytes);
    game.load(bytes);
    return 0;
}
