#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// What a picture file says of itself before anything is decoded: the size its header declares
// (a PNG's IHDR, a JPEG's frame header, an SVG's root element) and whether that may be decoded.
// Decoders allocate whatever a header claims, so a few hostile bytes could otherwise cost
// gigabytes or crash the SVG rasteriser.
class PictureCheck {
public:
    static constexpr int MAX_SIDE = 8192;
    static constexpr int64_t MAX_PIXELS = 32'000'000;

    // Empty when the file may be handed to a decoder; otherwise why not. A damaged header is
    // left to the decoder to refuse; an SVG is judged at the size it would be rasterised at:
    // `svgWidth` x `svgHeight` when given (0 for "from its own size"), and one that declares
    // no size of its own is refused without one.
    static std::string refusal(std::span<const uint8_t> file, bool svg, int svgWidth = 0, int svgHeight = 0);

    // The kinds of bitmap the game reads, by their first bytes.
    static bool isPng(std::span<const uint8_t> file);
    static bool isJpeg(std::span<const uint8_t> file);

    // The size an SVG's root element declares in pixels (width and height, units at 96 per
    // inch, else its viewBox); false when it declares none.
    static bool svgSize(std::string_view text, double& width, double& height);
    // The pixel size an SVG is rasterised at when asked for `width` x `height` (either may be
    // 0), as SDL_image scales it; false when that cannot be known.
    static bool svgRasterSize(std::string_view text, int width, int height, int64_t& outWidth, int64_t& outHeight);
};

}  // namespace engine
