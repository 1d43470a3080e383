#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Build and deployment settings: endpoints, secrets, ad units and test outcomes. A key such as
// "slack_push_url" is read from the environment as QUILLORY_SLACK_PUSH_URL (dots become
// underscores), else from "settings.ini" in the data folder ("key = value" lines, "#" starts a
// comment). Values set in code (tests) win over both.
class Settings {
public:
    static std::optional<std::string> find(std::string_view key);
    static std::string getString(std::string_view key, std::string_view fallback = {});
    // A number, or the fallback when absent or not a number (a warning names the key).
    static double getNumber(std::string_view key, double fallback);
    // "1", "true", "yes", "on" and their opposites; anything else gives the fallback.
    static bool getBool(std::string_view key, bool fallback);
    // Comma-separated entries, trimmed, empty ones dropped.
    static std::vector<std::string> getList(std::string_view key, const std::vector<std::string>& fallback = {});

    // The environment variable that carries `key`.
    static std::string environmentName(std::string_view key);

    static void set(std::string_view key, std::string value);
    static void unset(std::string_view key);
    // Forgets values set in code and reads the settings file again on next use.
    static void reset();
};

}  // namespace engine
