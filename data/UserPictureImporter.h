#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "data/UserPictureData.h"

namespace engine {
class Texture;
}

namespace Quillory {

// Makes a picture file of the player's into a puzzle of their own: checked, fitted to the
// board's shape (landscape 600 x 400 or portrait 400 x 600, from the picture's own shape) and
// stored as the game's own PNG with its record. The original file is only read.
class UserPictureImporter {
public:
    static constexpr int LONG_SIDE = 600;
    static constexpr int SHORT_SIDE = 400;

    // True when the file's picture is taller than wide; absent when it is refused.
    static bool isPortrait(int width, int height) { return height > width; }
    // The board-sized picture, cut about the centre moved by `shift` (-1 to 1), for a preview
    // before the player confirms; null with the reason in `error`.
    static std::shared_ptr<engine::Texture> fit(const std::filesystem::path& file, float shift, std::string* error);
    // Fits and stores the picture and adds its record (not saved); null with the reason in
    // `error` when refused or when the player already has the most pictures allowed.
    static std::shared_ptr<UserPictureData> add(const std::filesystem::path& file, float shift, const std::string& name,
                                                std::string* error);
    // `quillory --add-picture FILE`: adds one picture to the data folder's save and saves.
    // 0 when stored, 1 (with the reason on standard error) when refused.
    static int addFromCommandLine(const std::filesystem::path& file);
};

}  // namespace Quillory
