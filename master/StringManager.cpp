/*
 * Finds player-facing texts by key in a table read from CSV. The static get overloads go through
 * Instance(), which loads the table on first use, and pass their arguments on to text(). There the
 * row is found, its Japanese or English column chosen, the tags turned into characters and the
 * arguments filled in last. A failed load leaves the table empty, so later lookups log a warning
 * and return an empty text.
 */
#include "master/StringManager.h"

#include "engine/core/Log.h"
#include "foundation/Singletons.h"
#include "master/CSVParser.h"
#include "master/CultureNormalizer.h"
#include "master/StringUtil.h"

engine::Ref<StringManager> StringManager::Instance() {
    return Plover::namedInstance(_instance, "STRING_MANAGER", true, &StringManager::load);
}

void StringManager::load() {
    // Without this a second call would append the rows again.
    masterList_.clear();
    const char* path = "Masters/StringMaster";
    auto text = CSVParser::loadCSV(path);
    if (!text) {
        Log::error(Log::format("{0} is missing; every text reads empty", {path}));
        return;
    }
    auto rows = CSVParser::parse(*text);
    if (rows.empty()) Log::error(Log::format("{0} has no rows; every text reads empty", {path}));
    // Just the first row is checked, and one missing column rejects the whole table. With no rows
    // the check is skipped, since front() needs an element.
    for (const char* column : {"key", "ja", "en"})
        if (!rows.empty() && !rows.front().has(column)) {
            Log::error(Log::format("{0} has no column \"{1}\"; every text reads empty", {path, column}));
            return;
        }
    for (const auto& row : rows) {
        auto entry = std::make_shared<StringMaster>();
        entry->key = row.value("key");
        entry->ja = row.value("ja");
        entry->en = row.value("en");
        masterList_.push_back(std::move(entry));
    }
}

std::string StringManager::get(std::string_view key) { return Instance()->text(key, nullptr); }

std::string StringManager::get(std::string_view key, const std::string& replace_arg) {
    std::vector<std::string> args{replace_arg};
    return Instance()->text(key, &args);
}

std::string StringManager::get(std::string_view key, std::initializer_list<std::string> replace_args) {
    std::vector<std::string> args(replace_args);
    return Instance()->text(key, &args);
}

std::string StringManager::get(std::string_view key, const std::vector<std::string>& replace_args) {
    return Instance()->text(key, &replace_args);
}

std::string StringManager::_getStrByLang(const StringMaster& row) const {
    if (lang_ == Quillory::LanguageLogic::JAPANESE && !row.ja.empty()) return row.ja;
    return row.en;
}

std::string StringManager::text(std::string_view key, const std::vector<std::string>* replace_args) const {
    const StringMaster* found = nullptr;
    // If a key occurs twice, the first row in the table wins.
    for (const auto& row : masterList_)
        if (row->key == key) {
            found = row.get();
            break;
        }
    if (!found) {
        Log::warning(std::string(key) + " is not found.");
        return {};
    }
    std::string out = _getStrByLang(*found);
    out = Quillory::StringUtil::replaceAll(out, "<br>", "\n");
    out = Quillory::StringUtil::replaceAll(out, "<comma>", ",");
    out = Quillory::StringUtil::replaceAll(out, "<c>", ",");
    out = Quillory::StringUtil::replaceAll(out, "\u3001", ",");
    out = Quillory::StringUtil::replaceAll(out, "<dq>", "\"");
    // Filled in after the tags, so a tag inside an argument stays as typed. Numbering starts at 1,
    // and the closing bracket keeps "[p1]" from matching "[p10]". A placeholder without an
    // argument stays in the text.
    if (replace_args)
        for (size_t i = 0; i < replace_args->size(); ++i)
            out = Quillory::StringUtil::replaceAll(out, "[p" + Quillory::CultureNormalizer::toString(int64_t(i + 1)) + "]",
                                                   (*replace_args)[i]);
    return out;
}
