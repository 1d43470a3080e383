/*
 * Lays children out in equal cells. gridShape turns a child count into columns and rows, which
 * both the size queries and applyLayout use, so the measured and placed grids agree under a fixed
 * constraint. A flexible grid takes its column count from the current inner width, so its
 * preferred height depends on the width already set.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/render/LayoutValues.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER_COMPONENT(engine::GridLayoutGroup, "GridLayoutGroup")

namespace engine {

void GridLayoutGroup::gridShape(int count, int& columns, int& rows) const {
    int n = std::max(1, count);
    if (constraint == Constraint::FixedColumnCount) {
        columns = std::max(1, constraintCount);
        // Division rounded up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
        rows = (n + columns - 1) / columns;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = std::max(1, constraintCount);
        columns = (n + rows - 1) / rows;
    } else {
        // As many columns as fit the width.
        float width = innerSize().x;
        // Each column but the last brings a gap, so one gap is added to the width first. Width
        // 320, cells of 100 and spacing 10 give 330 / 110 = 3 columns; the small addend keeps
        // rounding from losing a column that fits exactly.
        columns = std::max(1, int(std::floor((width + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
        rows = (n + columns - 1) / columns;
    }
}

float GridLayoutGroup::minSize(int axis) { return preferredSize(axis); }

float GridLayoutGroup::preferredSize(int axis) {
    int count = int(layoutChildren().size());
    int columns = 1, rows = 1;
    if (constraint == Constraint::Flexible && axis == 0) {
        // Asking for a width cannot depend on the present width, so a nearly square grid is
        // assumed: 7 children ask for 3 columns.
        columns = std::max(1, int(std::ceil(std::sqrt(float(std::max(1, count))))));
    } else {
        gridShape(count, columns, rows);
    }
    if (axis == 0) return paddingLeft + paddingRight + float(columns) * cellSize.x + float(columns - 1) * spacing.x;
    return paddingTop + paddingBottom + float(rows) * cellSize.y + float(rows - 1) * spacing.y;
}

void GridLayoutGroup::applyLayout() {
    auto children = layoutChildren();
    if (children.empty()) return;
    int columns = 1, rows = 1;
    gridShape(int(children.size()), columns, rows);
    // Alignment moves only the cells in use. Four children in 3 fixed columns make 2 rows; filled
    // column by column they occupy just 2 columns, so the block is 2 wide.
    int usedColumns = fillColumnsFirst ? (int(children.size()) + rows - 1) / rows : std::min(columns, int(children.size()));
    int usedRows = fillColumnsFirst ? std::min(rows, int(children.size())) : (int(children.size()) + columns - 1) / columns;
    Vec2 inner = innerSize();
    float blockW = float(usedColumns) * cellSize.x + float(usedColumns - 1) * spacing.x;
    float blockH = float(usedRows) * cellSize.y + float(usedRows - 1) * spacing.y;
    float x0 = paddingLeft + (inner.x - blockW) * alignmentFraction(0);
    float y0 = paddingTop + (inner.y - blockH) * alignmentFraction(1);
    for (size_t i = 0; i < children.size(); ++i) {
        int col = fillColumnsFirst ? int(i) / rows : int(i) % columns;
        int row = fillColumnsFirst ? int(i) % rows : int(i) / columns;
        place(*children[i], 0, x0 + float(col) * (cellSize.x + spacing.x), cellSize.x);
        place(*children[i], 1, y0 + float(row) * (cellSize.y + spacing.y), cellSize.y);
    }
}

void GridLayoutGroup::loadProperties(const nlohmann::json& p, const LoadContext& context) {
    LayoutGroup::loadProperties(p, context);
    if (p.contains("cellSize")) cellSize = layout::readVec2(p["cellSize"], cellSize);
    // A single number sets the spacing on both axes.
    if (auto s = p.find("spacing"); s != p.end()) spacing = s->is_number() ? Vec2{s->get<float>(), s->get<float>()} : layout::readVec2(*s, spacing);
    // The default spells out the current axis, so a missing key changes nothing.
    fillColumnsFirst = p.value("startAxis", std::string(fillColumnsFirst ? "Vertical" : "Horizontal")) == "Vertical";
    std::string c = p.value("constraint", std::string());
    if (c == "FixedColumnCount") constraint = Constraint::FixedColumnCount;
    else if (c == "FixedRowCount") constraint = Constraint::FixedRowCount;
    else if (c == "Flexible") constraint = Constraint::Flexible;
    constraintCount = p.value("constraintCount", constraintCount);
}

}  // namespace engine
