#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Font;
class TextLayout;

// A label: text in the interface font at a size in design units, aligned in its rectangle,
// wrapped to its width, with the rich-text tags <size=N>, <color=...> and <b>. It draws as
// one quad per glyph out of its font's glyph atlas; the layout is built again only when the
// text, its size, its settings or its box change, and its colour (fades) never needs that.
class Text : public Graphic {
public:
    enum class Alignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

    std::string fontName;  // "" is the interface font
    int fontSize = 24;
    bool bold = false;
    Alignment alignment = Alignment::UpperLeft;
    bool wrap = true;           // wrap to the rectangle's width, or run on
    bool truncate = false;      // drop lines below the rectangle, or let them show
    bool ellipsis = false;      // with truncate: a cut text ends its last shown line in "..."
    float lineSpacing = 1;
    bool richText = true;
    // Shrinks the size (down to minSize) until the text fits its rectangle.
    bool bestFit = false;
    int minSize = 10;

    const std::string& text() const { return text_; }
    void setText(std::string text) {
        if (text == text_) return;
        text_ = std::move(text);
        ++textVersion_;
    }

    Text();
    ~Text() override;
    void populateMesh(UIMesh& mesh, float pixelScale) override;
    const Texture* mainTexture() const override;
    Vec2 preferredSize() override;
    // The size of the laid-out text in design units (at the canvas's current scale).
    Vec2 textSize();
    // The size in use after best fit.
    int shownFontSize() const { return shownSize_; }
    // The pixel size of the largest glyphs on each laid-out line.
    std::vector<int> lineGlyphSizes();
    // The text of each laid-out line, for checks of where lines break.
    std::vector<std::string> lineTexts();
    // Where the laid-out text lies inside the rectangle, in its local design units.
    Rect textRect();
    // How many times this label's layout has been built.
    int rasterCount() const { return rasterCount_; }

    void loadProperties(const nlohmann::json& props, const LoadContext& context) override;

private:
    // Everything a layout depends on besides the text itself.
    struct LayoutKey {
        std::string fontName;
        int fontSize = 0, minSize = 0;
        int alignment = 0;
        bool bold = false, richText = false, bestFit = false, ellipsis = false;
        float lineSpacing = 0, scale = 0, wrap = 0, height = 0;
        uint64_t textVersion = 0;
        bool operator==(const LayoutKey&) const = default;
    };
    float currentScale() const;
    LayoutKey keyFor(float pixelScale, float wrapPixels, float heightPixels) const;
    void relayout(float pixelScale);
    Rect placedRect(float pixelScale) const;

    std::string text_;
    uint64_t textVersion_ = 1;
    std::unique_ptr<TextLayout> layout_;
    LayoutKey key_;
    LayoutKey preferredKey_;
    Vec2 preferred_;
    int shownSize_ = 24;
    int rasterCount_ = 0;
};

}  // namespace engine
