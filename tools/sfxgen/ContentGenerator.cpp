/*
 * Renders each planned item to an audio buffer and writes it to disk, sharing the list among
 * several threads. Workers claim items through one atomic counter, so none is made twice, and a
 * mutex guards the report they share. A failed item adds an error line and the others carry on.
 */
#include "ContentGenerator.h"

#include "AudioFileWriter.h"
#include "Composer.h"
#include "Rng.h"
#include "ScoreRenderer.h"
#include "SoundEffects.h"
#include "StyleCatalogue.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

namespace Sfxgen {

AudioBuffer ContentGenerator::renderItem(const ContentItem& item)
{
    if (item.kind == ContentKind::Effect)
        return SoundEffects::render(item.name);
    uint64_t seed = Rng::hashName(item.name);
    Score score = Composer::compose(StyleCatalogue::styleFor(item.name), seed);
    // The xor gives the renderer a different seed from the composer's, yet one that still follows
    // from the name alone.
    return ScoreRenderer::render(score, seed ^ 0xC0FFEEull);
}

GenerationReport ContentGenerator::generate(const std::filesystem::path& root, const std::vector<ContentItem>& items, unsigned threads)
{
    GenerationReport report;
    std::mutex mutex;
    std::atomic<size_t> next { 0 };
    auto work = [&] {
        for (size_t i = next++; i < items.size(); i = next++) {
            const ContentItem& item = items[i];
            std::string error;
            try {
                AudioBuffer buffer = renderItem(item);
                AudioFormat format = item.kind == ContentKind::Music ? AudioFormat::OggVorbis : AudioFormat::Wav16;
                if (!AudioFileWriter::write(root / item.relativePath, buffer, format, error))
                    error = item.relativePath + ": " + error;
            } catch (const std::exception& e) {
                error = item.relativePath + ": " + e.what();
            }
            // Only the tally is locked, not the rendering, so errors appear in finishing order.
            std::lock_guard<std::mutex> lock(mutex);
            if (error.empty())
                ++report.written;
            else
                report.errors.push_back(error);
        }
    };
    // The calling thread works too, so 8 threads for 3 items gives count 3 and starts two; 0 gives
    // 1.
    unsigned count = std::clamp<unsigned>(threads, 1, static_cast<unsigned>(std::max<size_t>(1, items.size())));
    std::vector<std::thread> workers;
    for (unsigned t = 1; t < count; ++t)
        workers.emplace_back(work);
    work();
    for (auto& w : workers)
        w.join();
    return report;
}

}
