#pragma once
#include <string>
#include <vector>

#include "sketch/Processing.h"

namespace Orrin {

// The mini-game launcher: one button per game, each loading that game's scene.
class LobbyScript : public Brakken::Processing {
public:
    struct Item {
        float x = 0, y = 0;
        std::string title;
        std::string scene;
        Brakken::PImage img;
        int order = 1;
    };

    void loadScene(const std::string& scene_name);

    std::vector<Item> itemList;

protected:
    void setup() override;
    void draw() override;
    void mousePressed() override;
};

}  // namespace Orrin
