#pragma once
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Template;
class Sprite;
class Texture;

// Shipped content by path inside one resources folder, without extension
// ("Masters/ArtMaster", "Prefabs/LobbyMainCanvas", "Sprites/Parts/frame"). A missing
// resource yields absent and a log line. Paths that climb out of the folder are refused.
class Resources {
public:
    static void setRoot(std::filesystem::path root);
    static const std::filesystem::path& root();

    // The file for `path` with the first extension that exists, if any.
    static std::optional<std::filesystem::path> resolve(std::string_view path, std::initializer_list<const char*> extensions);
    // True for a relative path of plain segments (no "..", no leading "/", no backslash).
    static bool isSafePath(std::string_view path);

    static std::optional<std::string> loadText(std::string_view path);
    static std::shared_ptr<Template> loadTemplate(std::string_view path);
    static std::shared_ptr<Texture> loadTexture(std::string_view path);
    // A sprite over the whole texture of a picture (PNG, or SVG at its own size).
    static std::shared_ptr<Sprite> loadSprite(std::string_view path);
};

}  // namespace engine
