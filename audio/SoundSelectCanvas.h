#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "foundation/ScreenSingleton.h"

namespace Quillory {

// The music list: every track of the music table, to play, to put on or take off the
// playlist, or to see locked. Rebuilt on every show. Built from "Prefabs/SoundSelectCanvas".
class SoundSelectCanvas : public Plover::ScreenSingleton<SoundSelectCanvas> {
public:
    static constexpr const char* TEMPLATE = "Prefabs/SoundSelectCanvas";
    static constexpr float JACKET_OUT_X = 375;  // owned, off the playlist: the disc slides out
    static constexpr float JACKET_IN_X = 255;
    static constexpr float DIM_ALPHA = 0.1f;

    class Node {
    public:
        int32_t sound_id = 0;
        engine::Ref<engine::GameObject> sceneObject;
    };
    std::vector<Node> nodeList;
    std::function<void()> callback;

    void init();
    void show(std::function<void()> callback);
    using ScreenSingleton::hide;
    bool isShowing() const;
    void render();
    void renderNode(int32_t sound_id, engine::Ref<engine::GameObject> node);
    void togglePlaylist(int32_t sound_id);
    void play(int32_t sound_id);
    void onClickButton(engine::Ref<engine::GameObject> button);
    // The row of a track, absent when the list has none.
    engine::Ref<engine::GameObject> rowOf(int32_t sound_id) const;

protected:
    void awake() override;

private:
    void bindRow(int32_t sound_id, engine::Ref<engine::GameObject> row);
    void onToggle(int32_t sound_id);
};

}  // namespace Quillory
