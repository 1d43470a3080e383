// The synthesised sounds in the build's resources: every music file the sound master names,
// the game's fixed music, every effect the game plays and the sketch games' sounds must exist,
// decode, sound, stay unclipped and sit at their loudness, the effects well over the music;
// every track carries on through its loop's join.
#include <gtest/gtest.h>

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/ContentFiles.h"
#include "tests/tools/sfxgen/SoundMeasures.h"

namespace {

namespace fs = std::filesystem;

// Ringing: a tone left to ring out (the bell, the tutorial's two taps), about a second long.
enum class Kind { Music, Effect, Ringing, Jingle };

struct SoundCase {
    std::string path; // below the resources folder, without extension
    Kind kind;
};

using content::kResources;
using content::readTable;

std::vector<SoundCase> allSounds()
{
    std::vector<SoundCase> cases;
    for (const auto& row : readTable(kResources / "Masters/SoundMaster.csv"))
        cases.push_back({ "Audio/BGM/" + row.at("file_name"), Kind::Music });
    cases.push_back({ "Audio/BGM/tutorialambient", Kind::Music });
    cases.push_back({ "Audio/BGM/puzzle_jazz", Kind::Music });
    for (const char* name : { "yes", "no", "tambourine", "percussion_positive_1", "percussion_negative_1", "snap", "scratch_1", "paper",
             "coin", "camera_1" })
        cases.push_back({ std::string("Audio/SE/") + name, Kind::Effect });
    for (const char* name : { "bell", "c2", "f2" })
        cases.push_back({ std::string("Audio/SE/") + name, Kind::Ringing });
    for (const char* name : { "jinglecinema", "complete_brass", "string_positive_1", "guitar_positive_1", "bad_jingle" })
        cases.push_back({ std::string("Audio/SE/") + name, Kind::Jingle });

    const std::string sketch = "Brakken/data/Sounds/";
    for (const char* path : { "Sums/FunkBgm", "Sames/marunouchi", "Colors/amaoto" })
        cases.push_back({ sketch + path, Kind::Music });
    for (const char* name : { "acoustic03", "acoustic02", "acoustic01", "tropical01", "ambient04", "ambient03", "ambient02", "ambient01",
             "hiphop01", "cinema01", "cinema02", "cinema03", "lofihiphop01", "tokyo01", "latin01", "latin02" })
        cases.push_back({ sketch + "Arts/" + name, Kind::Music });
    for (const char* path : { "Sums/HiHatSe", "Maketen/se_click", "Maketen/se_correct", "Sames/HihatSe", "Sames/SnareSe", "Sames/KickSe",
             "Fills/SnareSe" })
        cases.push_back({ sketch + path, Kind::Effect });
    for (const char* path : { "Sums/OptionJingle01", "Sames/OptionJingle01", "Sames/OptionJingle02", "Colors/simplejingle",
             "Fills/OptionJingle01", "Fills/OptionJingle02" })
        cases.push_back({ sketch + path, Kind::Jingle });
    return cases;
}

std::optional<fs::path> findFile(const std::string& path)
{
    for (const char* ext : { ".ogg", ".wav", ".flac" }) {
        fs::path candidate = kResources / (path + ext);
        if (fs::exists(candidate))
            return candidate;
    }
    return std::nullopt;
}

using Decoded = soundmeasure::Pcm;

double secondsOf(const Decoded& d) { return d.sampleRate ? static_cast<double>(d.frames()) / d.sampleRate : 0.0; }

std::optional<Decoded> decode(const fs::path& path)
{
    SF_INFO info {};
    SNDFILE* file = sf_open(path.string().c_str(), SFM_READ, &info);
    if (!file)
        return std::nullopt;
    Decoded d;
    d.sampleRate = info.samplerate;
    d.channels = info.channels;
    d.samples.resize(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
    sf_count_t read = sf_readf_float(file, d.samples.data(), info.frames);
    sf_close(file);
    d.samples.resize(static_cast<size_t>(read) * static_cast<size_t>(info.channels));
    return d;
}

using soundmeasure::toDb;

// Mono mix with the lows below 80 Hz cut and the presence above 1.5 kHz lifted by about 6 dB,
// roughly as hearing weighs them, so a bright shaker is not taken for a quiet one.
std::vector<float> earWeightedMono(const Decoded& d)
{
    const double lowA = 1.0 - std::exp(-2.0 * M_PI * 80.0 / d.sampleRate), presA = 1.0 - std::exp(-2.0 * M_PI * 1500.0 / d.sampleRate);
    double lowY = 0.0, presY = 0.0;
    std::vector<float> out(d.frames());
    for (size_t i = 0; i < d.frames(); ++i) {
        double s = 0.0;
        for (int c = 0; c < d.channels; ++c)
            s += d.samples[i * static_cast<size_t>(d.channels) + c];
        s /= d.channels;
        lowY += lowA * (s - lowY);
        const double x = s - lowY;
        presY += presA * (x - presY);
        out[i] = static_cast<float>(x + (x - presY));
    }
    return out;
}

// RMS in dB of every window of `seconds`, stepping a quarter window.
std::vector<double> windowRmsDb(const std::vector<float>& mono, int sampleRate, double seconds)
{
    const size_t window = std::max<size_t>(1, std::min(mono.size(), static_cast<size_t>(seconds * sampleRate)));
    std::vector<double> out;
    double sum = 0.0;
    for (size_t i = 0; i < mono.size(); ++i) {
        sum += double(mono[i]) * mono[i];
        if (i >= window)
            sum -= double(mono[i - window]) * mono[i - window];
        if (i + 1 >= window && (i + 1 - window) % (window / 4 + 1) == 0)
            out.push_back(20.0 * std::log10(std::max(std::sqrt(std::max(0.0, sum) / window), 1e-12)));
    }
    return out;
}

double weightedLoudestDb(const Decoded& d)
{
    const auto w = windowRmsDb(earWeightedMono(d), d.sampleRate, 0.05);
    return w.empty() ? -240.0 : *std::max_element(w.begin(), w.end());
}

// The music's usual loudness: the median of its 400 ms windows, ear-weighted.
double weightedMedianDb(const Decoded& d)
{
    auto w = windowRmsDb(earWeightedMono(d), d.sampleRate, 0.4);
    if (w.empty())
        return -240.0;
    std::nth_element(w.begin(), w.begin() + static_cast<long>(w.size() / 2), w.end());
    return w[w.size() / 2];
}

std::vector<SoundCase> allMusic()
{
    auto cases = allSounds();
    cases.erase(std::remove_if(cases.begin(), cases.end(), [](const SoundCase& c) { return c.kind != Kind::Music; }), cases.end());
    return cases;
}

void PrintTo(const SoundCase& sound, std::ostream* out) { *out << sound.path; }

class SoundFileTest : public testing::TestWithParam<SoundCase> {};
class MusicLoopTest : public testing::TestWithParam<SoundCase> {};
class MusicToneTest : public testing::TestWithParam<SoundCase> {};

TEST_P(SoundFileTest, ExistsDecodesAndIsCleanAtTheCommonLevel)
{
    const SoundCase& sound = GetParam();
    auto path = findFile(sound.path);
    ASSERT_TRUE(path) << sound.path << " was not generated";
    auto decoded = decode(*path);
    ASSERT_TRUE(decoded) << *path << " does not decode";
    ASSERT_GE(decoded->sampleRate, 22050);
    ASSERT_TRUE(decoded->channels == 1 || decoded->channels == 2);
    ASSERT_GT(decoded->frames(), 0u);

    double peak = 0.0, sum = 0.0;
    for (float s : decoded->samples) {
        peak = std::max(peak, static_cast<double>(std::fabs(s)));
        sum += double(s) * s;
    }
    double rmsDb = toDb(std::sqrt(sum / decoded->samples.size()));
    EXPECT_LT(peak, 0.999) << "clipped";

    switch (sound.kind) {
    case Kind::Music:
        EXPECT_GE(secondsOf(*decoded), 60.0);
        EXPECT_LE(secondsOf(*decoded), 120.0);
        // One level for every track, so a cross-fade from one to the next keeps the volume.
        EXPECT_NEAR(rmsDb, -21.0, 1.5);
        break;
    case Kind::Effect:
    case Kind::Ringing:
    case Kind::Jingle: {
        const double longest = sound.kind == Kind::Effect ? 0.6 : (sound.kind == Kind::Ringing ? 1.5 : 3.0);
        EXPECT_LT(secondsOf(*decoded), longest);
        if (sound.kind == Kind::Ringing) {
            EXPECT_GE(secondsOf(*decoded), 1.0) << "cut before it has rung out";
        }
        EXPECT_GT(rmsDb, -40.0) << "nearly silent";
        // Every sound dies away before its file ends: its last 10 ms lie far under its loudest moment.
        const size_t n = decoded->frames();
        const double lastDb = toDb(std::sqrt(soundmeasure::meanPower(*decoded, n - std::min(n, soundmeasure::framesOf(*decoded, 0.01)), n)));
        EXPECT_LT(lastDb - soundmeasure::loudestWindowDb(*decoded), -30.0) << "stops instead of fading out";
        break;
    }
    }
}

TEST(SoundLevels, TheScratchMovesWithoutClicks)
{
    // A click is one sample that jumps away from its neighbours: the sharpest second difference
    // stands far above the sound's usual sharpest ones (the 99.9th percentile).
    auto path = findFile("Audio/SE/scratch_1");
    ASSERT_TRUE(path);
    auto decoded = decode(*path);
    ASSERT_TRUE(decoded);
    const size_t ch = static_cast<size_t>(decoded->channels);
    std::vector<double> bends;
    for (size_t i = 1; i + 1 < decoded->frames(); ++i)
        bends.push_back(std::fabs(decoded->samples[(i + 1) * ch] - 2.0 * decoded->samples[i * ch] + decoded->samples[(i - 1) * ch]));
    ASSERT_GT(bends.size(), 1000u);
    std::vector<double> sorted = bends;
    std::sort(sorted.begin(), sorted.end());
    const double usual = sorted[sorted.size() * 999 / 1000];
    EXPECT_LT(sorted.back(), 1.8 * usual);
}

// One loudness for every effect and jingle: the loudest 50 ms of each, plain RMS, all within a
// few dB, so that neither the sounds heard on every move nor a new effect is left faint.
TEST(SoundLevels, EveryEffectIsAboutEquallyLoud)
{
    double quietest = 0.0, loudest = -240.0;
    std::string quietestName, loudestName;
    for (const SoundCase& sound : allSounds()) {
        if (sound.kind == Kind::Music)
            continue;
        auto path = findFile(sound.path);
        ASSERT_TRUE(path) << sound.path;
        auto decoded = decode(*path);
        ASSERT_TRUE(decoded) << *path;
        const double level = soundmeasure::loudestWindowDb(*decoded);
        if (level < quietest)
            quietest = level, quietestName = sound.path;
        if (level > loudest)
            loudest = level, loudestName = sound.path;
    }
    EXPECT_LE(loudest - quietest, 6.0) << quietestName << " at " << quietest << " dBFS, " << loudestName << " at " << loudest << " dBFS";
}

TEST(SoundLevels, TheShutterFadesIn)
{
    auto path = findFile("Audio/SE/camera_1");
    ASSERT_TRUE(path);
    auto decoded = decode(*path);
    ASSERT_TRUE(decoded);
    // Its first millisecond stays well under the click it swells into (a click from the first
    // sample on lies several dB over the loudest 50 ms).
    const double firstDb = toDb(std::sqrt(soundmeasure::meanPower(*decoded, 0, soundmeasure::framesOf(*decoded, 0.001))));
    EXPECT_LT(firstDb - soundmeasure::loudestWindowDb(*decoded), -15.0);
}

TEST(SoundLevels, EveryEffectSitsOverTheLoudestMusic)
{
    double music = -240.0;
    std::string loudestTrack;
    for (const SoundCase& sound : allMusic())
        if (auto path = findFile(sound.path))
            if (auto decoded = decode(*path)) {
                const double level = weightedMedianDb(*decoded);
                if (level > music)
                    music = level, loudestTrack = sound.path;
            }
    ASSERT_GT(music, -60.0) << "no music found";
    for (const SoundCase& sound : allSounds()) {
        if (sound.kind == Kind::Music)
            continue;
        auto path = findFile(sound.path);
        ASSERT_TRUE(path) << sound.path;
        auto decoded = decode(*path);
        ASSERT_TRUE(decoded);
        // At the same volume settings an effect stands at least 5 dB over the music's usual level.
        EXPECT_GE(weightedLoudestDb(*decoded) - music, 5.0) << sound.path << " under " << loudestTrack;
    }
}

TEST_P(MusicLoopTest, LoopsWithoutAJumpAtTheSeam)
{
    const SoundCase& sound = GetParam();
    auto path = findFile(sound.path);
    ASSERT_TRUE(path);
    auto d = decode(*path);
    ASSERT_TRUE(d);
    size_t ch = static_cast<size_t>(d->channels);
    size_t n = d->frames();
    ASSERT_GT(n, 2u);
    for (size_t c = 0; c < ch; ++c) {
        std::vector<float> steps;
        steps.reserve(n);
        for (size_t i = 1; i < n; ++i)
            steps.push_back(std::fabs(d->samples[i * ch + c] - d->samples[(i - 1) * ch + c]));
        // The steps within half a millisecond either side of the join, the loop read round.
        auto at = [&](size_t i) { return d->samples[(i % n) * ch + c]; };
        const size_t near = static_cast<size_t>(d->sampleRate / 2000);
        float around = 0.0f;
        for (size_t k = 1; k <= near; ++k)
            around = std::max({ around, std::fabs(at(k) - at(k - 1)), std::fabs(at(n - k) - at(n - k - 1)) });
        auto q = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 999 / 1000);
        std::nth_element(steps.begin(), q, steps.end());
        float seam = std::fabs(d->samples[c] - d->samples[(n - 1) * ch + c]);
        // Going from the last sample back to the first is a step like any other in the piece, or
        // at least like those next to it: a clap struck just before the join moves as sharply on
        // both sides of it, while a cut leaves one step standing out.
        EXPECT_LE(seam, std::max(*q, 1.5f * around)) << "channel " << c;
    }
}

TEST_P(MusicLoopTest, KeepsItsLevelUpToTheJoin)
{
    auto path = findFile(GetParam().path);
    ASSERT_TRUE(path);
    auto d = decode(*path);
    ASSERT_TRUE(d);
    // The end thins out no more than 9 dB under the track's usual 20 ms level, or the loop is
    // heard to stop before it starts again.
    EXPECT_LE(soundmeasure::joinDipDb(*d), 9.0);
}

TEST_P(MusicLoopTest, NoNoteStopsShortOfTheJoin)
{
    auto path = findFile(GetParam().path);
    ASSERT_TRUE(path);
    auto d = decode(*path);
    ASSERT_TRUE(d);
    // Notes held into the join ring on across it: the last 60 ms fall no more than 9 dB under
    // the 200 ms before them.
    EXPECT_LE(soundmeasure::fallBeforeDb(*d, d->frames()), 9.0);
}

TEST_P(MusicToneTest, CarriesNoSteadyHiss)
{
    auto path = findFile(GetParam().path);
    ASSERT_TRUE(path);
    auto d = decode(*path);
    ASSERT_TRUE(d);
    // Between its cymbals and shakers a track's highs fall well away (a ride whose noise rang a
    // second on every beat kept them some 17 dB under the track, heard as hiss).
    EXPECT_LE(soundmeasure::highFloorDb(*d), -24.0);
}

std::string caseName(const testing::TestParamInfo<SoundCase>& info)
{
    std::string name = info.param.path;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Generated, SoundFileTest, testing::ValuesIn(allSounds()), caseName);
INSTANTIATE_TEST_SUITE_P(Generated, MusicLoopTest, testing::ValuesIn(allMusic()), caseName);
INSTANTIATE_TEST_SUITE_P(Generated, MusicToneTest, testing::ValuesIn(allMusic()), caseName);

TEST(SoundMasterTable, ListsEnoughTracksWithAFewFreeOnesAndSafeNames)
{
    auto rows = readTable(fs::path(QUILLORY_SOURCE_DIR) / "resources/Masters/SoundMaster.csv");
    ASSERT_GE(rows.size(), 16u);
    auto safe = [](const std::string& s) {
        return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
    };
    std::set<std::string> ids, files, sorts;
    int free = 0;
    for (const auto& row : rows) {
        EXPECT_TRUE(safe(row.at("file_name"))) << row.at("file_name");
        EXPECT_TRUE(safe(row.at("jacket_file_name"))) << row.at("jacket_file_name");
        EXPECT_FALSE(row.at("sound_name").empty());
        EXPECT_EQ(row.at("is_active"), "1");
        ids.insert(row.at("sound_id"));
        files.insert(row.at("file_name"));
        sorts.insert(row.at("sort"));
        int clears = std::stoi(row.at("world_clear_count"));
        free += clears <= 0 ? 1 : 0;
    }
    EXPECT_EQ(ids.size(), rows.size()) << "sound ids repeat";
    EXPECT_EQ(files.size(), rows.size()) << "music files repeat";
    EXPECT_EQ(sorts.size(), rows.size()) << "sort orders repeat";
    EXPECT_GE(free, 3);
    EXPECT_LE(free, 5);
}

}
