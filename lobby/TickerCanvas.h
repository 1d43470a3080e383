#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "foundation/ScreenSingleton.h"

namespace Quillory {

// A banner that slides in short messages one after another, each for about 3 s, in the order
// they came. Built from "Prefabs/TickerCanvas".
class TickerCanvas : public Plover::ScreenSingleton<TickerCanvas> {
public:
    static constexpr const char* TEMPLATE = "Prefabs/TickerCanvas";
    static constexpr float SHOW_TIME = 3.0f;
    static constexpr float SLIDE_TIME = 0.5f;
    static constexpr float SLIDE_DISTANCE = 400.0f;

    class Param {
    public:
        std::string body;
        // Seconds it has been on show.
        float t = 0;
    };

    std::vector<std::shared_ptr<Param>> parmaList;
    std::shared_ptr<Param> current;

    void addParam(std::shared_ptr<Param> param);
    void simple(const std::string& body);

protected:
    void start() override;
    void update() override;
};

}  // namespace Quillory
