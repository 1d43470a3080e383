#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "master/LanguageLogic.h"

// The one source of player-facing texts: the string table "Masters/StringMaster" with its
// Japanese and English columns, read once per process, and the current text language.
class StringManager : public engine::Component {
public:
    class StringMaster {
    public:
        std::string key;
        std::string ja;
        std::string en;
    };

    // Created on first use as "STRING_MANAGER", kept across scene loads, table loaded once.
    static engine::Ref<StringManager> Instance();
    // Reads the table; a missing table or column leaves it empty with an error in the log.
    void load();

    // Japanese (22) or English (10), as `Quillory::LanguageLogic` names them.
    void setLang(int32_t lang) { lang_ = lang; }
    int32_t getLang() const { return lang_; }

    // The text for `key` in the current language with its tags turned into characters and
    // "[p1]", "[p2]", ... replaced in that order by the arguments. A missing key gives an
    // empty text and the warning "<key> is not found.".
    static std::string get(std::string_view key);
    static std::string get(std::string_view key, const std::string& replace_arg);
    static std::string get(std::string_view key, std::initializer_list<std::string> replace_args);
    static std::string get(std::string_view key, const std::vector<std::string>& replace_args);

    // The row's Japanese text when the language is Japanese and that text is not empty,
    // otherwise its English text.
    std::string _getStrByLang(const StringMaster& row) const;
    const std::vector<std::shared_ptr<StringMaster>>& masterList() const { return masterList_; }

private:
    std::string text(std::string_view key, const std::vector<std::string>* replace_args) const;

    int32_t lang_ = Quillory::LanguageLogic::ENGLISH;
    std::vector<std::shared_ptr<StringMaster>> masterList_;
    static inline engine::Ref<StringManager> _instance;
};
