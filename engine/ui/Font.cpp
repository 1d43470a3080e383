/*
 * Finds, opens and shares typefaces, and answers size questions about them. Font::get keeps one
 * Font per name, and the face itself is opened only when at is first called, from a memory mapping
 * where possible. One face is resized for every request, so line metrics are cached by size to
 * spare needless resizing. Kerning support is read straight from the font file, without opening
 * the face.
 */
#include "engine/ui/Font.h"

#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/GlyphAtlas.h"

namespace engine {

namespace {
struct Candidate {
    const char* file;
    long index;  // face within a collection: 0 is the Japanese cut of Noto Sans CJK
};
// Tried in order, and the first file that exists is used, so the second entry matters only where
// the first is not installed.
const std::vector<Candidate> regularFaces = {
    {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 0},
    {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0},
};
const std::vector<Candidate> boldFaces = {
    {"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 0},
    {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 0},
};

// Font files store numbers with the high byte first; building the value by shifts gives the same
// result on any host byte order.
uint32_t bigEndian(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// Whether face `index` of the TrueType or OpenType file (or collection) has a 'kern' table,
// read from its table directory. A file not read as one is said to have it, so that FreeType
// is asked as before.
bool hasKernTable(const std::string& file, long index) {
    std::ifstream in(file, std::ios::binary);
    auto read = [&](uint64_t at, size_t size, uint8_t* out) {
        // False on a failed seek or a short read, so a truncated file ends in one of the early
        // returns below.
        return bool(in.seekg(std::streamoff(at))) && bool(in.read(reinterpret_cast<char*>(out), std::streamsize(size)));
    };
    uint8_t head[12];
    if (!read(0, sizeof head, head)) return true;
    uint64_t face = 0;
    if (std::memcmp(head, "ttcf", 4) == 0) {
        uint8_t offset[4];
        // A collection's header holds its face count at byte 8 and then, from byte 12, a four-byte
        // offset per face. Face 2 therefore has its offset at byte 20.
        if (index < 0 || uint32_t(index) >= bigEndian(head + 8) || !read(12 + 4 * uint64_t(index), 4, offset)) return true;
        face = bigEndian(offset);
        if (!read(face, sizeof head, head)) return true;
    } else if (index != 0) {
        return true;
    }
    if (bigEndian(head) != 0x00010000u && std::memcmp(head, "OTTO", 4) != 0 && std::memcmp(head, "true", 4) != 0) return true;
    // The table count is two bytes, high byte first: 0x00 0x11 means 17 tables, so 17 * 16 = 272
    // bytes of records are read from just after the 12-byte header.
    const size_t tables = size_t(head[4]) << 8 | head[5];
    std::vector<uint8_t> records(tables * 16);
    if (!read(face + 12, records.size(), records.data())) return true;
    for (size_t i = 0; i < tables; ++i)
        if (std::memcmp(records.data() + 16 * i, "kern", 4) == 0) return true;
    return false;
}

bool ensureTtf() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() != 0) {
        Log::error(std::string("Text cannot be drawn: ") + TTF_GetError());
        return false;
    }
    return true;
}
}  // namespace

Font::Font(std::string file, long index) : file_(std::move(file)), index_(index) {}

// The order matters: the atlas refers to this font, and the face reads from the mapping, so the
// mapping goes last. Fonts in the static cache can outlive SDL_ttf at exit, hence the check before
// closing the face.
Font::~Font() {
    atlas_.reset();
    if (TTF_WasInit() && face_) TTF_CloseFont(face_);
    if (mapped_) munmap(mapped_, mappedBytes_);
}

bool Font::map() {
    int fd = open(file_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    // SDL reads memory of at most 2 GiB.
    if (fstat(fd, &st) == 0 && st.st_size > 0 && st.st_size < 0x7FFFFFFF) {
        void* p = mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (p != MAP_FAILED) {
            mapped_ = p;
            mappedBytes_ = size_t(st.st_size);
        }
    }
    // A mapping stays valid after its descriptor is closed. On failure, at opens the file by path
    // instead.
    close(fd);
    return mapped_ != nullptr;
}

std::shared_ptr<Font> Font::get(const std::string& name) {
    static std::map<std::string, std::shared_ptr<Font>> fonts;
    std::string key = name.empty() ? "default" : name;
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    // This return comes before anything is cached, so a later call tries to start SDL_ttf again.
    if (!ensureTtf()) return nullptr;
    std::shared_ptr<Font> font;
    if (key == "default" || key == "bold") {
        for (const Candidate& c : key == "bold" ? boldFaces : regularFaces)
            if (std::filesystem::exists(c.file)) {
                font.reset(new Font(c.file, c.index));
                break;
            }
        if (!font) Log::error("No interface font found; install fonts-noto-cjk");
    } else if (auto file = Resources::resolve(key, {".ttf", ".otf", ".ttc"})) {
        font.reset(new Font(file->string(), 0));
    } else {
        Log::warning("Font not found: " + key + "; the interface font stands in");
        font = get("default");
    }
    fonts[key] = font;
    return font;
}

TTF_Font* Font::at(int pixels) {
    if (pixels < 1) pixels = 1;
    if (!opened_) {
        // The face file is large (every CJK glyph): it is opened and read once, mapped into
        // memory. FreeType reads a face in thousands of small pieces, one seek and read each;
        // through a file they were as many system calls.
        opened_ = true;
        if (map()) {
            // The 1 hands the SDL_RWops to SDL_ttf to free; the mapped bytes remain this object's
            // to unmap. The cast to int fits because map refuses larger files.
            face_ = TTF_OpenFontIndexRW(SDL_RWFromConstMem(mapped_, int(mappedBytes_)), 1, pixels, index_);
        } else {
            face_ = TTF_OpenFontIndex(file_.c_str(), pixels, index_);
        }
        if (!face_) {
            Log::warning("Font " + file_ + " could not be opened: " + TTF_GetError());
            return nullptr;
        }
        TTF_SetFontHinting(face_, TTF_HINTING_LIGHT);
        size_ = pixels;
    }
    if (face_ && size_ != pixels && TTF_SetFontSize(face_, pixels) == 0) size_ = pixels;
    return face_;
}

bool Font::kerns() {
    // The file is read once; -1 means not yet asked, and the answer is then kept as 0 or 1.
    if (kerns_ < 0) kerns_ = hasKernTable(file_, index_) ? 1 : 0;
    return kerns_ == 1;
}

GlyphAtlas& Font::atlas() {
    if (!atlas_) atlas_ = std::make_unique<GlyphAtlas>(*this);
    return *atlas_;
}

int Font::lineSkip(int pixels) {
    if (auto it = metrics_.find(pixels); it != metrics_.end()) return it->second.lineSkip;
    TTF_Font* f = at(pixels);
    // Both metrics are stored together. Without a face the pixel size stands in for each, so size
    // 20 gives a line skip and ascent of 20.
    Metrics m{f ? TTF_FontLineSkip(f) : pixels, f ? TTF_FontAscent(f) : pixels};
    metrics_[pixels] = m;
    return m.lineSkip;
}

int Font::ascent(int pixels) {
    // Called for its side effect: it makes sure the entry read next exists.
    lineSkip(pixels);
    return metrics_[pixels].ascent;
}

}  // namespace engine
