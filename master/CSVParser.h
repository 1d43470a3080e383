#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "master/CSVRow.h"

// The reader of the shipped tables. The dialect has no quoting: every comma separates cells,
// and commas, line breaks and quotes inside a cell are written as tags that the table's
// reader turns back.
class CSVParser {
public:
    // The text resource at `path` in the resources folder; absent when there is none.
    static std::optional<std::string> loadCSV(std::string_view path);
    // Rows keyed by the header's column names, in file order. A line with the wrong number of
    // cells is dropped with the warning "can't load: <line>".
    static std::vector<CSVRow> parse(std::string_view text);
    // One data line: absent for a line without a comma (dropped silently) or with a cell
    // count other than the header's (dropped with the warning).
    static std::optional<CSVRow> ParseLine(const std::string& line, const std::vector<std::string>& header);
    // Strips the double quotes from the start and the end of a cell; inner ones stay.
    static std::string formatCell(std::string_view cell);
    // The reverse writer: a header from the first row, then one line per row, each cell
    // followed by "," and with "," written "<c>" and line feeds "<br>".
    static std::string toCSV(const std::vector<CSVRow>& rows);

    // Lenient forms: 0 (or false) for an empty or unreadable cell.
    static int32_t toInt(std::string_view text);
    static float toFloat(std::string_view text);
    // True only for a cell that reads as the integer 1.
    static bool toBool(std::string_view text);
};
