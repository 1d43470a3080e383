#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Texture;

// Reads the PNGs the game's generators and screenshots write (8 bits a channel, RGB or RGBA,
// not interlaced) straight into a texture, the compressed data through libdeflate: a picture
// costs about half the CPU of SDL_image's way through libpng and two surfaces. Every other
// kind of PNG, and any file this reader finds the least fault with, is left to SDL_image,
// which then reads it or says what is wrong.
class PngReader {
public:
    // The picture in the bytes of a PNG file; null when it is not one this reader takes.
    static std::shared_ptr<Texture> read(std::vector<uint8_t> file);
};

}  // namespace engine
