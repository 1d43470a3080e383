#pragma once

#include <string>
#include <vector>

namespace Sfxgen {

enum class ContentKind {
    Music,
    Effect,
};

struct ContentItem {
    std::string name; // what is synthesised: a piece's or an effect's name
    std::string relativePath; // where it goes below the resources folder, with extension
    ContentKind kind = ContentKind::Effect;
};

// Every sound file the game and the sketches load, and where each one lives.
class ContentPlan {
public:
    // The game's effects, the game's fixed music, the music table's pieces and the sketches'
    // sounds; music first, so the long jobs start early.
    static std::vector<ContentItem> build(const std::vector<std::string>& musicFileNames);
    static const std::vector<std::string>& gameEffects();
    static const std::vector<std::string>& fixedMusic();
};

}
