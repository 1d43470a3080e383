#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "data/UserPictureData.h"
#include "engine/render/PictureImport.h"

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

    static bool isPortrait(int width, int height) { return height > width; }

    // A picture read once and scaled to cover its board, from which the player's cut is taken.
    struct Fitting {
        std::shared_ptr<engine::Texture> cover;
        int boardWidth = 0, boardHeight = 0;
        // Whether moving the cut changes anything, and along which axis.
        bool canShift() const;
        bool shiftsVertically() const;
    };
    // Null cover, with the reason in `error` and `refusal`, when the file is refused.
    static Fitting prepare(const std::filesystem::path& file, std::string* error = nullptr,
                           engine::PictureImport::Refusal* refusal = nullptr);
    // The board's picture cut about the centre moved by `shift` (-1 to 1).
    static std::shared_ptr<engine::Texture> board(const Fitting& fitting, float shift);
    // Stores a board's picture as the game's PNG and adds its record (not saved); null with the
    // reason in `error` when the player already has the most pictures allowed or the file could
    // not be written.
    static std::shared_ptr<UserPictureData> store(const engine::Texture& board, const std::string& name,
                                                  std::string* error = nullptr);
    // All three at once, the name from the file's when empty.
    static std::shared_ptr<UserPictureData> add(const std::filesystem::path& file, float shift, const std::string& name,
                                                std::string* error);
    // `quillory --add-picture FILE`: adds one picture to the data folder's save and saves.
    // 0 when stored, 1 (with the reason on standard error) when refused.
    static int addFromCommandLine(const std::filesystem::path& file);
};

}  // namespace Quillory
