#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}

// Process-wide cache of sprites by resources path. A missing path is cached as absent and
// never loaded again.
class SpriteFinder {
public:
    struct Entry {
        std::string path;
        std::shared_ptr<engine::Sprite> sprite;
    };
    static std::shared_ptr<engine::Sprite> getSprite(const std::string& path);
    static const std::vector<Entry>& spriteList();
};
