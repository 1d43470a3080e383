/*
 * Turns a string with rich-text tags into glyphs placed at whole pixels, y counted downwards from
 * the top. layout runs the stages in a fixed order: split reads the tags into styles_ and cuts the
 * text into atoms, breakLines gathers the atoms into lines and limits their height, and
 * placeGlyphs walks the kept lines. Atoms refer to styles and lines refer to atoms by index, so
 * entries must not be moved once something points at them. measure and placeGlyphs have to add up
 * advances and kerning the same way, or words would drift from their measured widths.
 */
#include "engine/ui/TextLayout.h"


#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "engine/render/Texture.h"
#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"

namespace engine {

namespace {
// Decodes one UTF-8 code point at `i` and moves past it; bad bytes read as themselves.
uint32_t nextCodePoint(const std::string& s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte tells how many continuation bytes follow. For E3 81 82 that is two, and the
    // bits join as 3 << 12 | 1 << 6 | 2 = 0x3042.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    uint32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    size_t start = i++;
    for (int k = 0; k < extra; ++k, ++i) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            // A sequence that is cut short gives back just its first byte, and reading resumes at
            // the next one, so a valid character after it is not swallowed.
            i = start + 1;
            return c;
        }
        cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    }
    return cp;
}

// Characters set one by one in Japanese text: a line may break before or after each.
bool isWide(uint32_t cp) {
    // 0x3000, the full-width space, falls in the first range, so it becomes a Wide atom and is not
    // trimmed at line ends as a Space is.
    return (cp >= 0x3000 && cp <= 0x30FF) || (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x4E00 && cp <= 0x9FFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0xF900 && cp <= 0xFAFF);
}

// The first character of an atom.
std::string firstCharOf(const std::string& text) {
    if (text.empty()) return {};
    size_t i = 0;
    // Called for its effect on i alone, which ends up as the byte length of the first character.
    nextCodePoint(text, i);
    return text.substr(0, i);
}

// Closing punctuation and small kana never start a line (the Latin marks too: in Japanese
// text they follow a character with no space between).
bool isCloser(const std::string& ch) {
    static const char* closers[] = {"、", "。", "，", "．", "」", "』", "）", "】", "〉", "》", "〕", "］", "｝", "！", "？",
                                    "ー", "ッ", "っ", "ゃ", "ゅ", "ょ", "ャ", "ュ", "ョ", "ぁ", "ぃ", "ぅ", "ぇ", "ぉ",
                                    "ァ", "ィ", "ゥ", "ェ", "ォ", "ゎ", "ヵ", "ヶ", "・", "：", "；", "〜", "…", "‥",
                                    "々", "ゝ", "ゞ", ",", ".", "!", "?", ")", "]", ":", ";", "%"};
    for (const char* c : closers)
        if (ch == c) return true;
    return false;
}

uint32_t codePointOf(const std::string& ch) {
    size_t i = 0;
    return ch.empty() ? 0 : nextCodePoint(ch, i);
}

bool isKanji(uint32_t cp) { return (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0x3400 && cp <= 0x4DBF) || cp == 0x3005; }
bool isHiragana(uint32_t cp) { return cp >= 0x3041 && cp <= 0x309F; }
// The range stops short of the long vowel mark 0x30FC, which splitsAWord tests separately: it
// continues a katakana word but does not count as the character before a split.
bool isKatakana(uint32_t cp) { return cp >= 0x30A1 && cp <= 0x30FA; }

// A break the rules allow but a reader stumbles on: inside a word, between a kanji and the kana
// that ends it (入|れ), or inside a katakana word (ピ|ース).
bool splitsAWord(const std::string& last, const std::string& first) {
    uint32_t a = codePointOf(last), b = codePointOf(first);
    return (isKanji(a) && isHiragana(b)) || (isKatakana(a) && (isKatakana(b) || b == 0x30FC));
}

// Opening brackets never end a line.
bool isOpener(const std::string& ch) {
    static const char* openers[] = {"「", "『", "（", "【", "〈", "《", "〔", "［", "｛", "(", "["};
    for (const char* c : openers)
        if (ch == c) return true;
    return false;
}

// The last character of an atom.
std::string lastCharOf(const std::string& text) {
    if (text.empty()) return {};
    size_t i = text.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
    return text.substr(i);
}

bool parseHexColor(const std::string& s, Color& out) {
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    // The digits are checked before the conversion, so a malformed value leaves `out` as it was
    // and the caller can try it as a colour name.
    for (size_t i = 1; i < s.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    out = Color::fromHex(s.c_str(), out);
    return true;
}

bool namedColor(const std::string& s, Color& out) {
    struct Named {
        const char* name;
        Color color;
    };
    static const Named names[] = {{"white", {1, 1, 1, 1}}, {"black", {0, 0, 0, 1}}, {"red", {1, 0, 0, 1}},
                                  {"green", {0, 0.5f, 0, 1}}, {"blue", {0, 0, 1, 1}}, {"yellow", {1, 0.92f, 0.016f, 1}},
                                  {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.65f, 0, 1}}};
    for (const Named& n : names)
        if (s == n.name) {
            out = n.color;
            return true;
        }
    return false;
}
}  // namespace

void TextLayout::layout(const std::string& text, const Settings& s) {
    font_ = s.font;
    align_ = s.align;
    styles_.clear();
    atoms_.clear();
    lines_.clear();
    glyphs_.clear();
    width_ = height_ = 0;
    // Everything has been cleared by now, so a layout without a font is empty and has zero size,
    // with nothing left over from the last text.
    if (!font_) return;
    split(text, s);
    breakLines(s);
    placeGlyphs();
}

const Texture* TextLayout::atlasTexture() const { return font_ ? font_->atlas().texture().get() : nullptr; }

// The width of a run in one style, kerning included between its own characters but not with its
// neighbours. The sum is kept in whole pixels, which lets placeGlyphs turn an atom's width back
// into an int without loss. The font must be set and the style index valid.
float TextLayout::measure(const std::string& text, int style) const {
    const Style& st = styles_[size_t(style)];
    GlyphAtlas& atlas = font_->atlas();
    int w = 0;
    uint32_t before = 0;
    for (size_t i = 0; i < text.size();) {
        uint32_t cp = nextCodePoint(text, i);
        if (before) w += atlas.kerning(before, cp, st.pixels, st.bold);
        w += atlas.glyph(cp, st.pixels, st.bold).advance;
        before = cp;
    }
    return float(w);
}

void TextLayout::split(const std::string& text, const Settings& s) {
    struct Open {
        char kind;  // 's' size, 'c' colour, 'b' bold
        Style style;
    };
    std::vector<Open> stack;
    Style current{s.pixelSize, s.color, s.bold, false};
    // Equal styles share one entry, so returning to an earlier style through a closing tag does
    // not add another.
    auto styleIndex = [&](const Style& st) {
        for (size_t i = 0; i < styles_.size(); ++i)
            if (styles_[i].pixels == st.pixels && styles_[i].color == st.color && styles_[i].bold == st.bold &&
                styles_[i].tinted == st.tinted)
                return int(i);
        styles_.push_back(st);
        return int(styles_.size()) - 1;
    };
    styleIndex(current);  // style 0 is the base, used for empty lines
    std::string pending;
    // Pending text belongs to the style in force while it was read, so this must run before
    // `current` changes.
    auto flush = [&] {
        if (!pending.empty()) addText(pending, styleIndex(current));
        pending.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        // Something in angle brackets that is not a known, well-formed tag is shown as text: the
        // "<" goes to `pending` and reading continues with the character after it. A "<" with no
        // ">" after it ends up the same way.
        if (s.richText && text[i] == '<') {
            size_t close = text.find('>', i);
            if (close != std::string::npos) {
                std::string tag = text.substr(i + 1, close - i - 1);
                bool handled = true;
                Style next = current;
                char kind = 0;
                if (tag.rfind("size=", 0) == 0) {
                    char* end = nullptr;
                    double v = std::strtod(tag.c_str() + 5, &end);
                    // The whole value must be a number, so "size=20px" is refused and shown as
                    // written, as are zero, negative sizes and sizes of 1000 or more.
                    if (end && *end == '\0' && v > 0 && v < 1000) {
                        kind = 's';
                        next.pixels = std::max(1, int(std::lround(v * s.sizeScale)));
                    } else {
                        handled = false;
                    }
                } else if (tag.rfind("color=", 0) == 0) {
                    std::string value = tag.substr(6);
                    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
                    Color c = current.color;
                    if (parseHexColor(value, c) || namedColor(value, c)) {
                        kind = 'c';
                        next.color = c;
                        next.tinted = true;
                    } else {
                        handled = false;
                    }
                } else if (tag == "b") {
                    kind = 'b';
                    next.bold = true;
                } else if (tag == "/size" || tag == "/color" || tag == "/b") {
                    char want = tag[1] == 's' ? 's' : tag[1] == 'c' ? 'c' : 'b';
                    // A closing tag matches only the innermost open one: in "<b><size=30>x</b>"
                    // the "</b>" is shown as text, since the size is still open. A match restores
                    // the style saved when the tag was opened.
                    if (!stack.empty() && stack.back().kind == want) {
                        flush();
                        current = stack.back().style;
                        stack.pop_back();
                    } else {
                        handled = false;
                    }
                } else {
                    handled = false;
                }
                if (handled) {
                    // kind stays 0 for closing tags, which have already flushed and popped above;
                    // just the opening ones save the old style here.
                    if (kind) {
                        flush();
                        stack.push_back({kind, current});
                        current = next;
                    }
                    i = close + 1;
                    continue;
                }
            }
        }
        pending += text[i++];
    }
    flush();
}

// Cuts a run of one style into atoms, the units that wrapping moves about. Spaces and wide
// characters stand alone, while other characters collect in `word` until something ends it.
void TextLayout::addText(const std::string& text, int style) {
    std::string word;
    auto flushWord = [&] {
        if (!word.empty()) atoms_.push_back({word, style, measure(word, style), Atom::Word});
        word.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        size_t start = i;
        uint32_t cp = nextCodePoint(text, i);
        std::string ch = text.substr(start, i - start);
        if (cp == '\n') {
            flushWord();
            atoms_.push_back({"", style, 0, Atom::Newline});
        } else if (cp == '\r') {
            // Dropped without ending the word, so "\r\n" gives a single Newline.
            continue;
        } else if (cp == ' ' || cp == '\t') {
            flushWord();
            // A tab counts as one plain space. Each space is an atom of its own, so a run of them
            // keeps its full width inside a line.
            atoms_.push_back({" ", style, measure(" ", style), Atom::Space});
        } else if (isWide(cp)) {
            flushWord();
            atoms_.push_back({ch, style, measure(ch, style), Atom::Wide});
        } else {
            word += ch;
        }
    }
    flushWord();
}

bool TextLayout::canBreakBetween(const Atom& before, const Atom& after) {
    // A break goes after a space and not before it, so spaces stay at the end of the upper line,
    // where they are left out of its width.
    if (before.kind == Atom::Space) return true;
    if (after.kind == Atom::Space) return false;
    // Two pieces of one cut word, or Japanese characters (and the Latin runs between them).
    if (before.kind == Atom::Word && after.kind == Atom::Word) return true;
    // With a wide character on either side, punctuation decides: no break before "。" and none
    // after "「".
    return !isCloser(firstCharOf(after.text)) && !isOpener(lastCharOf(before.text));
}

// Fills lines greedily up to `width`; a negative width puts everything on one line. It starts with
// one empty line, so an empty paragraph still yields a line and blank lines in the text keep their
// height.
std::vector<std::vector<TextLayout::Atom>> TextLayout::wrapParagraph(const std::vector<Atom>& atoms, float width) const {
    std::vector<std::vector<Atom>> lines(1);
    float x = 0;
    // Spaces do not count as content. Otherwise a break after leading spaces could leave a line
    // with nothing to show.
    auto hasContent = [](const std::vector<Atom>& line) {
        return std::any_of(line.begin(), line.end(), [](const Atom& a) { return a.kind != Atom::Space; });
    };
    auto widthOf = [](const std::vector<Atom>& line) {
        float w = 0;
        for (const Atom& a : line) w += a.width;
        return w;
    };
    // Starts a new line before `next`, at the last place before it where a line may break;
    // whatever follows that place moves down with `next`.
    auto breakBefore = [&](const Atom& next) {
        std::vector<Atom>& line = lines.back();
        // If neither search finds a place, the break falls right before `next`.
        size_t at = line.size();
        bool found = false;
        // A few characters back, a break between words is worth a slightly shorter line.
        for (size_t k = line.size(); k > 0 && k + WORD_BREAK_REACH > line.size(); --k) {
            // At k == line.size() the place in question lies between the line's last atom and
            // `next`, which is not in the line yet.
            const Atom& after = k < line.size() ? line[k] : next;
            if (canBreakBetween(line[k - 1], after) && !splitsAWord(lastCharOf(line[k - 1].text), firstCharOf(after.text))) {
                at = k;
                found = true;
                break;
            }
        }
        // The second search covers the whole line and accepts a break inside a Japanese word,
        // which still beats breaking the punctuation rules.
        for (size_t k = line.size(); !found && k > 0; --k) {
            const Atom& after = k < line.size() ? line[k] : next;
            if (canBreakBetween(line[k - 1], after)) {
                at = k;
                break;
            }
        }
        std::vector<Atom> moved(line.begin() + long(at), line.end());
        line.erase(line.begin() + long(at), line.end());
        if (!hasContent(line)) {
            // Nothing may stay behind: break right before `next` after all.
            line.insert(line.end(), moved.begin(), moved.end());
            moved.clear();
        }
        while (!moved.empty() && moved.front().kind == Atom::Space) moved.erase(moved.begin());
        lines.push_back(std::move(moved));
        // push_back may move the lines in memory, so the `line` reference is dead by now and the
        // new line is reached through lines.back(). Atoms that moved down already take up room,
        // hence the new sum.
        x = widthOf(lines.back());
    };
    auto place = [&](Atom a) {
        x += a.width;
        lines.back().push_back(std::move(a));
    };
    const bool wrap = width >= 0;
    for (const Atom& a : atoms) {
        // Spaces that would open a wrapped line vanish, while those at the start of the paragraph
        // stay as an indent.
        if (a.kind == Atom::Space && lines.size() > 1 && lines.back().empty()) continue;
        // A space does not cause a break itself and may hang over the edge. With width 100 and x
        // at 80, a word of 30 reaches 110, past 100.5, and goes to a new line.
        if (wrap && a.kind != Atom::Space && hasContent(lines.back()) && x + a.width > width + 0.5f) breakBefore(a);
        if (wrap && a.kind == Atom::Word && x + a.width > width + 0.5f && a.width > width + 0.5f) {
            // A word wider than the box is cut where it has to be.
            std::string piece;
            size_t i = 0;
            while (i < a.text.size()) {
                size_t start = i;
                nextCodePoint(a.text, i);
                std::string ch = a.text.substr(start, i - start);
                // A piece takes at least one character before it can be cut, so the loop advances
                // even in a box narrower than a single glyph. The piece is measured again as a
                // whole because kerning depends on the neighbours.
                if (!piece.empty() && x + measure(piece + ch, a.style) > width + 0.5f) {
                    place({piece, a.style, measure(piece, a.style), Atom::Word});
                    lines.emplace_back();
                    x = 0;
                    piece.clear();
                }
                piece += ch;
            }
            if (!piece.empty()) place({piece, a.style, measure(piece, a.style), Atom::Word});
            continue;
        }
        place(a);
    }
    return lines;
}

// Tells whether a paragraph's last line looks stranded: it holds a single word, or its atoms
// without the spaces fill less than 40 % of the width, under 80 for a width of 200. One line alone
// does not count, nor does a last line without content.
bool TextLayout::endsInOrphan(const std::vector<std::vector<Atom>>& lines, float width) {
    if (lines.size() < 2) return false;
    int words = 0, content = 0;
    float w = 0;
    for (const Atom& a : lines.back()) {
        if (a.kind == Atom::Space) continue;
        ++content;
        if (a.kind == Atom::Word) ++words;
        w += a.width;
    }
    if (content == 0) return false;
    return (content == words && words == 1) || w < width * 0.4f;
}

void TextLayout::breakLines(const Settings& s) {
    // The atoms are taken out and put back further down in line order, since wrapping drops some
    // spaces and cuts long words into new atoms.
    std::vector<Atom> source = std::move(atoms_);
    atoms_.clear();
    lines_.clear();
    // Paragraphs are wrapped one by one: a short text of up to four lines whose last line would
    // hold one word alone is set narrower, to the least width that keeps its number of lines.
    std::vector<std::vector<Atom>> all;
    std::vector<Atom> paragraph;
    auto flushParagraph = [&] {
        auto lines = wrapParagraph(paragraph, s.wrapWidth);
        if (s.wrapWidth > 0 && lines.size() <= 4 && endsInOrphan(lines, s.wrapWidth)) {
            // A bisection between half the width and all of it. `best` holds the lines wrapped at
            // hi, which keep the original count; a width that needs a different number of lines
            // raises lo instead. From 200..400 the gap falls below one pixel after eight halvings.
            float lo = s.wrapWidth * 0.5f, hi = s.wrapWidth;
            auto best = lines;
            for (int step = 0; step < 10 && hi - lo > 1; ++step) {
                float mid = (lo + hi) / 2;
                auto tried = wrapParagraph(paragraph, mid);
                if (tried.size() == lines.size()) {
                    best = std::move(tried);
                    hi = mid;
                } else {
                    lo = mid;
                }
            }
            lines = std::move(best);
        }
        all.insert(all.end(), std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
        paragraph.clear();
    };
    for (Atom& a : source) {
        if (a.kind == Atom::Newline)
            flushParagraph();
        else
            paragraph.push_back(std::move(a));
    }
    // Runs even when no atoms are left, so a text that ends in a newline gets a last empty line,
    // and an empty text gets one line of base height.
    flushParagraph();
    for (auto& line : all) {
        lines_.emplace_back();
        for (Atom& a : line) {
            atoms_.push_back(std::move(a));
            lines_.back().atoms.push_back(int(atoms_.size()) - 1);
        }
    }
    float total = 0;
    std::vector<Line> kept;
    for (Line& line : lines_) {
        float w = 0, trailing = 0;
        int skip = 0, asc = 0;
        for (int k : line.atoms) {
            const Atom& a = atoms_[size_t(k)];
            w += a.width;
            // Adds up the spaces since the last visible atom and falls back to 0 at the next one:
            // for atoms of 20, 5 and 5, the last two spaces, `trailing` is 10 and the line's width
            // 20.
            trailing = a.kind == Atom::Space ? trailing + a.width : 0;
            int px = styles_[size_t(a.style)].pixels;
            // The largest size on a line sets its height and ascent, so mixed sizes share one
            // baseline without running into the line above.
            skip = std::max(skip, font_->lineSkip(px));
            asc = std::max(asc, font_->ascent(px));
        }
        if (line.atoms.empty()) {
            skip = font_->lineSkip(styles_[0].pixels);
            asc = font_->ascent(styles_[0].pixels);
        }
        line.width = w - trailing;
        // Rounded up to whole pixels, so the tops of the lines below stay whole too.
        line.height = std::ceil(float(skip) * s.lineSpacing);
        line.ascent = float(asc);
        // The first line that overflows ends the text, even if a later, lower one would fit. When
        // that is the very first line nothing is kept, and no dots are added.
        if (s.maxHeight >= 0 && total + line.height > s.maxHeight + 0.5f) break;
        total += line.height;
        kept.push_back(std::move(line));
    }
    // lines_ still has its full length here although its kept entries have been moved from, so the
    // comparison tells whether lines were dropped. The dots change the line's width, so they come
    // before width_ is taken.
    if (s.ellipsis && kept.size() < lines_.size() && !kept.empty()) endWithEllipsis(kept.back(), s.wrapWidth);
    for (const Line& line : kept) width_ = std::max(width_, line.width);
    lines_ = std::move(kept);
    height_ = total;
    // A text of nothing but empty lines still has no extent worth drawing.
    if (width_ <= 0) width_ = 0;
}

void TextLayout::endWithEllipsis(Line& line, float width) {
    int style = 0;
    // The dots take the style of the last visible atom, found before the cutting starts, so they
    // match the text they follow.
    for (int k : line.atoms)
        if (atoms_[size_t(k)].kind != Atom::Space) style = atoms_[size_t(k)].style;
    const float dots = measure("...", style);
    auto contentWidth = [&] {
        float w = 0, trailing = 0;
        for (int k : line.atoms) {
            const Atom& a = atoms_[size_t(k)];
            w += a.width;
            trailing = a.kind == Atom::Space ? trailing + a.width : 0;
        }
        return w - trailing;
    };
    // Characters come off the end until the dots fit where the line's last ones stood.
    while (!line.atoms.empty() && width >= 0 && contentWidth() + dots > width + 0.5f) {
        Atom& tail = atoms_[size_t(line.atoms.back())];
        std::string last = lastCharOf(tail.text);
        // A word loses one character at a time; a wide character, a space or a word of one
        // character goes as a whole atom. With width 100 and dots of 12, cutting goes on until the
        // content is at most 88.5. A negative width cuts nothing.
        if (tail.kind == Atom::Word && last.size() < tail.text.size()) {
            tail.text.resize(tail.text.size() - last.size());
            tail.width = measure(tail.text, tail.style);
        } else {
            line.atoms.pop_back();
        }
    }
    while (!line.atoms.empty() && atoms_[size_t(line.atoms.back())].kind == Atom::Space) line.atoms.pop_back();
    // A line cut after its sentence's full stop shows the dots alone ("valley..." rather than
    // "valley....").
    while (!line.atoms.empty()) {
        Atom& tail = atoms_[size_t(line.atoms.back())];
        std::string last = lastCharOf(tail.text);
        if ((tail.kind != Atom::Word && tail.kind != Atom::Wide) || (last != "." && last != "\xE3\x80\x82")) break;
        if (last.size() < tail.text.size()) {
            tail.text.resize(tail.text.size() - last.size());
            tail.width = measure(tail.text, tail.style);
        } else {
            line.atoms.pop_back();
        }
    }
    // Adding to atoms_ may move its elements, so no reference to an atom may be held across this;
    // the line's indices remain good.
    atoms_.push_back({"...", style, dots, Atom::Word});
    line.atoms.push_back(int(atoms_.size()) - 1);
    line.width = contentWidth();
}

std::vector<std::string> TextLayout::lineTexts() const {
    std::vector<std::string> out;
    for (const Line& line : lines_) {
        std::string text;
        for (int k : line.atoms) text += atoms_[size_t(k)].text;
        while (!text.empty() && text.back() == ' ') text.pop_back();
        out.push_back(std::move(text));
    }
    return out;
}

std::vector<int> TextLayout::lineMaxSizes() const {
    std::vector<int> out;
    for (const Line& line : lines_) {
        int m = 0;
        for (int k : line.atoms)
            if (atoms_[size_t(k)].kind != Atom::Space) m = std::max(m, styles_[size_t(atoms_[size_t(k)].style)].pixels);
        out.push_back(m);
    }
    return out;
}

void TextLayout::placeGlyphs() {
    GlyphAtlas& atlas = font_->atlas();
    // Rounded up just as Text::placedRect does with the width, so lines are aligned in the same
    // box that the label places.
    float inner = std::ceil(width_);
    float top = 0;
    for (const Line& line : lines_) {
        // Centring rounds down to a whole pixel: a line of 80 in an inner width of 101 starts at
        // 10, not 10.5.
        float x = align_ == HAlign::Left ? 0 : align_ == HAlign::Center ? std::floor((inner - line.width) / 2) : inner - line.width;
        int pen = int(std::lround(x));
        // Trailing spaces take no room at the line's end.
        size_t end = line.atoms.size();
        while (end > 0 && atoms_[size_t(line.atoms[end - 1])].kind == Atom::Space) --end;
        for (size_t i = 0; i < end; ++i) {
            const Atom& a = atoms_[size_t(line.atoms[i])];
            const Style& st = styles_[size_t(a.style)];
            // Lowers smaller text to the common baseline: on a line with ascent 40, a style with
            // ascent 20 starts 20 pixels further down.
            int lineTop = int(std::lround(top + line.ascent - float(font_->ascent(st.pixels))));
            // Each word is placed glyph by glyph with the advances it was measured with.
            int at = pen;
            uint32_t before = 0;
            for (size_t k = 0; k < a.text.size();) {
                uint32_t cp = nextCodePoint(a.text, k);
                if (before) at += atlas.kerning(before, cp, st.pixels, st.bold);
                const GlyphAtlas::Glyph& g = atlas.glyph(cp, st.pixels, st.bold);
                // A glyph without pixels makes no quad but still moves the pen by its advance.
                if (g.width > 0)
                    glyphs_.push_back({at + g.left, lineTop + g.top, g.width, g.height, g.x, g.y, st.tinted, st.color});
                at += g.advance;
                before = cp;
            }
            pen += int(a.width);
        }
        // Room added by line spacing ends up below the line's glyphs, because they are placed from
        // the line's top.
        top += line.height;
    }
}

}  // namespace engine
