#pragma once
#include "engine/core/Component.h"
#include "engine/tween/FadeTarget.h"

namespace engine {

// Fades a whole subtree and decides whether it takes part in input: with `blocksRaycasts`
// off nothing below it can be hit; with `interactable` off its selectables ignore presses.
class CanvasGroup : public Component, public FadeTarget {
public:
    using Family = CanvasGroup;
    CanvasGroup() { joinFamily(this); }

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Starts a fresh chain: the groups above no longer count for this subtree.
    bool ignoreParentGroups = false;

    float fadeAlpha() const override { return alpha; }
    void setFadeAlpha(float a) override { alpha = a; }

    void loadProperties(const nlohmann::json& props, const LoadContext& context) override;
};

}  // namespace engine
