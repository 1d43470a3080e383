#pragma once
#include "engine/core/Component.h"

namespace engine {

// Overrides what layout groups take as an element's sizes; negative values leave the
// element's own (its text, its picture, its children's group). `ignoreLayout` takes it out.
class LayoutElement : public Component {
public:
    using Family = LayoutElement;
    LayoutElement() { joinFamily(this); }

    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;

    void loadProperties(const nlohmann::json& props, const LoadContext& context) override;
};

}  // namespace engine
