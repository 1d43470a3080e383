/*
 * Answers setting lookups from three layers, where the first layer that holds the key wins: values
 * set in code, then the process environment, then settings.ini. One process-wide store keeps the
 * first and last layers as separate maps. The typed getters all go through find() and differ in
 * how they turn the text into a value and when they give up and use the fallback. The file is read
 * lazily, on the first lookup that the earlier layers cannot answer, and its values are kept until
 * the data folder changes or reset() is called.
 */
#include "engine/platform/Settings.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataFolder.h"

namespace engine {

namespace {

// The two maps stay apart so that unset() uncovers the environment's or the file's value again.
// std::less<> lets them be searched with a string_view without building a string.
struct Store {
    std::map<std::string, std::string, std::less<>> set;
    std::map<std::string, std::string, std::less<>> file;
    std::filesystem::path fileFolder;  // the data folder the file was read from
    // Also true after a missing or refused file, so a failed read is not tried again on each
    // lookup.
    bool fileRead = false;
};

Store& store() {
    static Store s;
    return s;
}

std::string trim(std::string_view s) {
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return std::string(s.substr(a, b - a));
}

void readFile(Store& s) {
    const auto& folder = DataFolder::path();
    // A test harness gives each run its own data folder; the file follows it.
    if (s.fileRead && s.fileFolder == folder) return;
    // Emptied before any early return, so a new folder without a settings file does not keep the
    // old folder's values.
    s.file.clear();
    s.fileRead = true;
    s.fileFolder = folder;
    std::filesystem::path file = folder / "settings.ini";
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;
    // Read through the same guarded reader as the save file: a FIFO or a device in its place
    // cannot stall the game, nor a huge file fill its memory.
    std::string why;
    auto bytes = AtomicFile::read(file, size_t(1) << 20, &why);
    if (!bytes) {
        Log::warning("settings.ini not read: " + why);
        return;
    }
    std::istringstream in(std::string(bytes->begin(), bytes->end()));
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::string t = trim(line);
        // '#' counts only at the start of a line: "a = b # c" stores the value "b # c".
        if (t.empty() || t[0] == '#') continue;
        auto eq = t.find('=');
        if (eq == std::string::npos) {
            // The line may hold a secret: name the line, never its text.
            Log::warning("settings.ini line " + std::to_string(number) + " has no '=' and is skipped");
            continue;
        }
        // The first '=' splits the line, so "u = x?a=1" gives key "u" and value "x?a=1". A
        // repeated key keeps its last value, and "u =" stores an empty text that still counts as
        // found.
        s.file[trim(std::string_view(t).substr(0, eq))] = trim(std::string_view(t).substr(eq + 1));
    }
}

}  // namespace

// '.', '-' and '_' all end up as '_', so keys that differ only there share one variable:
// "web.timeout" and "web-timeout" both give QUILLORY_WEB_TIMEOUT.
std::string Settings::environmentName(std::string_view key) {
    std::string name = "QUILLORY_";
    for (char c : key) name += (c == '.' || c == '-') ? '_' : char(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

std::optional<std::string> Settings::find(std::string_view key) {
    Store& s = store();
    if (auto it = s.set.find(key); it != s.set.end()) return it->second;
    // Asked afresh on each lookup, never cached. A variable set to an empty text still hides the
    // file's value.
    if (const char* env = std::getenv(environmentName(key).c_str())) return std::string(env);
    readFile(s);
    if (auto it = s.file.find(key); it != s.file.end()) return it->second;
    return std::nullopt;
}

std::string Settings::getString(std::string_view key, std::string_view fallback) {
    auto v = find(key);
    return v ? *v : std::string(fallback);
}

double Settings::getNumber(std::string_view key, double fallback) {
    auto v = find(key);
    if (!v || v->empty()) return fallback;
    char* end = nullptr;
    double d = std::strtod(v->c_str(), &end);
    // The whole text must be a number: "10" passes, while "10s" stops at 's' and gives the
    // fallback.
    if (end == v->c_str() || *end != '\0') {
        Log::warning("Setting '" + std::string(key) + "' is not a number; using " + std::to_string(fallback));
        return fallback;
    }
    return d;
}

bool Settings::getBool(std::string_view key, bool fallback) {
    auto v = find(key);
    if (!v) return fallback;
    std::string t;
    for (char c : *v) t += char(std::tolower(static_cast<unsigned char>(c)));
    if (t == "1" || t == "true" || t == "yes" || t == "on") return true;
    if (t == "0" || t == "false" || t == "no" || t == "off") return false;
    return fallback;
}

std::vector<std::string> Settings::getList(std::string_view key, const std::vector<std::string>& fallback) {
    auto v = find(key);
    if (!v) return fallback;
    std::vector<std::string> out;
    size_t start = 0;
    // "a,,b" yields "a", drops the empty piece and ends with "b" once start (5) passes the size
    // (4). An empty value runs the loop once and returns an empty list, not the fallback.
    while (start <= v->size()) {
        size_t comma = v->find(',', start);
        if (comma == std::string::npos) comma = v->size();
        std::string item = trim(std::string_view(*v).substr(start, comma - start));
        if (!item.empty()) out.push_back(std::move(item));
        start = comma + 1;
    }
    return out;
}

void Settings::set(std::string_view key, std::string value) { store().set[std::string(key)] = std::move(value); }

void Settings::unset(std::string_view key) {
    auto& m = store().set;
    if (auto it = m.find(key); it != m.end()) m.erase(it);
}

void Settings::reset() {
    store().set.clear();
    // The old file values may stay in the map, because readFile() clears it before reading again.
    store().fileRead = false;
}

}  // namespace engine
