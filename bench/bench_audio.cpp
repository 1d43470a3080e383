// Loading music: the time to load and to decode a 90-second track, and what the clip table
// costs once every track of the game is in it.
#include <benchmark/benchmark.h>

#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipReader.h"

namespace fs = std::filesystem;
using engine::AudioClip;

namespace {

// The folder name carries the process id, so two runs at once don't share files. The static makes
// it once, on the first call, and later calls return the same path until main removes it.
fs::path scratchFolder() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("quillory-bench-audio-" + std::to_string(getpid()));
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

// A stereo piece with chords, a moving melody and a little noise, so the encoder has real work.
fs::path synthesiseTrack(const std::string& name, double seconds, int seed) {
    fs::path file = scratchFolder() / (name + ".ogg");
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 2;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* f = sf_open(file.c_str(), SFM_WRITE, &info);
    // When the file can't be opened the path is still returned, so failure shows up later, as a
    // clip that doesn't load.
    if (!f) return file;
    // Frames, not samples: 90 s at 44100 Hz is 3,969,000 frames, written as 968 full blocks and a
    // last one of 4072.
    const size_t frames = size_t(seconds * info.samplerate);
    std::vector<float> block(2 * 4096);
    uint32_t noise = 0x9E3779B9u * uint32_t(seed + 1);
    const double roots[] = {220.0, 174.6, 196.0, 246.9};
    for (size_t start = 0; start < frames; start += 4096) {
        size_t n = std::min<size_t>(4096, frames - start);
        for (size_t i = 0; i < n; ++i) {
            double t = double(start + i) / info.samplerate;
            // The root changes every two seconds and the seed shifts where the cycle starts: at t
            // = 5 with seed 0 the index is 2, so 196.0.
            double root = roots[size_t(t / 2.0 + seed) % 4];
            double chord = std::sin(2 * std::numbers::pi * root * t) + 0.6 * std::sin(2 * std::numbers::pi * root * 1.26 * t) +
                           0.5 * std::sin(2 * std::numbers::pi * root * 1.5 * t);
            // The pitch steps four times a second through 2, 2.25 and 2.5 times the root, while a
            // 4 Hz swell moves its loudness between 0 and 1.
            double melody = std::sin(2 * std::numbers::pi * root * (2.0 + std::fmod(std::floor(t * 4), 3.0) * 0.25) * t) *
                            (0.5 + 0.5 * std::sin(2 * std::numbers::pi * 4 * t));
            // Unsigned wrap-around is intended here. The top 24 bits become a value in [0, 1),
            // then hiss within 0.01 of zero, the same on every run.
            noise = noise * 1664525u + 1013904223u;
            double hiss = (double(noise >> 8) / double(1u << 24) - 0.5) * 0.02;
            // The weights keep the sum under full scale: at most 0.15 * 2.1 + 0.12 + 0.01, about
            // 0.45. The right channel subtracts the melody, so the two channels differ.
            block[2 * i] = float(0.15 * chord + 0.12 * melody + hiss);
            block[2 * i + 1] = float(0.15 * chord - 0.08 * melody + hiss);
        }
        sf_writef_float(f, block.data(), sf_count_t(n));
    }
    sf_close(f);
    return file;
}

// Encoded on the first call and shared by both ninety-second benchmarks, which ask for it before
// their timed loops.
const fs::path& ninetySecondTrack() {
    static const fs::path file = synthesiseTrack("ninety_seconds", 90.0, 0);
    return file;
}

// The game's generated music when the build has it, else twenty synthesised tracks.
const std::vector<fs::path>& everyTrack() {
    static const std::vector<fs::path> tracks = [] {
        std::vector<fs::path> out;
        fs::path built = fs::path(QUILLORY_DEFAULT_RESOURCES) / "Audio" / "BGM";
        std::error_code ec;
        // With an error code, a missing folder gives an empty range instead of throwing, and the
        // synthesised tracks take over.
        for (auto& entry : fs::directory_iterator(built, ec))
            if (entry.path().extension() == ".ogg" || entry.path().extension() == ".wav") out.push_back(entry.path());
        if (out.empty())
            for (int i = 0; i < 20; ++i) out.push_back(synthesiseTrack("track_" + std::to_string(i), 75.0, i));
        return out;
    }();
    return tracks;
}

// The second field of statm is the resident size in pages; if the file can't be read the result is
// 0.
double residentBytes() {
    std::ifstream statm("/proc/self/statm");
    double pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * double(sysconf(_SC_PAGESIZE));
}

void BM_LoadNinetySecondTrack(benchmark::State& state) {
    const fs::path& file = ninetySecondTrack();
    std::shared_ptr<AudioClip> clip;
    for (auto _ : state) {
        // Assigning drops the previous iteration's clip only after the new one has loaded, so its
        // release is timed too.
        clip = AudioClip::loadFile(file);
        benchmark::DoNotOptimize(clip);
    }
    if (!clip) return state.SkipWithError("the track did not load");
    state.counters["clip_bytes"] = benchmark::Counter(double(clip->memoryBytes()), benchmark::Counter::kDefaults,
                                                      benchmark::Counter::kIs1024);
    state.counters["seconds"] = clip->length();
}
BENCHMARK(BM_LoadNinetySecondTrack)->Unit(benchmark::kMillisecond);

// What playing the whole track decodes, from its first frame to its last.
void BM_DecodeNinetySecondTrack(benchmark::State& state) {
    auto clip = AudioClip::loadFile(ninetySecondTrack());
    if (!clip) return state.SkipWithError("the track did not load");
    std::vector<int16_t> block(8192 * 2);
    int64_t frames = 0;
    for (auto _ : state) {
        // A new reader for each pass starts again at the first frame; the count restarts with it,
        // so the counter reports one pass.
        auto reader = clip->openReader();
        frames = 0;
        while (size_t n = reader->read(block.data(), 8192)) frames += int64_t(n);
        benchmark::DoNotOptimize(block.data());
    }
    state.counters["frames"] = double(frames);
    // A rate counter is divided by the measured time: ten passes of a 90 s clip in 3 s read as
    // 300.
    state.counters["x_realtime"] = benchmark::Counter(clip->length() * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DecodeNinetySecondTrack)->Unit(benchmark::kMillisecond);

// The table after every track has been asked for once, as the music screen can do.
void BM_ClipTableOfEveryTrack(benchmark::State& state) {
    const auto& tracks = everyTrack();
    double tableBytes = 0, decodedBytes = 0, residentGrowth = 0, seconds = 0;
    for (auto _ : state) {
        const double before = residentBytes();
        std::map<std::string, std::shared_ptr<AudioClip>> table;
        // Clips are keyed by name and try_emplace keeps the first, so a repeated name adds nothing
        // to the sums, though the track counter still counts its file.
        for (const auto& file : tracks)
            if (auto clip = AudioClip::loadFile(file)) table.try_emplace(clip->name(), clip);
        // Read while the table still holds its clips.
        residentGrowth = residentBytes() - before;
        tableBytes = decodedBytes = seconds = 0;
        for (const auto& [name, clip] : table) {
            tableBytes += double(clip->memoryBytes());
            // Size as 16-bit samples: 75 s of 44100 Hz stereo is 13,230,000 bytes.
            decodedBytes += double(clip->frames() * clip->channels()) * sizeof(int16_t);
            seconds += clip->length();
        }
        benchmark::DoNotOptimize(table);
    }
    state.counters["tracks"] = double(tracks.size());
    state.counters["music_seconds"] = seconds;
    state.counters["table_bytes"] = benchmark::Counter(tableBytes, benchmark::Counter::kDefaults, benchmark::Counter::kIs1024);
    state.counters["as_samples_bytes"] =
        benchmark::Counter(decodedBytes, benchmark::Counter::kDefaults, benchmark::Counter::kIs1024);
    state.counters["resident_growth"] =
        benchmark::Counter(residentGrowth, benchmark::Counter::kDefaults, benchmark::Counter::kIs1024);
}
BENCHMARK(BM_ClipTableOfEveryTrack)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    // Runs after the benchmarks because the tracks are read from this folder; the error code keeps
    // a failed removal from throwing.
    fs::remove_all(scratchFolder(), ec);
    return 0;
}
