#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "puzzle/BoxData.h"
#include "tutorial/IState.h"
#include "tutorial/TileParam.h"

namespace engine {
class SpriteRenderer;
class Text;
}  // namespace engine

namespace Quillory {

// The first-start tutorial: a shuffled portrait picture that assembles itself but for two
// swapped tiles, which the player drags back; then a white-out, a burst of artworks and the
// lobby. A new player's records are created and saved at once, so leaving half-way still
// leads to the lobby next time.
class TutorialSceneManager : public engine::Component {
public:
    std::unique_ptr<IState> state;
    std::vector<std::shared_ptr<BoxData>> boxDataList;
    std::vector<TileParam> tileParamList;
    std::vector<engine::Ref<engine::GameObject>> boxObjectList;
    int32_t selected_tile_id = -1;  // a drag needs a tile id above 0

    void changeState(std::unique_ptr<IState> next);
    engine::Ref<engine::Text> getMessageLabel() const;
    engine::Ref<engine::Text> getFooterLabel() const;
    engine::Ref<engine::SpriteRenderer> getWhiteRenderer() const;
    engine::Ref<engine::SpriteRenderer> getWhiteRenderer02() const;
    // Sends every tile home but tiles 6 and 18, which trade cells; the rest become fixed.
    void autoAssemble(std::function<void()> callback);
    // Up to fifteen arts of worlds 4 and 5 fly outwards, then the second white-out.
    void artEffect(std::function<void()> callback);
    void finish();
    bool isClear() const;
    void exchange(int32_t from_tile_id, int32_t to_box_id);
    void putTile(int32_t tile_id, int32_t to_box_id);
    engine::Ref<engine::GameObject> createTileObject(const std::shared_ptr<TileData>& tileData,
                                                     const std::vector<std::shared_ptr<BoxData>>& boxDataList);
    void onGesture(const engine::Message& message);

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    engine::Routine _auto(std::function<void()> callback);
    engine::Routine _artEffect(std::function<void()> callback);
    void dragSelected();
    TileParam* tileParam(int32_t tile_id);
    engine::Vec3 cellPosition(int32_t box_id) const;
};

}  // namespace Quillory
