#pragma once

namespace engine {

class RenderTexture;
class Texture;

// Pixel copies between textures and render targets.
class Graphics {
public:
    // Copies `source` over the whole of `target`, scaled to its size (smooth textures are
    // sampled bilinearly, crisp ones by nearest pixel).
    static void blit(const Texture& source, RenderTexture& target);
};

}  // namespace engine
