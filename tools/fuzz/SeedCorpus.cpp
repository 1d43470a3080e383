// Writes a starting corpus for SaveReaderFuzzer: a whole save file of a small player, and each
// of its record values as raw record bytes and as stored Base64 text.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "data/ArtData.h"
#include "data/BonusConcentrationData.h"
#include "data/PlayerStatsData.h"
#include "data/PlayerTicketData.h"
#include "data/QueueData.h"
#include "engine/platform/Base64.h"
#include "engine/platform/RecordWriter.h"
#include "engine/platform/SaveFileStore.h"

using namespace Quillory;

namespace {
// Binary mode keeps each byte as it is on platforms that translate line ends, and truncation
// replaces a seed from an earlier run.
void writeFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS_DIR\n", argv[0]);
        return 2;
    }
    std::filesystem::path dir = argv[1];
    // Creates missing parent folders too and accepts a folder that already exists.
    std::filesystem::create_directories(dir);
    // One fixed time serves all date fields, so the seeds do not change with the clock.
    const engine::DateTime at = engine::DateTime::fromCivil(2024, 5, 1, 12, 0, 0);

    auto stats = std::make_shared<PlayerStatsData>();
    stats->play_time = 12.5;
    stats->login_count = 2;
    stats->loginedAt = at;
    stats->createdAt = at;
    auto ticket = std::make_shared<PlayerTicketData>();
    ticket->amount = 2;
    ticket->_cheat_ = "2";
    ticket->healedAt = at;
    std::vector<std::shared_ptr<ArtData>> arts;
    // Gives ids 110, 111 and 112 with statuses and high scores 0, 1 and 2, so the list's entries
    // differ from each other.
    for (int i = 0; i < 3; ++i) {
        auto art = std::make_shared<ArtData>();
        art->art_id = 110 + i;
        art->status = i;
        art->createdAt = at;
        art->updatedAt = at;
        art->high_score = i;
        arts.push_back(art);
    }
    // The card lists are assigned through their pointers below, so a new board must already own
    // both of them.
    auto board = std::make_shared<BonusConcentrationData>();
    board->bonus_id = 1;
    *board->cardIds = {7, 7, 1001, 1000};
    *board->cardStatuses = {0, 10, 11, 21};
    board->status = 1;
    std::vector<std::shared_ptr<BonusConcentrationData>> boards{board};
    std::vector<std::shared_ptr<QueueData>> queue;
    auto q = std::make_shared<QueueData>();
    q->id = 1;
    q->type = "ATTACH_BONUSTICKET";
    q->value = 1;
    q->status = 1;
    queue.push_back(q);

    // Each name serves as the key in the save file and as the stem of the seed's file names. Names
    // ending in List hold bytes from writeList, the others a single record.
    std::vector<std::pair<std::string, std::vector<uint8_t>>> records{
        {"PlayerStatsData", engine::RecordWriter::write(stats.get())},
        {"PlayerTicketData", engine::RecordWriter::write(ticket.get())},
        {"ArtDataList", engine::RecordWriter::writeList(arts)},
        {"BonusConcentrationDataList", engine::RecordWriter::writeList(boards)},
        {"QueueDataList", engine::RecordWriter::writeList(queue)},
    };
    engine::SaveFileStore::Values values;
    // Each record goes out three ways: PlayerStatsData becomes PlayerStatsData.rec with raw bytes,
    // PlayerStatsData.b64 with their text, and an entry with that text in the whole save.
    for (const auto& [key, bytes] : records) {
        std::string text = engine::Base64::encode(bytes);
        values[key] = text;
        writeFile(dir / (key + ".rec"), bytes);
        writeFile(dir / (key + ".b64"), std::vector<uint8_t>(text.begin(), text.end()));
    }
    // Adds a bool, an integer and a float, so the save holds more than text values. The cast and
    // the f suffix fix the type that is stored.
    values["GDPR_AGREEMENT"] = true;
    values["count"] = int32_t(3);
    values["volume"] = 0.8f;
    // Written last, once values holds the records and the plain settings together.
    writeFile(dir / "SaveFile.kvs", engine::SaveFileStore::encode(values));
    return 0;
}
