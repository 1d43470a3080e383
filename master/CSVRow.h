#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One row of a CSV table: cells by column name in column order, and the line it came from
// (kept so that a warning about a bad row can show it).
class CSVRow {
public:
    CSVRow() = default;
    explicit CSVRow(std::string line) : line_(std::move(line)) {}

    // The cell of that column, or nullptr when the row has no such column.
    const std::string* get(std::string_view column) const;
    // The cell of that column, empty when the row has none.
    std::string value(std::string_view column) const;
    bool has(std::string_view column) const { return get(column) != nullptr; }
    // Adds a column, or replaces the cell of one the row already has.
    void set(std::string column, std::string cell);

    const std::vector<std::pair<std::string, std::string>>& cells() const { return cells_; }
    const std::string& line() const { return line_; }

private:
    std::vector<std::pair<std::string, std::string>> cells_;
    std::string line_;
};
