#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in cells of one size, row by row from the top-left (or column by column).
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    bool fillColumnsFirst = false;  // start axis vertical
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    float minSize(int axis) override;
    float preferredSize(int axis) override;
    void applyLayout() override;
    void loadProperties(const nlohmann::json& props, const LoadContext& context) override;

private:
    void gridShape(int count, int& columns, int& rows) const;
};

}  // namespace engine
