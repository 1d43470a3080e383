#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Font;
class Texture;

// Lays out a text with the toolkit's rich-text tags (<size=N>, <color=#RRGGBB[AA]>, <b>) into
// lines and places each glyph of its font's atlas, all in device pixels. Words are measured
// by the same advances the glyphs are placed with, so a line is exactly as wide as drawn.
// Breaks fall at spaces and between Japanese characters, never before closing punctuation or
// small kana nor after an opening bracket; a short paragraph is not left with a lone last word.
class TextLayout {
public:
    enum class HAlign { Left, Center, Right };

    struct Settings {
        std::shared_ptr<Font> font;
        int pixelSize = 24;        // the base size in device pixels
        float sizeScale = 1;       // device pixels per size unit of <size=N> tags
        bool bold = false;
        Color color = Color::white();  // of text outside <color> tags
        bool richText = true;
        float lineSpacing = 1;
        float wrapWidth = -1;      // pixels; negative: no wrapping
        float maxHeight = -1;      // pixels; negative: every line is kept
        bool ellipsis = false;     // a text cut by maxHeight ends its last line in "..."
        HAlign align = HAlign::Left;
    };

    void layout(const std::string& text, const Settings& settings);
    // Size of the laid-out text in pixels.
    Vec2 size() const { return {width_, height_}; }
    int lineCount() const { return int(lines_.size()); }
    // The pixel size of the largest glyphs on each line, for tests of the size tag.
    std::vector<int> lineMaxSizes() const;
    // The text of each laid-out line (trailing blanks dropped).
    std::vector<std::string> lineTexts() const;
    // One placed glyph: its rectangle in pixels from the layout's top-left (y down), its
    // place in the atlas, and its colour when a colour tag gave it one.
    struct PlacedGlyph {
        int x, y, width, height;
        int atlasX, atlasY;
        bool tinted;
        Color color;
    };
    const std::vector<PlacedGlyph>& glyphs() const { return glyphs_; }
    // The picture the glyphs are in (the font's atlas); absent without a font.
    const Texture* atlasTexture() const;

    // What lines are made of: a word, a blank, a line feed or one Japanese character.
    struct Atom {
        std::string text;
        int style;
        float width;
        enum Kind { Word, Space, Newline, Wide } kind;
    };

private:
    struct Style {
        int pixels;
        Color color;
        bool bold;
        bool tinted;  // coloured by a tag rather than by the text's own colour
    };
    struct Line {
        std::vector<int> atoms;
        float width = 0, height = 0, ascent = 0;
    };
    void split(const std::string& text, const Settings& s);
    void addText(const std::string& text, int style);
    float measure(const std::string& text, int style) const;
    void breakLines(const Settings& s);
    static bool canBreakBetween(const Atom& before, const Atom& after);
    // How many characters a line may give back to break between words rather than inside one.
    static constexpr size_t WORD_BREAK_REACH = 5;
    static bool endsInOrphan(const std::vector<std::vector<Atom>>& lines, float width);
    std::vector<std::vector<Atom>> wrapParagraph(const std::vector<Atom>& atoms, float width) const;
    void endWithEllipsis(Line& line, float width);
    void placeGlyphs();

    std::shared_ptr<Font> font_;
    std::vector<Style> styles_;
    std::vector<Atom> atoms_;
    std::vector<Line> lines_;
    std::vector<PlacedGlyph> glyphs_;
    float width_ = 0, height_ = 0;
    HAlign align_ = HAlign::Left;
};

}  // namespace engine
