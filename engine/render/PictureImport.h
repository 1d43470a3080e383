#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class Texture;

// Turns a picture file from outside the game (a photo, a drawing) into a picture of a given
// size, safely: the kind is told by the file's content, the size is read from its header and
// checked before anything is decoded, and the decoded picture is scaled straight into the
// result, so nothing is held beside it but a row and the result.
class PictureImport {
public:
    enum class Kind { Unknown, Png, Jpeg, Webp, Bmp, Svg };
    // Why a file was refused, for the player's own words; `error` has the details.
    enum class Refusal { None, Unreadable, NotAPicture, TooLarge, TooSmall, Damaged };
    struct Header {
        Kind kind = Kind::Unknown;
        int width = 0;
        int height = 0;
    };
    static constexpr int64_t MAX_PIXELS = 50'000'000;
    // Smaller pictures would only be blurred up to a board.
    static constexpr int MIN_SIDE = 120;

    // The kind and size the file claims; absent, with the reason in `error`, for a file that is
    // no picture of a known kind, claims more pixels than `maxPixels` or than its bytes can
    // hold, or is too small.
    static std::optional<Header> readHeader(const std::filesystem::path& file, std::string* error = nullptr,
                                            int64_t maxPixels = MAX_PIXELS, Refusal* refusal = nullptr);
    // The picture fitted to width x height: scaled to cover it and cut to it about the centre,
    // `shift` (-1 to 1) moving the cut along the axis that loses pixels (-1 left or top).
    // Null, with the reason in `error`, when the file is refused or cannot be decoded.
    static std::shared_ptr<Texture> load(const std::filesystem::path& file, int width, int height, float shift = 0,
                                         std::string* error = nullptr, int64_t maxPixels = MAX_PIXELS,
                                         Refusal* refusal = nullptr);
    // The whole picture scaled to the smallest size that covers width x height (its shape
    // kept): one side equals the target's, the other is at least as long. Cutting it with
    // crop() gives what load() gives, so a preview can move the cut without decoding again.
    static std::shared_ptr<Texture> loadCover(const std::filesystem::path& file, int width, int height,
                                              std::string* error = nullptr, int64_t maxPixels = MAX_PIXELS,
                                              Refusal* refusal = nullptr);
    static std::shared_ptr<Texture> crop(const Texture& cover, int width, int height, float shift);
    static const char* kindName(Kind kind);
};

}  // namespace engine
