#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "foundation/ScreenSingleton.h"

namespace Quillory {

class WorldData;

// The world select screen: twelve worlds a page, each a door with the world's first picture
// behind it, its price while closed, its progress once open and badges when cleared or
// perfected. Closed worlds are bought here; an open one is entered with the door zoom, after
// which `callback` receives its id. Built from "Prefabs/WorldSelectCanvas".
class WorldSelectCanvas : public Plover::ScreenSingleton<WorldSelectCanvas> {
public:
    static constexpr const char* TEMPLATE = "Prefabs/WorldSelectCanvas";
    static constexpr int32_t PAGE_SIZE = 12;

    // The root's first child, held from init: callers read it as a field.
    engine::Ref<engine::GameObject> window;
    int32_t page_id = 1;
    int32_t world_id = 0;  // the marked world, 0 for none
    std::function<void(int32_t)> callback;
    std::vector<engine::Ref<engine::GameObject>> nodeList;

    void init();

    void show(std::function<void(int32_t)> callback);
    void show(int32_t page_id, int32_t world_id, std::function<void(int32_t)> callback);
    void hide();
    void onClickButton(engine::Ref<engine::GameObject> button);
    void render();
    void renderWorldList(const std::vector<std::shared_ptr<WorldData>>& worlds);
    // Buying a closed world: a confirmation when the coins cover the price, else a refusal.
    void selectWorld(int32_t world_id);
    void enterWorld(int32_t world_id);
    // Pages the world records fill, rounded up.
    static int32_t pageCount();

protected:
    void awake() override;

private:
    // The door list's bottom edge above the frame's, with and without the pager below it.
    static constexpr float PAGED_BOTTOM = 104, UNPAGED_BOTTOM = 12;
    // The door to the player's own pictures, after the last world.
    void renderOwnPicturesRow();
    // The "not enough coins" dialog.
    static void showNoCoins();
};

}  // namespace Quillory
