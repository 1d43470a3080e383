#pragma once
#include <memory>

namespace engine {

class Texture;

// A render target. Our textures keep their pixels on the CPU, so a target is a pixel buffer:
// blits copy into it and Texture::readPixels reads from the active one. Temporary targets
// come from a small pool, so the usual "take, copy, read, release" costs no allocation.
class RenderTexture {
public:
    RenderTexture(int width, int height);
    int width() const;
    int height() const;
    // The target's pixels (origin bottom-left), readable and drawable as any texture.
    const std::shared_ptr<Texture>& texture() const { return pixels_; }

    static std::shared_ptr<RenderTexture> getTemporary(int width, int height);
    static void releaseTemporary(const std::shared_ptr<RenderTexture>& target);

    // The target that Texture::readPixels reads; absent means the screen.
    static std::shared_ptr<RenderTexture> active();
    static void setActive(std::shared_ptr<RenderTexture> target);

private:
    std::shared_ptr<Texture> pixels_;
};

}  // namespace engine
