#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Picgen {

// Reads a master table in the game's own dialect (no quoting; tags stand for commas), so the
// generator sees exactly the rows the game will.
class CsvTable {
public:
    static std::optional<CsvTable> load(const std::string& path, std::string& error);
    static CsvTable parse(const std::string& text);

    const std::vector<std::string>& columns() const { return columns_; }
    const std::vector<std::map<std::string, std::string>>& rows() const { return rows_; }
    bool has(const std::string& column) const;
    // Non-blank lines whose cell count differs from the header's; the game skips them.
    const std::vector<std::string>& malformed() const { return malformed_; }

private:
    std::vector<std::string> columns_;
    std::vector<std::map<std::string, std::string>> rows_;
    std::vector<std::string> malformed_;
};

}  // namespace Picgen
