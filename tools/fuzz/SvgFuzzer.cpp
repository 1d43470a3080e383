// libFuzzer target for the SVG path of the picture loader: the root's size attributes and the
// size the picture is asked for decide whether it is rasterised at all, and nothing may crash
// the rasteriser or give a picture past the limits. The first four bytes are the size asked
// for (two 16-bit numbers, 0 meaning "its own"), the rest is the SVG's text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/render/PictureCheck.h"
#include "engine/render/Texture.h"

// SDL makes some blocks on first use and keeps them for good (its error text of each thread,
// the pixel formats it converts between): made here, by one picture read and one refused
// before any input, they are not taken for a leak of the first input that needs them.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SDL_SetError("%s", std::string(4096, '-').c_str());
    SDL_ClearError();
    const std::string good = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\"><rect width=\"4\" height=\"4\"/></svg>";
    for (const std::string& text : {good, std::string("<svg width=\"8\" height=\"8\"><path d=\"M0 0 L\"/></svg>"), std::string("<x/>")}) {
        std::string problem;
        bool refused = false;
        engine::Texture::decode(std::vector<uint8_t>(text.begin(), text.end()), true, 16, 16, problem, refused);
        engine::Texture::decode(std::vector<uint8_t>(text.begin(), text.end()), true, 0, 0, problem, refused);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    // Up to twice the largest side, so that both sides of the limit are met.
    const int width = (data[0] | data[1] << 8) % (2 * engine::PictureCheck::MAX_SIDE + 1);
    const int height = (data[2] | data[3] << 8) % (2 * engine::PictureCheck::MAX_SIDE + 1);
    std::vector<uint8_t> file(data + 4, data + size);
    std::string problem;
    bool refused = false;
    auto picture = engine::Texture::decode(std::move(file), true, width, height, problem, refused);
    if (!picture) return 0;
    if (refused) {
        if (picture->name() != "placeholder") __builtin_trap();
        // Caught only after decoding: the header check read the size otherwise than the
        // rasteriser does, and a larger picture would have been allocated whole.
        if (problem.rfind("it came out", 0) == 0) __builtin_trap();
        return 0;
    }
    const int64_t w = picture->width(), h = picture->height();
    if (w > engine::PictureCheck::MAX_SIDE || h > engine::PictureCheck::MAX_SIDE || w * h > engine::PictureCheck::MAX_PIXELS)
        __builtin_trap();
    // Asked for a box, the picture fits inside it (SDL_image rounds the scaled size up, in
    // floats, which can come out one pixel over).
    if (width > 0 && height > 0 && (w > width + 1 || h > height + 1)) __builtin_trap();
    volatile uint32_t sum = 0;
    for (int64_t i = 0; i < w * h; ++i) sum = sum + picture->data()[i].a;
    return 0;
}
