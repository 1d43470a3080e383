/*
 * Turns table text into rows keyed by column name, and rows back into text. Parsing cleans the
 * whole text, splits it into lines, takes the first as header and pairs each later line with it by
 * position. Tags inside cells pass through untouched, because decoding them before the split would
 * create new separators. Number cells are converted separately, on request.
 */
#include "master/CSVParser.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "master/CultureNormalizer.h"
#include "master/StringUtil.h"

namespace {

// Keeps empty pieces: "a,,b" gives three, and an empty text gives one empty piece, so the result
// always has a front element.
std::vector<std::string> splitAt(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        size_t end = text.find(separator, start);
        if (end == std::string::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::string trimmed(std::string_view text) {
    // A byte-order mark some editors put first is not part of the first column's name.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    const char* blanks = " \t\r\n\v\f";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    size_t last = text.find_last_not_of(blanks);
    return std::string(text.substr(first, last - first + 1));
}


}  // namespace

std::optional<std::string> CSVParser::loadCSV(std::string_view path) { return engine::Resources::loadText(path); }

std::vector<CSVRow> CSVParser::parse(std::string_view textAsset) {
    std::string text = trimmed(textAsset);
    std::erase(text, '\r');
    // The piece after this line feed is empty, and ParseLine drops it silently like any blank
    // line.
    text += '\n';
    std::vector<std::string> lines = splitAt(text, '\n');

    std::vector<std::string> header;
    for (const auto& name : splitAt(lines.front(), ',')) {
        std::string column = formatCell(name);
        for (const auto& seen : header)
            if (seen == column) Log::warning("CSV header repeats the column \"" + column + "\"; its first cell is used");
        header.push_back(std::move(column));
    }

    std::vector<CSVRow> rows;
    for (size_t i = 1; i < lines.size(); ++i)
        if (auto row = ParseLine(lines[i], header)) rows.push_back(std::move(*row));
    return rows;
}

std::optional<CSVRow> CSVParser::ParseLine(const std::string& line, const std::vector<std::string>& header) {
    std::vector<std::string> cells = splitAt(line, ',');
    // This also means that a table with a single column yields no rows.
    if (cells.size() == 1) return std::nullopt;
    if (cells.size() != header.size()) {
        Log::warning(Log::format("can't load: {0}", {line}));
        return std::nullopt;
    }
    CSVRow row(line);
    // set() would replace an earlier cell, so the check is what lets the first of two equally
    // named columns win.
    for (size_t i = 0; i < cells.size(); ++i)
        if (!row.has(header[i])) row.set(header[i], formatCell(cells[i]));
    return row;
}

std::string CSVParser::formatCell(std::string_view cell) {
    // The cell "say "hi" now" with its outer quotes becomes say "hi" now; a cell made only of
    // quotes becomes empty.
    size_t first = cell.find_first_not_of('"');
    if (first == std::string_view::npos) return {};
    size_t last = cell.find_last_not_of('"');
    return std::string(cell.substr(first, last - first + 1));
}

std::string CSVParser::toCSV(const std::vector<CSVRow>& rows) {
    std::string out;
    if (rows.empty()) return out;
    // The trailing comma adds one unnamed empty column when the text is parsed again, in header
    // and rows alike, so the cell counts still match. Rows are written in their own cell order, so
    // they need the same columns as the first row.
    for (const auto& [name, cell] : rows.front().cells()) out += name + ",";
    out += '\n';
    for (const auto& row : rows) {
        for (const auto& [name, cell] : row.cells()) {
            std::string written = cell;
            written = Quillory::StringUtil::replaceAll(written, ",", "<c>");
            written = Quillory::StringUtil::replaceAll(written, "\n", "<br>");
            out += written + ",";
        }
        out += '\n';
    }
    return out;
}

int32_t CSVParser::toInt(std::string_view text) { return Quillory::CultureNormalizer::parseInt(text).value_or(0); }

float CSVParser::toFloat(std::string_view text) { return Quillory::CultureNormalizer::parseFloat(text).value_or(0.f); }

// " 1 " and "01" are true; "true" and "2" are false.
bool CSVParser::toBool(std::string_view text) { return Quillory::CultureNormalizer::parseInt(text).value_or(0) == 1; }
