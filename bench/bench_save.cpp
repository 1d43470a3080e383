// saveAll and loadAll of a large save: 24 worlds, 200 arts, 16 tracks, 20 queue records and
// 50 diagnostic lines, with the store's flushes to the disk on and off; and the memory of a
// store holding millions of tiny keys.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "BenchSummary.h"
#include "data/DatabaseManager.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/ByteCodec.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/SaveFileStore.h"

using namespace Quillory;

namespace {

const engine::DateTime BASE = engine::DateTime::fromCivil(2024, 5, 1, 12, 0, 0);

void fillLargeSave(DatabaseManager& db) {
    db.initializeDataList();
    db.playerStatsData->createdAt = BASE;
    db.playerTicketData->healedAt = BASE;
    db.playerTicketData->_cheat_ = "3";
    db.playerCoinData->amount = 3019898880.0;
    db.playerCoinData->_cheat_ = "3019898880";
    for (int w = 1; w <= 24; ++w) {
        auto world = std::make_shared<WorldData>();
        world->world_id = w;
        world->status = 1;
        world->is_clear = w < 20;
        db.worldDataList.push_back(world);
    }
    for (int i = 0; i < 200; ++i) {
        auto art = std::make_shared<ArtData>();
        art->art_id = 100 + i;
        art->status = 2;
        art->createdAt = BASE.addSeconds(-i * 3600.0);
        art->updatedAt = BASE.addSeconds(-i * 60.0);
        art->high_score = 1 + i % 3;
        db.artDataList.push_back(art);
    }
    for (int i = 1; i <= 16; ++i) {
        auto sound = std::make_shared<SoundData>();
        sound->sound_id = i;
        sound->playlist_status = i % 2;
        db.soundDataList.push_back(sound);
    }
    auto board = std::make_shared<BonusConcentrationData>();
    board->bonus_id = 1;
    board->cardIds->assign(16, 1000);
    board->cardStatuses->assign(16, 0);
    board->status = 1;
    db.bonusConcentrationDataList.push_back(board);
    for (int i = 1; i <= 20; ++i) {
        auto q = std::make_shared<QueueData>();
        q->id = i;
        q->type = "ATTACH_BONUSTICKET";
        q->value = 1;
        q->status = 1;
        db.queueDataList.push_back(q);
    }
    for (int i = 0; i < 50; ++i) {
        auto line = std::make_shared<DebugData>();
        line->message = "PUZZLE_START.art_id=" + std::to_string(100 + i);
        line->createdAt = BASE.addSeconds(i);
        db.debugDataList.push_back(line);
    }
}

std::filesystem::path benchFolder(const char* name) {
    static std::random_device rd;
    auto dir = std::filesystem::temp_directory_path() / ("quillory-bench-" + std::to_string(rd()) + "-" + name);
    std::filesystem::create_directories(dir);
    return dir;
}

engine::Ref<DatabaseManager> largeSave(const std::filesystem::path& dir) {
    engine::DataFolder::set(dir);
    auto db = DatabaseManager::i();
    if (db->artDataList.empty()) fillLargeSave(*db);
    db->saveAll();
    db->saveDebugData();
    return db;
}

void BM_SaveAll(benchmark::State& state) {
    engine::AtomicFile::setSyncEnabled(state.range(0) != 0);
    auto dir = benchFolder("save");
    auto db = largeSave(dir);
    for (auto _ : state) benchmark::DoNotOptimize(db->saveAll());
    state.counters["file_bytes"] = double(std::filesystem::file_size(dir / "SaveFile.kvs"));
    engine::AtomicFile::setSyncEnabled(true);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveAll)->ArgName("fsync")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The bytes saveAll writes, written durably by plain POSIX calls (temporary file, write,
// fsync, rename, fsync of the folder): the least a durable save of that file costs.
void BM_PlainDurableWriteOfTheSameBytes(benchmark::State& state) {
    auto dir = benchFolder("plain");
    largeSave(dir);
    std::ifstream in(dir / "SaveFile.kvs", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string tmp = (dir / "plain.tmp").string(), target = (dir / "plain.kvs").string();
    for (auto _ : state) {
        int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size())) state.SkipWithError("write failed");
        ::fsync(fd);
        ::close(fd);
        ::rename(tmp.c_str(), target.c_str());
        int folder = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
        ::fsync(folder);
        ::close(folder);
    }
    state.counters["file_bytes"] = double(bytes.size());
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PlainDurableWriteOfTheSameBytes)->Unit(benchmark::kMicrosecond);

// The file already read by this process, as in every scene after the first.
void BM_LoadAll(benchmark::State& state) {
    auto dir = benchFolder("load");
    auto db = largeSave(dir);
    for (auto _ : state) {
        db->loadAll();
        benchmark::DoNotOptimize(db->artDataList.data());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadAll)->Unit(benchmark::kMicrosecond);

// The file read from the disk first, as at the game's start: two folders with the same save,
// switched every time, so the store has to open the file again.
void BM_LoadAllFromFile(benchmark::State& state) {
    auto a = benchFolder("cold-a");
    auto b = benchFolder("cold-b");
    auto db = largeSave(a);
    largeSave(b);
    bool flip = false;
    for (auto _ : state) {
        engine::DataFolder::set((flip = !flip) ? b : a);
        db->loadAll();
        benchmark::DoNotOptimize(db->artDataList.data());
    }
    std::filesystem::remove_all(a);
    std::filesystem::remove_all(b);
}
BENCHMARK(BM_LoadAllFromFile)->Unit(benchmark::kMicrosecond);

// A save file at the size limit made of millions of tiny entries (a boolean under a 4-byte
// key: 10 bytes each), written directly in the store's layout.
std::filesystem::path tinyKeysFile(const std::filesystem::path& dir, uint32_t count) {
    std::vector<uint8_t> file = {'Q', 'K', 'V', 'S', 1};
    file.reserve(size_t(count) * 10 + 16);
    engine::bytes::putU32(file, count);
    for (uint32_t n = 0; n < count; ++n) {
        file.push_back(4);  // a boolean
        engine::bytes::putU32(file, 4);
        // Big-endian, so that the keys come in the file's own (sorted) order.
        for (int i = 3; i >= 0; --i) file.push_back(uint8_t(n >> (8 * i)));
        file.push_back(n & 1);
    }
    engine::bytes::putU32(file, engine::SaveFileStore::checksum(file));
    auto path = dir / "SaveFile.kvs";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    return path;
}

long residentKilobytes(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) return std::strtol(line.c_str() + std::strlen(field), nullptr, 10);
    return 0;
}

// The memory a store of millions of tiny keys costs beyond the program's own: opened, one key
// read and one written back (the whole file encoded again), in a child process whose peak
// resident size is its own. At most four times the file's size.
void BM_ManyTinyKeysPeakMemory(benchmark::State& state) {
    auto dir = benchFolder("tiny");
    const auto file = tinyKeysFile(dir, 6'500'000);
    const double fileBytes = double(std::filesystem::file_size(file));
    double peak = 0;
    for (auto _ : state) {
        int out[2];
        if (::pipe(out) != 0) state.SkipWithError("no pipe");
        pid_t pid = ::fork();
        if (pid == 0) {
            ::close(out[0]);
            long before = residentKilobytes("VmRSS:");
            engine::SaveFileStore store(file);
            bool ok = store.getBool(std::string("\0\0\0\1", 4)) && store.setBool("extra", true);
            long grown = ok ? residentKilobytes("VmHWM:") - before : -1;
            ssize_t n = ::write(out[1], &grown, sizeof grown);
            std::_Exit(n == sizeof grown ? 0 : 1);
        }
        ::close(out[1]);
        long grown = -1;
        if (::read(out[0], &grown, sizeof grown) != sizeof grown || grown < 0) state.SkipWithError("the child failed");
        ::close(out[0]);
        ::waitpid(pid, nullptr, 0);
        peak = double(grown) * 1024;
    }
    state.counters["file_bytes"] = fileBytes;
    state.counters["peak_bytes"] = peak;
    state.counters["peak_per_file_byte"] = peak / fileBytes;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ManyTinyKeysPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace


// Every saveAll logs "SAVED"; the log's console copy goes to /dev/null so that the terminal's
// speed is not measured. The results go to stdout as usual.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    int console = ::dup(2);
    int devnull = ::open("/dev/null", O_WRONLY);
    ::dup2(devnull, 2);
    auto reporter = summaryReporter("save on a clear (saveAll, durable)", "BM_SaveAll/fsync:1",
                                    "BM_PlainDurableWriteOfTheSameBytes", "us wall", true);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    ::dup2(console, 2);
    benchmark::Shutdown();
    return 0;
}
