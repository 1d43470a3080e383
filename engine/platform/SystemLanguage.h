#pragma once
#include <optional>
#include <string>

namespace engine {

// The language the user prefers, as a lowercase ISO 639-1 code ("en", "ja", "de").
class SystemLanguage {
public:
    // The first preferred locale of the desktop (SDL, then $LANGUAGE/$LC_ALL/$LANG); "en"
    // when none is set or the setting is "C"/"POSIX".
    static std::string code();
    // Replaces what the desktop says (tests, a launcher option); nullopt goes back to it.
    static void set(std::optional<std::string> code);
};

}  // namespace engine
