#pragma once
#include <string>
#include <vector>

namespace Brakken {
class Processing;
}

namespace Orrin {

// Floating texts that rise half a sketch pixel a frame and fade out over 60 frames.
class MessageEffectManager {
public:
    struct Item {
        float x = 0, y = 0;
        std::string message;
        float t = 0;
    };

    void add(float x, float y, const std::string& message);
    // Draws every text with the sketch `app`; called once per frame from its draw.
    void update(Brakken::Processing& app);

    std::vector<Item> itemList;
};

}  // namespace Orrin
