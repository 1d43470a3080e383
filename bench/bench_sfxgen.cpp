// How long the build spends synthesising its sounds: the whole content set as the build makes
// it, and its parts (one piece composed and rendered, one piece encoded, every effect).
#include <benchmark/benchmark.h>

#include "AudioFileWriter.h"
#include "Composer.h"
#include "ContentGenerator.h"
#include "ContentPlan.h"
#include "Rng.h"
#include "ScoreRenderer.h"
#include "SoundEffects.h"
#include "SoundMasterTable.h"
#include "StyleCatalogue.h"

#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The process id keeps two runs at once out of each other's files. Within one process each call
// gives the same path, so a benchmark that writes here removes the folder before it returns.
fs::path scratchFolder()
{
    return fs::temp_directory_path() / ("quillory_bench_sfxgen_" + std::to_string(getpid()));
}

// Reads the music names from the table at SFXGEN_SOUND_MASTER, a path set when the benchmark is
// compiled. The warnings gathered on the way are dropped.
std::vector<Sfxgen::ContentItem> fullPlan()
{
    std::vector<std::string> warnings;
    auto music = Sfxgen::SoundMasterTable::readMusicFileNames(SFXGEN_SOUND_MASTER, warnings);
    return Sfxgen::ContentPlan::build(music);
}

// The plan is built before the timed loop and the folder is removed after it, so only generate()
// is measured. The "files" counter holds the last iteration's count, not a sum.
void BM_GenerateAllContent(benchmark::State& state)
{
    auto items = fullPlan();
    unsigned threads = static_cast<unsigned>(state.range(0));
    fs::path root = scratchFolder();
    size_t written = 0;
    for (auto _ : state) {
        auto report = Sfxgen::ContentGenerator::generate(root, items, threads);
        written = report.written;
        if (!report.errors.empty())
            state.SkipWithError(report.errors.front().c_str());
    }
    fs::remove_all(root);
    state.counters["files"] = static_cast<double>(written);
}
// hardware_concurrency() may return 0, which max turns into 1; on a machine with two threads the
// third run repeats Arg(2). Wall time is reported because the main thread's CPU time would leave
// out work done on other threads.
BENCHMARK(BM_GenerateAllContent)->Arg(1)->Arg(2)->Arg(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())))->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_ComposeAndRenderPiece(benchmark::State& state, const char* piece)
{
    double seconds = 0;
    for (auto _ : state) {
        // The seed comes from the name alone, so every iteration composes and renders from the
        // same input.
        uint64_t seed = Sfxgen::Rng::hashName(piece);
        auto score = Sfxgen::Composer::compose(Sfxgen::StyleCatalogue::styleFor(piece), seed);
        auto buffer = Sfxgen::ScoreRenderer::render(score, seed);
        seconds = score.loopSeconds();
        benchmark::DoNotOptimize(buffer.left.data());
    }
    state.counters["audio_seconds"] = seconds;
}
BENCHMARK_CAPTURE(BM_ComposeAndRenderPiece, jazz, "jazz_gallery_stroll")->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_ComposeAndRenderPiece, ambient, "ambient_soft_horizon")->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_ComposeAndRenderPiece, lofi, "lofi_rainy_desk")->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_ComposeAndRenderPiece, cinematic, "cinematic_long_road")->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_EncodeVorbisPiece(benchmark::State& state)
{
    auto item = Sfxgen::ContentItem { "acoustic_morning_porch", "piece.ogg", Sfxgen::ContentKind::Music };
    // Rendered once, ahead of the loop, so the timing covers encoding and writing the file but no
    // synthesis.
    auto buffer = Sfxgen::ContentGenerator::renderItem(item);
    fs::path root = scratchFolder();
    std::string error;
    for (auto _ : state) {
        if (!Sfxgen::AudioFileWriter::write(root / item.relativePath, buffer, Sfxgen::AudioFormat::OggVorbis, error))
            state.SkipWithError(error.c_str());
    }
    fs::remove_all(root);
}
BENCHMARK(BM_EncodeVorbisPiece)->Unit(benchmark::kMillisecond)->Iterations(2);

// One iteration renders the whole set of effects, so the reported time is for all of them
// together.
void BM_RenderAllEffects(benchmark::State& state)
{
    for (auto _ : state)
        for (const auto& name : Sfxgen::SoundEffects::names())
            benchmark::DoNotOptimize(Sfxgen::SoundEffects::render(name).left.data());
}
BENCHMARK(BM_RenderAllEffects)->Unit(benchmark::kMillisecond);

}

BENCHMARK_MAIN();
