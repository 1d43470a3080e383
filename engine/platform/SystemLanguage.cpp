/*
 * Picks the language from the first source that yields a usable code: the override, SDL's first
 * locale, three environment variables, and finally "en". languagePart() does the filtering for all
 * but the override, which is returned exactly as it was set.
 */
#include "engine/platform/SystemLanguage.h"

#include <SDL2/SDL_locale.h>

#include <cctype>
#include <cstdlib>

namespace engine {

namespace {

std::optional<std::string>& overrideCode() {
    static std::optional<std::string> code;
    return code;
}

// "de_DE.UTF-8", "pt-BR", "ja" → "de", "pt", "ja"; empty for "C", "POSIX" and nonsense.
std::string languagePart(const char* locale) {
    std::string code;
    // A null locale, as getenv() gives for an unset variable, skips the loop and ends as empty.
    for (const char* p = locale; p && *p && std::isalpha(static_cast<unsigned char>(*p)); ++p)
        code += char(std::tolower(static_cast<unsigned char>(*p)));
    // Three letters are allowed for languages such as "fil".
    if (code.size() < 2 || code.size() > 3 || code == "c" || code == "posix") return "";
    return code;
}

}  // namespace

std::string SystemLanguage::code() {
    if (overrideCode()) return *overrideCode();
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        std::string code = languagePart(locales[0].language);
        // SDL hands the list over to the caller; the code was copied out before this.
        SDL_free(locales);
        if (!code.empty()) return code;
    }
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LANG"}) {
        std::string code = languagePart(std::getenv(variable));
        if (!code.empty()) return code;
    }
    return "en";
}

void SystemLanguage::set(std::optional<std::string> code) { overrideCode() = std::move(code); }

}  // namespace engine
