/*
 * Command-line front end that reads the music file names from the sound master table, builds the
 * list of sounds from them and has the generator write it under the output root. Warnings and
 * errors go to stderr, the closing tally to stdout. The exit code is 0 when no error was reported,
 * 1 when the table can't be read or the generator reports errors, and 2 for wrong arguments.
 */
#include "ContentGenerator.h"
#include "ContentPlan.h"
#include "SoundMasterTable.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <thread>

using namespace Sfxgen;

namespace {

int usage()
{
    std::fprintf(stderr, "usage: sfxgen OUTPUT_ROOT SOUND_MASTER_CSV [--jobs N]\n"
                         "Synthesises the game's music and sound effects into OUTPUT_ROOT (the resources folder).\n");
    return 2;
}

}

int main(int argc, char** argv)
{
    if (argc < 3)
        return usage();
    std::filesystem::path root = argv[1];
    std::filesystem::path master = argv[2];
    // hardware_concurrency() may return 0 when the count is unknown, so at least one job is kept.
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
    for (int i = 3; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--jobs" && i + 1 < argc) {
            int n = std::atoi(argv[++i]);
            // atoi() gives 0 for text that is not a number, so "--jobs abc" ends in the usage text
            // too.
            if (n < 1)
                return usage();
            jobs = static_cast<unsigned>(n);
        } else {
            return usage();
        }
    }
    auto start = std::chrono::steady_clock::now();
    std::vector<std::string> warnings;
    std::vector<std::string> music;
    try {
        music = SoundMasterTable::readMusicFileNames(master, warnings);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sfxgen: %s\n", e.what());
        return 1;
    }
    for (const auto& w : warnings)
        std::fprintf(stderr, "sfxgen: warning: %s\n", w.c_str());
    auto items = ContentPlan::build(music);
    auto report = ContentGenerator::generate(root, items, jobs);
    for (const auto& e : report.errors)
        std::fprintf(stderr, "sfxgen: error: %s\n", e.c_str());
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("sfxgen: wrote %zu of %zu sounds in %.1f s with %u threads\n", report.written, items.size(), seconds, jobs);
    return report.errors.empty() ? 0 : 1;
}
