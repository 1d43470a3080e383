#pragma once
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Font;
class TextLayout;

// A label: text in the interface font at a size in design units, aligned in its rectangle,
// wrapped to its width, with the rich-text tags <size=N>, <color=...> and <b>. The text is
// rasterised once and drawn as one picture until something that changes its look changes;
// its colour's alpha (fades) never needs a new rasterisation.
class Text : public Graphic {
public:
    enum class Alignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

    std::string fontName;  // "" is the interface font
    int fontSize = 24;
    bool bold = false;
    Alignment alignment = Alignment::UpperLeft;
    bool wrap = true;           // wrap to the rectangle's width, or run on
    bool truncate = false;      // drop lines below the rectangle, or let them show
    float lineSpacing = 1;
    bool richText = true;
    // Shrinks the size (down to minSize) until the text fits its rectangle.
    bool bestFit = false;
    int minSize = 10;

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }

    Text();
    ~Text() override;
    void populateMesh(UIMesh& mesh, float pixelScale) override;
    const Texture* mainTexture() const override { return texture_.get(); }
    Vec2 preferredSize() override;
    // The size of the laid-out text in design units (at the canvas's current scale).
    Vec2 textSize();
    // The size in use after best fit.
    int shownFontSize() const { return shownSize_; }
    // The pixel size of the largest glyphs on each laid-out line.
    std::vector<int> lineGlyphSizes();
    // How many times this label has been rasterised.
    int rasterCount() const { return rasterCount_; }

    void loadProperties(const nlohmann::json& props, const LoadContext& context) override;

private:
    float currentScale() const;
    std::string layoutKey(float pixelScale, float wrapPixels, float maxPixels) const;
    void relayout(float pixelScale, bool forDrawing);

    std::string text_;
    std::unique_ptr<TextLayout> layout_;
    std::shared_ptr<Texture> texture_;
    std::string key_;
    bool rendered_ = false;
    float layoutScale_ = 1;
    int shownSize_ = 24;
    int rasterCount_ = 0;
};

}  // namespace engine
