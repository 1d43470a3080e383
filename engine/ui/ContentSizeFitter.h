#pragma once
#include "engine/ui/LayoutController.h"

namespace engine {

// Sizes its own element to what its content asks for: a list of copied rows grows with
// every row, a label with its text.
class ContentSizeFitter : public LayoutController {
public:
    enum class Fit { Unconstrained, MinSize, PreferredSize };
    Fit horizontalFit = Fit::Unconstrained;
    Fit verticalFit = Fit::Unconstrained;

    int layoutPhase() const override { return 0; }
    void applyLayout() override;
    void loadProperties(const nlohmann::json& props, const LoadContext& context) override;
};

}  // namespace engine
