/*
 * Parses comma-separated text into rows keyed by column name. load() reads the whole file and
 * hands it to parse(), which takes the first line as the header and checks the cell count of later
 * lines against it.
 */
#include "CsvTable.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace Picgen {

namespace {

std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> out;
    std::string cell;
    for (char c : line) {
        if (c == ',') {
            out.push_back(cell);
            cell.clear();
        } else {
            cell += c;
        }
    }
    // The last cell has no comma after it. This also gives an empty line one cell, which parse()
    // relies on to skip it.
    out.push_back(cell);
    return out;
}

// Strips the whole run of quotes at each end, not one pair; quotes inside the cell stay.
std::string unquote(std::string s) {
    size_t a = 0;
    while (a < s.size() && s[a] == '"') ++a;
    size_t b = s.size();
    while (b > a && s[b - 1] == '"') --b;
    return s.substr(a, b - a);
}

std::string trim(const std::string& s) {
    const auto a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    const auto b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

}  // namespace

std::optional<CsvTable> CsvTable::load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    return parse(buffer.str());
}

CsvTable CsvTable::parse(const std::string& raw) {
    // Dropping leading blank lines here makes the first line with content the header.
    std::string text = trim(raw);
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    CsvTable table;
    std::stringstream lines(text);
    std::string line;
    bool header = true;
    while (std::getline(lines, line)) {
        auto cells = split(line);
        if (header) {
            for (auto& c : cells) table.columns_.push_back(unquote(c));
            header = false;
            continue;
        }
        // Lines the game would drop (blank or of the wrong width) are dropped here too.
        if (cells.size() == 1) continue;
        if (cells.size() != table.columns_.size()) {
            table.malformed_.push_back(line);
            continue;
        }
        std::map<std::string, std::string> row;
        // Two columns with the same name share one key, so the later cell wins.
        for (size_t i = 0; i < cells.size(); ++i) row[table.columns_[i]] = unquote(cells[i]);
        table.rows_.push_back(std::move(row));
    }
    return table;
}

bool CsvTable::has(const std::string& column) const {
    return std::find(columns_.begin(), columns_.end(), column) != columns_.end();
}

}  // namespace Picgen
