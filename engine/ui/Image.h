#pragma once
#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A picture in an interface rectangle: stretched (simple), nine-sliced (panels, buttons) or
// filled to a fraction (meters, cooldown rings). Without a sprite it is a plain colour.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Where a fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial: 0 bottom, 1 right, 2 top, 3 left (for Radial90 the corners from bottom-left on).
    enum Origin { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool fillCenter = true;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);

    // A sprite given in code (cut pictures, jackets) is drawn as it is.
    void setSprite(std::shared_ptr<Sprite> sprite);
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    // A picture by resources path; an SVG is rasterised at the size it is drawn.
    void setSpritePath(const std::string& path);
    const std::string& spritePath() const { return path_; }
    // Sets the rectangle to the picture's own size.
    void setNativeSize();

    void populateMesh(UIMesh& mesh, float pixelScale) override;
    const Texture* mainTexture() const override;
    Vec2 preferredSize() override;

    void loadProperties(const nlohmann::json& props, const LoadContext& context) override;

private:
    void resolveSprite(Vec2 size, float pixelScale);
    void addSimple(UIMesh& mesh, Rect r);
    void addSliced(UIMesh& mesh, Rect r, float pixelScale);
    void addFilled(UIMesh& mesh, Rect r);

    std::shared_ptr<Sprite> sprite_;
    std::shared_ptr<Sprite> drawn_;  // the sprite drawn this frame (a rasterisation of path_)
    std::string path_;
    float fillAmount_ = 1;
};

}  // namespace engine
