/*
 * Finds cells by a linear search over name and cell pairs, which keeps column order; set() keeps
 * each name unique.
 */
#include "master/CSVRow.h"

// The pointer leads into the row itself, so adding a column may invalidate it.
const std::string* CSVRow::get(std::string_view column) const {
    for (const auto& [name, cell] : cells_)
        if (name == column) return &cell;
    return nullptr;
}

std::string CSVRow::value(std::string_view column) const {
    const std::string* cell = get(column);
    return cell ? *cell : std::string();
}

void CSVRow::set(std::string column, std::string cell) {
    for (auto& [name, existing] : cells_)
        if (name == column) {
            existing = std::move(cell);
            return;
        }
    cells_.emplace_back(std::move(column), std::move(cell));
}
