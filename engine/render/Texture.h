#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// An image whose pixels live on the CPU (RGBA, 8 bits a channel); the renderer uploads it
// again whenever apply() marks a change. Pixel coordinates have their origin bottom-left.
class Texture {
public:
    // RGB24 images have no alpha: every pixel is opaque and PNGs are written without alpha.
    enum class Format { RGBA32, RGB24 };

    Texture(int width, int height, Color32 fill = {0, 0, 0, 0}, Format format = Format::RGBA32);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    // The renderer drops its uploaded copy when a texture dies.
    static inline void (*destroyHook)(const Texture*) = nullptr;
    static std::shared_ptr<Texture> create(int width, int height, Color32 fill = {0, 0, 0, 0}, Format format = Format::RGBA32);
    // Over pixels already made, rows from the top down; null unless there are width x height.
    static std::shared_ptr<Texture> fromPixels(int width, int height, std::vector<Color32> pixels);
    // PNG or JPEG by file; SVG at its own size, or at `svgWidth` x `svgHeight` when given.
    // A picture whose header declares more than PictureCheck allows is never decoded: it gives
    // a placeholder; one that cannot be read gives null. Either is said once in the log and
    // remembered until the file changes.
    static std::shared_ptr<Texture> loadFile(const std::filesystem::path& file, int svgWidth = 0, int svgHeight = 0);
    // The picture in a file's bytes, judged by PictureCheck first: a refused one gives the
    // placeholder with `refused` set, one that cannot be read gives null; `problem` says why.
    static std::shared_ptr<Texture> decode(std::vector<uint8_t> bytes, bool svg, int svgWidth, int svgHeight,
                                           std::string& problem, bool& refused);
    // A small picture plainly standing in for one that was refused.
    static std::shared_ptr<Texture> placeholder();
    // How many image files have been decoded or rasterised so far.
    static int filesLoaded();

    int width() const { return width_; }
    int height() const { return height_; }
    Format format() const { return format_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    Color32 getPixel(int x, int y) const;
    void setPixel(int x, int y, Color32 c);
    // A block of pixels, rows from the bottom up, as a picture's rectangle is read.
    std::vector<Color32> getPixels(int x, int y, int w, int h) const;
    void setPixels(int x, int y, int w, int h, const std::vector<Color32>& pixels);
    // Copies the rectangle `source` (pixels, origin bottom-left) of the active render target,
    // or of this frame's screen when none is active, to (destX, destY) here. Call apply() after.
    void readPixels(Rect source, int destX, int destY);
    // Direct access, rows from the top down (the layout of image files and of SDL).
    Color32* data() { return pixels_.data(); }
    const Color32* data() const { return pixels_.data(); }

    // Marks the pixels changed, so the renderer uploads them before the next draw.
    void apply() { ++version_; }
    uint64_t version() const { return version_; }
    // Smooth (linear) or crisp (nearest) sampling when drawn scaled.
    bool smooth() const { return smooth_; }
    void setSmooth(bool smooth) { smooth_ = smooth; ++version_; }

    bool savePng(const std::filesystem::path& file) const;
    std::vector<uint8_t> encodePng() const;

private:
    struct Made {};
    Texture(Made, int width, int height, std::vector<Color32> pixels);
    int width_, height_;
    Format format_;
    std::vector<Color32> pixels_;
    std::string name_;
    uint64_t version_ = 1;
    bool smooth_ = true;
};

}  // namespace engine
