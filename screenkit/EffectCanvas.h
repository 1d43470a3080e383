#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "foundation/ScreenSingleton.h"

namespace engine {
class RectTransform;
class Sprite;
}  // namespace engine

namespace Quillory {

// The overlay of short reward animations over every other screen: coins that burst and fly
// into the coin counter, the ticket that flies to the play button, the door that zooms open,
// and a plain full-screen overlay that blocks input. Built from "Prefabs/EffectCanvas".
class EffectCanvas : public Plover::ScreenSingleton<EffectCanvas> {
public:
    static constexpr const char* TEMPLATE = "Prefabs/EffectCanvas";
    static constexpr float MOVE_TIME = 2.0f;

    // The name this screen is reached by; the base's getInstance is private here.
    static engine::Ref<EffectCanvas> getInsntace() { return getInstance(); }
    // Hides every effect.
    void init();

    void showOverlay();
    void hideOverlay();
    // strength x 10 coins burst around the centre and fly one by one to `toRect`; the burst is
    // cleared when the last has landed, then `callback` runs.
    void showCoins(double coin, int strength, engine::Ref<engine::RectTransform> toRect,
                   std::function<void()> callback = {});
    void showCoins(double coin, int strength, engine::Ref<engine::GameObject> to, std::function<void()> callback = {});
    // 30 coins that scatter and fade where they are.
    void _showCoins(double coin);
    // The ticket icon flies from `from` to `to` and stays there.
    void showTicket(engine::Ref<engine::RectTransform> from, engine::Ref<engine::RectTransform> to,
                    std::function<void()> callback);
    void showTicket(engine::Ref<engine::GameObject> from, engine::Ref<engine::GameObject> to, std::function<void()> callback);
    // The door, with the picture behind it, zooms towards the player and fades out.
    void showDoor(std::shared_ptr<engine::Sprite> doorSprite, std::shared_ptr<engine::Sprite> pictureSprite,
                  std::function<void()> callback);
    // Moves `object` (a child of this overlay) from the screen place of `from` to that of `to`.
    void showMoveEffect(engine::Ref<engine::GameObject> object, engine::Ref<engine::RectTransform> from,
                        engine::Ref<engine::RectTransform> to, std::function<void()> callback);

private:
    using ScreenSingleton::getInstance;
    engine::Routine fly(std::vector<engine::Ref<engine::GameObject>> objects, engine::Ref<engine::RectTransform> to,
                        std::function<void()> callback);
    engine::Ref<engine::GameObject> element(const char* name) const;
    // Shows "Earn" with the amount and returns its hidden coin template.
    engine::Ref<engine::GameObject> openEarn(double coin);
    void closeEarn(const std::vector<engine::Ref<engine::GameObject>>& copies);
};

}  // namespace Quillory
