#pragma once
#include <map>
#include <memory>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class GlyphAtlas;

// A typeface at any pixel size. The interface font is Noto Sans CJK from the Debian package
// fonts-noto-cjk, which covers Latin and Japanese; layouts may also name a font file under
// the resources folder ("Fonts/X").
class Font {
public:
    // "" or "default" (regular), "bold", or a resources path; absent when nothing can be read.
    static std::shared_ptr<Font> get(const std::string& name = "");
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The face at `pixels` per em, opened on first use and kept.
    TTF_Font* at(int pixels);
    int lineSkip(int pixels);
    int ascent(int pixels);
    const std::string& file() const { return file_; }
    // The glyphs of this face rasterised so far, at every size.
    GlyphAtlas& atlas();

private:
    Font(std::string file, long index);
    std::string file_;
    long index_;
    std::map<int, TTF_Font*> sizes_;
    std::unique_ptr<GlyphAtlas> atlas_;
};

}  // namespace engine
