#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Sprite;
}

namespace Quillory {

// Finds an art's picture in the resources.
class ArtLogic {
public:
    static constexpr const char* LANDSCAPE_FOLDER = "Sprites/Pictures/";
    static constexpr const char* PORTRAIT_FOLDER = "Sprites/Pictures_portrait/";

    // The picture of the art's `file_name`, from the landscape folder or else the portrait
    // one; for a picture of the player's own, its stored file. nullptr for an unknown art or
    // a picture in neither folder.
    static std::shared_ptr<engine::Sprite> getArtSprite(int32_t art_id);
    // The title in the player's language, or the name a picture of the player's own was given.
    static std::string getTitle(int32_t art_id);
    // The description in the player's language; none for a picture of the player's own.
    static std::string getDescription(int32_t art_id);
};

}  // namespace Quillory
