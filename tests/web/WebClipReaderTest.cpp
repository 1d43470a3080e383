// The browser build's clip decoder (engine/audio/web/AudioClipDecoder.cpp: stb_vorbis and SDL's
// WAV reader) against libsndfile, which the desktop decodes with, on the game's own generated
// music and effects: the same shape, the same samples within a lossy decoder's rounding, and
// seeks that land where the desktop's do.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClipReader.h"

namespace fs = std::filesystem;
using engine::AudioClipReader;

namespace {

const fs::path kAudio = fs::path(QUILLORY_DEFAULT_RESOURCES) / "Audio";

// Reads the whole file unchanged: the stream is binary and the buffer iterators do not skip
// whitespace bytes. A file that cannot be opened gives an empty vector, which the reader under
// test should then refuse.
std::shared_ptr<const std::vector<unsigned char>> bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::make_shared<const std::vector<unsigned char>>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One file decoded whole. Frames count one sample per channel, and samples are interleaved, so a
// stereo clip of 100 frames holds 200 samples.
struct Decoded {
    int channels = 0, frequency = 0;
    long long frames = 0;
    std::vector<int16_t> samples;
};

// The desktop's reading: libsndfile, scaled to 16 bits the way the engine does.
Decoded bySndfile(const fs::path& file) {
    Decoded d;
    SF_INFO info{};
    SNDFILE* f = sf_open(file.c_str(), SFM_READ, &info);
    // An unreadable file gives zero channels, frames and samples, and the comparisons in the tests
    // then show it.
    if (!f) return d;
    sf_command(f, SFC_SET_NORM_FLOAT, nullptr, SF_TRUE);
    d.channels = info.channels;
    d.frequency = info.samplerate;
    d.frames = info.frames;
    std::vector<float> all(size_t(info.frames) * size_t(info.channels));
    sf_readf_float(f, all.data(), info.frames);
    sf_close(f);
    // Clamping comes before the cast because full scale does not fit: 1.0 becomes 32768 and is
    // held to 32767, while 0.5 becomes 16384. A 16-bit PCM sample survives the trip through float
    // exactly, which lets the effects be compared for equality.
    for (float v : all) d.samples.push_back(int16_t(std::lround(std::clamp(v * 32768.f, -32768.f, 32767.f))));
    return d;
}

// Reads through AudioClipReader in blocks until it returns 0. A refusal is recorded with EXPECT,
// since ASSERT cannot be used in a function that returns a value, and an empty result follows.
Decoded byWebReader(const fs::path& file) {
    Decoded d;
    std::string error;
    auto r = AudioClipReader::overEncoded(bytesOf(file), error);
    EXPECT_TRUE(r) << file << ": " << error;
    if (!r) return d;
    d.channels = r->channels();
    d.frequency = r->frequency();
    d.frames = r->frames();
    // The spare room lets a last request of 1000 frames, 2000 samples in stereo, start at the
    // stated end without leaving the buffer.
    d.samples.resize(size_t(d.frames) * size_t(d.channels) + 4096);
    size_t got = 0;
    // Odd-sized reads, as the streaming voices ask.
    while (size_t n = r->read(d.samples.data() + got * size_t(d.channels), 1000)) got += n;
    // Trimmed to what was really read, so a clip that yields fewer or more frames than it states
    // differs in size from the desktop's.
    d.samples.resize(got * size_t(d.channels));
    return d;
}

// Root-mean-square difference, in 16-bit steps.
double rmsDifference(const std::vector<int16_t>& a, const std::vector<int16_t>& b) {
    // Only the length both have in common is compared, so callers must check sizes themselves.
    // Differences of 3 and 4 give the root of 25 / 2, about 3.5. With nothing to compare the
    // result is 1e9, which fails any closeness limit.
    double sum = 0;
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) sum += double(a[i] - b[i]) * double(a[i] - b[i]);
    return n ? std::sqrt(sum / double(n)) : 1e9;
}

// The level of a clip is its difference from silence of the same length.
double rms(const std::vector<int16_t>& a) { return rmsDifference(a, std::vector<int16_t>(a.size(), 0)); }

// Directory order is unspecified, so the list is sorted before it is cut to the first few, which
// keeps the choice the same from run to run. A missing folder gives an empty list, which the tests
// turn into a failure. The extension includes its dot.
std::vector<fs::path> filesIn(const fs::path& folder, const std::string& extension, size_t most) {
    std::vector<fs::path> out;
    if (fs::is_directory(folder))
        for (auto& e : fs::directory_iterator(folder))
            if (e.path().extension() == extension) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    if (out.size() > most) out.resize(most);
    return out;
}

}  // namespace

TEST(WebClipReader, EffectsDecodeSampleForSampleAsOnTheDesktop) {
    auto files = filesIn(kAudio / "SE", ".wav", 100);
    ASSERT_FALSE(files.empty()) << "no generated effects under " << kAudio;
    for (const auto& file : files) {
        Decoded desktop = bySndfile(file), web = byWebReader(file);
        // The web reader is expected to give at most two channels, whatever the file holds.
        EXPECT_EQ(web.channels, std::min(desktop.channels, 2)) << file;
        EXPECT_EQ(web.frequency, desktop.frequency) << file;
        EXPECT_EQ(web.frames, desktop.frames) << file;
        // 16-bit PCM is exact either way.
        EXPECT_EQ(web.samples, desktop.samples) << file;
    }
}

TEST(WebClipReader, MusicDecodesToTheDesktopsSamplesWithinRounding) {
    auto files = filesIn(kAudio / "BGM", ".ogg", 3);
    ASSERT_FALSE(files.empty()) << "no generated music under " << kAudio;
    for (const auto& file : files) {
        Decoded desktop = bySndfile(file), web = byWebReader(file);
        EXPECT_EQ(web.channels, 2) << file;
        EXPECT_EQ(web.frequency, desktop.frequency) << file;
        EXPECT_EQ(web.frames, desktop.frames) << file;
        // Needed beside the difference below, which would overlook a missing tail.
        EXPECT_EQ(web.samples.size(), desktop.samples.size()) << file;
        // Two Vorbis decoders agree to far below the music's own level.
        EXPECT_GT(rms(desktop.samples), 500) << file << " is nearly silent";
        // Eight steps against a level above 500 is under 2 percent of the music.
        EXPECT_LT(rmsDifference(web.samples, desktop.samples), 8) << file;
    }
}

TEST(WebClipReader, ASeekLandsOnTheFramesTheDesktopReadsThere) {
    auto files = filesIn(kAudio / "BGM", ".ogg", 1);
    ASSERT_FALSE(files.empty());
    Decoded desktop = bySndfile(files[0]);
    std::string error;
    auto r = AudioClipReader::overEncoded(bytesOf(files[0]), error);
    ASSERT_TRUE(r) << error;
    // One reader serves all three seeks: forward to a third, forward again past the middle, then
    // back to the start, so going backwards is tested too. The first two points must leave 2048
    // frames before the end.
    for (long long at : {desktop.frames / 3, desktop.frames / 2 + 777, 0LL}) {
        ASSERT_TRUE(r->seek(at));
        EXPECT_EQ(r->position(), at);
        std::vector<int16_t> got(2048 * 2);
        ASSERT_EQ(r->read(got.data(), 2048), 2048u);
        // Frames become sample indices by doubling, as the music is stereo: frame 1000 starts at
        // sample 2000, and 2048 frames span 4096 samples.
        std::vector<int16_t> expected(desktop.samples.begin() + at * 2, desktop.samples.begin() + at * 2 + 4096);
        EXPECT_LT(rmsDifference(got, expected), 8) << "at frame " << at;
    }
    // Past the end: clamped, nothing more to read.
    ASSERT_TRUE(r->seek(desktop.frames + 100));
    // A seek 100 frames too far still succeeds but stops at the frame count, and the read that
    // follows returns 0.
    EXPECT_EQ(r->position(), desktop.frames);
    int16_t none[4];
    EXPECT_EQ(r->read(none, 2), 0u);
}

TEST(WebClipReader, DamagedOrForeignBytesAreRefusedWithAReason) {
    const std::vector<std::vector<unsigned char>> cases = {
        {},
        {'I', 'D', '3', 4, 0, 0, 0, 0},                                            // an MP3's tag
        {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3},                // a cut Ogg page
        {'R', 'I', 'F', 'F', 36, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' '},  // a cut WAV header
    };
    for (const auto& bytes : cases) {
        // A fresh string for each case, so that an earlier reason cannot pass for this one's.
        std::string error;
        auto r = AudioClipReader::overEncoded(std::make_shared<const std::vector<unsigned char>>(bytes), error);
        EXPECT_FALSE(r) << bytes.size() << " bytes";
        EXPECT_FALSE(error.empty()) << bytes.size() << " bytes";
    }
}
