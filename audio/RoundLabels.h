#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Quillory {

// Writes a text around a circle, one character per label, the first at the left and the rest
// going round over the top (the title around the footer's turning disc).
class RoundLabels : public engine::Component {
public:
    engine::Ref<engine::GameObject> labelTemplate;
    int length = 0;  // character places around the circle
    float r = 0;     // the circle's radius
    std::vector<engine::Ref<engine::GameObject>> labelList;

    void showText(const std::string& body);

    void loadProperties(const nlohmann::json& props, const engine::LoadContext& context) override;

private:
    static constexpr float NOTE_SCALE = 1.5f;
    // The labels' own size and weight, read from the first one built.
    int baseSize_ = 0;
    bool baseBold_ = false;
};

}  // namespace Quillory
