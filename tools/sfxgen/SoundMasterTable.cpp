/*
 * Pulls music file names out of a CSV table, collecting row problems as warnings and keeping
 * exceptions for a table it can't use at all. Reading from disk loads the whole file and hands the
 * text to the parser, so both entry points apply the same rules. The parser evens out line ends,
 * finds the wanted column in the header, then filters rows by cell count, name check and
 * duplicates. Warnings are appended to the caller's vector, which is not cleared here.
 */
#include "SoundMasterTable.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Sfxgen {

namespace {

// Keeps empty parts, so n separators give n + 1 parts and empty text gives one. The column count
// check depends on this.
std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string current;
    for (char c : text) {
        if (c == separator) {
            parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    parts.push_back(current);
    return parts;
}

std::string formatCell(std::string cell)
{
    size_t start = cell.find_first_not_of('"');
    if (start == std::string::npos)
        return {};
    size_t end = cell.find_last_not_of('"');
    return cell.substr(start, end - start + 1);
}

std::string trim(const std::string& text)
{
    const char* space = " \t\r\n\f\v";
    size_t start = text.find_first_not_of(space);
    if (start == std::string::npos)
        return {};
    size_t end = text.find_last_not_of(space);
    return text.substr(start, end - start + 1);
}

}

bool SoundMasterTable::isSafeName(const std::string& name)
{
    if (name.empty() || name.size() > 64)
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
}

std::vector<std::string> SoundMasterTable::parseMusicFileNames(const std::string& raw, std::vector<std::string>& warnings)
{
    std::string text = trim(raw);
    // With CRLF line ends, a last header cell would otherwise be "file_name\r" and fail the match.
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    auto lines = split(text + "\n", '\n');
    if (lines.empty() || lines.front().empty())
        throw std::runtime_error("sound master is empty");
    auto header = split(lines.front(), ',');
    for (auto& h : header)
        h = formatCell(h);
    auto column = std::find(header.begin(), header.end(), "file_name");
    if (column == header.end())
        throw std::runtime_error("sound master has no file_name column");
    size_t index = static_cast<size_t>(column - header.begin());

    std::vector<std::string> names;
    for (size_t i = 1; i < lines.size(); ++i) {
        auto cells = split(lines[i], ',');
        // Passes over lines without a comma, such as the blank one the appended newline leaves.
        if (cells.size() == 1)
            continue;
        if (cells.size() != header.size()) {
            warnings.push_back("can't load: " + lines[i]);
            continue;
        }
        std::string name = formatCell(cells[index]);
        if (!isSafeName(name)) {
            warnings.push_back("skipped unsafe music file name: \"" + name + "\"");
            continue;
        }
        // The first occurrence wins, so names stay in table order.
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    }
    return names;
}

std::vector<std::string> SoundMasterTable::readMusicFileNames(const std::filesystem::path& path, std::vector<std::string>& warnings)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return parseMusicFileNames(text.str(), warnings);
}

}
