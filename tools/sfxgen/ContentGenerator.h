#pragma once

#include "AudioBuffer.h"
#include "ContentPlan.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Sfxgen {

struct GenerationReport {
    size_t written = 0;
    std::vector<std::string> errors;
};

// Synthesises the planned sounds on a few worker threads and writes them below a root folder.
// Each item depends only on its own name, so the files are the same whatever the thread count.
class ContentGenerator {
public:
    static AudioBuffer renderItem(const ContentItem& item);
    static GenerationReport generate(const std::filesystem::path& root, const std::vector<ContentItem>& items, unsigned threads);
};

}
