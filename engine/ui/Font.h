#pragma once
#include <cstddef>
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

    // The face set to `pixels` per em. One face serves every size (opened once, resized on
    // demand), so the pointer is good until the next call asks for another size.
    TTF_Font* at(int pixels);
    int lineSkip(int pixels);
    int ascent(int pixels);
    const std::string& file() const { return file_; }
    // Whether any pair of glyphs can kern. FreeType kerns by a font's 'kern' table alone, and
    // Noto Sans CJK has none (it places glyphs by GPOS, which our layout does not read); asking
    // SDL_ttf about a pair would still load both glyphs, for a 0.
    bool kerns();
    // The glyphs of this face rasterised so far, at every size.
    GlyphAtlas& atlas();

private:
    Font(std::string file, long index);
    // Maps the face file into memory; false when it cannot be.
    bool map();
    std::string file_;
    long index_;
    struct Metrics {
        int lineSkip, ascent;
    };
    TTF_Font* face_ = nullptr;
    bool opened_ = false;
    int kerns_ = -1;  // unknown until first asked
    void* mapped_ = nullptr;
    size_t mappedBytes_ = 0;
    int size_ = 0;
    std::map<int, Metrics> metrics_;
    std::unique_ptr<GlyphAtlas> atlas_;
};

}  // namespace engine
