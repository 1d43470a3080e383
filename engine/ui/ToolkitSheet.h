#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// Drives the developer scene "ToolkitSheet": fills its scroll list with rows copied from a
// row template, keeps a label in step with a slider, and runs the sheet's tweens (a pulsing
// button, a turning disc, a meter that fills round and round). Presses are named in the header;
// F1 opens a developer panel over it.
class ToolkitSheet : public Component {
public:
    struct Row {
        std::string title, caption;
    };
    std::string rowTemplate = "Prefabs/ToolkitRow";
    std::string contentPath, pulsePath, spinPath, meterPath, sliderPath, sliderLabelPath, statusPath;
    std::vector<Row> rows;
    // The developer panel (F1 shows and hides it): what lies under the pointer.
    bool devPanel = false;

    void loadProperties(const nlohmann::json& props, const LoadContext& context) override;

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    void drawPanel();
};

}  // namespace engine
