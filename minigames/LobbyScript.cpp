/*
 * Shows a column of buttons and loads the scene of the one pressed. setup builds the list from a
 * fixed table, draw works out each button's position and stores it in the item, and mousePressed
 * tests the pointer against those stored positions, so the layout is changed in draw alone while
 * the 600 by 150 size stands in both.
 */
#include "minigames/LobbyScript.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneManager.h"

ENGINE_REGISTER_COMPONENT(Orrin::LobbyScript, "LobbyScript")

namespace Orrin {

void LobbyScript::setup() {
    size(640, 1136);
    const std::pair<const char*, const char*> entries[] = {
        {"colors", "ColorsScene"}, {"make TEN", "MaketenScene"}, {"sums", "SumsScene"},
        {"fills", "FillsScene"},   {"sames", "SamesScene"},      {"arts", "ArtsScene"},
    };
    itemList.clear();
    for (auto& [title, scene] : entries) {
        Item item;
        item.title = title;
        item.scene = scene;
        item.img = loadImage("");
        itemList.push_back(item);
    }
}

void LobbyScript::draw() {
    background(0);
    fill(255, 200, 0);
    rect(0, 0, width, height);
    for (size_t i = 0; i < itemList.size(); ++i) {
        Item& item = itemList[i];
        item.x = 20;
        // Buttons 150 high start every 180 pixels, the third at 410, and a press in the 30 pixel
        // gap between them loads nothing.
        item.y = 50 + 180 * float(i);
        fill(255);
        rect(item.x, item.y, 600, 150);
        textAlign(CENTER, CENTER);
        textSize(32);
        fill(30);
        // Centred on the button (x + 300), where the title is meant to sit.
        text(item.title, item.x + 300, item.y + 75);
    }
}

void LobbyScript::mousePressed() {
    for (const Item& item : itemList)
        if (item.x < mouseX && mouseX < item.x + 600 && item.y < mouseY && mouseY < item.y + 150) loadScene(item.scene);
}

void LobbyScript::loadScene(const std::string& scene_name) { engine::SceneManager::loadScene(scene_name); }

}  // namespace Orrin
