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
    // one; nullptr for an unknown art or a picture in neither folder.
    static std::shared_ptr<engine::Sprite> getArtSprite(int32_t art_id);
};

}  // namespace Quillory
