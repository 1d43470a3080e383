/*
 * Lays a label's string out in device pixels and converts the result to the design units of its
 * rectangle. relayout is the gate: it rebuilds layout_ when the key of the inputs differs from the
 * last one, and the methods that draw or report the laid-out text call it first, because
 * placedRect and mainTexture just read whatever layout_ holds. preferredSize stands apart, with a
 * throwaway layout and a cache of its own, so asking for it does not disturb the text being drawn.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UIMesh.h"

ENGINE_REGISTER_COMPONENT(engine::Text, "Text")

namespace engine {

namespace {
TextLayout::HAlign horizontalOf(Text::Alignment a) {
    switch (a) {
        case Text::Alignment::UpperCenter:
        case Text::Alignment::MiddleCenter:
        case Text::Alignment::LowerCenter: return TextLayout::HAlign::Center;
        case Text::Alignment::UpperRight:
        case Text::Alignment::MiddleRight:
        case Text::Alignment::LowerRight: return TextLayout::HAlign::Right;
        default: return TextLayout::HAlign::Left;
    }
}

// 0 upper, 1 middle, 2 lower.
int verticalOf(Text::Alignment a) { return int(a) / 3; }

bool alignmentNamed(const std::string& s, Text::Alignment& out) {
    // The index is cast straight to the enum, so this list must keep the enum's order:
    // "MiddleCenter" is at 4, which verticalOf turns into row 1.
    static const char* names[] = {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                  "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
    for (int i = 0; i < 9; ++i)
        if (s == names[i]) {
            out = Text::Alignment(i);
            return true;
        }
    return false;
}
}  // namespace

Text::Text() = default;
Text::~Text() = default;

float Text::currentScale() const {
    Canvas* c = canvas();
    return c ? c->scaleFactor() : 1.f;
}

Text::LayoutKey Text::keyFor(float ps, float wrapPx, float heightPx) const {
    LayoutKey k;
    k.fontName = fontName;
    k.fontSize = fontSize;
    k.minSize = minSize;
    k.alignment = int(alignment);
    k.bold = bold;
    k.richText = richText;
    k.bestFit = bestFit;
    k.ellipsis = ellipsis;
    k.lineSpacing = lineSpacing;
    k.scale = ps;
    k.wrap = wrapPx;
    k.height = heightPx;
    k.textVersion = textVersion_;
    return k;
}

void Text::relayout(float ps) {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    float wrapPx = wrap ? std::max(0.f, r.width * ps) : -1.f;
    float boxH = r.height * ps;
    // -1 stands for no limit, here and in wrapPx; the max with 0 keeps a rectangle of negative
    // size from being taken for that.
    float maxPx = truncate ? std::max(0.f, boxH) : -1.f;
    // Compared field by field: an unchanged label costs no string building at all.
    bool same = layout_ && key_.textVersion == textVersion_ && key_.scale == ps && key_.wrap == wrapPx &&
                key_.height == (bestFit ? boxH : maxPx) && key_.fontSize == fontSize && key_.bold == bold &&
                key_.alignment == int(alignment) && key_.lineSpacing == lineSpacing && key_.richText == richText &&
                key_.bestFit == bestFit && key_.ellipsis == ellipsis && key_.minSize == minSize && key_.fontName == fontName;
    if (same) return;
    // The height in the key is the box's only where it matters. Best fit always tests against it;
    // otherwise it is maxPx, which stays -1 without truncate, so a label that merely grows taller
    // keeps its layout.
    key_ = keyFor(ps, wrapPx, bestFit ? boxH : maxPx);
    if (!layout_) layout_ = std::make_unique<TextLayout>();
    TextLayout::Settings s;
    s.font = Font::get(fontName);
    s.bold = bold;
    s.richText = richText;
    s.lineSpacing = lineSpacing;
    s.wrapWidth = wrapPx;
    s.maxHeight = maxPx;
    s.ellipsis = ellipsis;
    s.align = horizontalOf(alignment);
    int size = fontSize;
    // Best fit tries a full layout at each size: from 24 it goes to int(22.8) = 22, then int(20.9)
    // = 20. The size falls by at least one each time, so the loop ends, at minSize at the latest,
    // even if the text still does not fit.
    for (;;) {
        s.pixelSize = std::max(1, int(std::lround(float(size) * ps)));
        // The ratio shrinks sizes given by tags along with the base size. With ps 2, fontSize 40
        // and size 38 it is 2 * 38 / 40 = 1.9, so <size=20> comes out at 38 pixels.
        s.sizeScale = ps * float(size) / float(std::max(1, fontSize));
        layout_->layout(text_, s);
        Vec2 got = layout_->size();
        // Width is tested only for unwrapped text; wrapped lines are already broken to the box.
        // Half a pixel of slack absorbs rounding.
        bool fits = got.y <= boxH + 0.5f && (wrap || got.x <= r.width * ps + 0.5f);
        if (!bestFit || fits || size <= minSize) break;
        // Steps of about 5 % keep the search short for long texts.
        size = std::max(minSize, std::min(size - 1, int(float(size) * 0.95f)));
    }
    shownSize_ = size;
    // Counts one build however many sizes best fit went through.
    ++rasterCount_;
}

const Texture* Text::mainTexture() const { return layout_ ? layout_->atlasTexture() : nullptr; }

Rect Text::placedRect(float ps) const {
    Rect r = rectTransform() ? rectTransform()->rect() : Rect{};
    Vec2 size = layout_ ? layout_->size() : Vec2{};
    float w = std::ceil(size.x) / ps, h = std::ceil(size.y) / ps;
    TextLayout::HAlign ha = horizontalOf(alignment);
    float x = ha == TextLayout::HAlign::Left ? r.x : ha == TextLayout::HAlign::Center ? r.x + (r.width - w) / 2 : r.xMax() - w;
    int va = verticalOf(alignment);
    float y = va == 0 ? r.yMax() - h : va == 1 ? r.y + (r.height - h) / 2 : r.y;
    // The glyphs are drawn at whole device pixels so that they stay crisp.
    x = std::round(x * ps) / ps;
    // The top edge is rounded, not the bottom, because glyph rows are counted down from the top.
    // At ps 2 a top of 10.3 becomes round(20.6) / 2 = 10.5.
    float top = std::round((y + h) * ps) / ps;
    return {x, top - h, w, h};
}

Rect Text::textRect() {
    if (text_.empty()) return {};
    float ps = currentScale();
    relayout(ps);
    return placedRect(ps);
}

std::vector<std::string> Text::lineTexts() {
    relayout(currentScale());
    return layout_ ? layout_->lineTexts() : std::vector<std::string>{};
}

void Text::populateMesh(UIMesh& mesh, float ps) {
    RectTransform* rt = rectTransform();
    if (!rt || text_.empty()) return;
    relayout(ps);
    const Texture* atlas = layout_->atlasTexture();
    if (!atlas || layout_->glyphs().empty()) return;
    Rect placed = placedRect(ps);
    float x = placed.x, top = placed.yMax();
    float aw = float(atlas->width()), ah = float(atlas->height());
    for (const TextLayout::PlacedGlyph& g : layout_->glyphs()) {
        // A glyph coloured by a tag keeps its own colour but takes the label's alpha as a factor,
        // so fading the label fades it too.
        Color c = g.tinted ? Color{g.color.r, g.color.g, g.color.b, g.color.a * color.a} : color;
        // Glyph rows run downwards in pixels while the rectangle's y runs upwards: at ps 2 a glyph
        // with y 4 and height 20 has its bottom edge 12 units below top.
        Rect quad{x + float(g.x) / ps, top - float(g.y + g.height) / ps, float(g.width) / ps, float(g.height) / ps};
        // uv of the bottom-left and top-right corners, v from the atlas's top.
        mesh.addQuad(quad, {float(g.atlasX) / aw, float(g.atlasY + g.height) / ah}, {float(g.atlasX + g.width) / aw, float(g.atlasY) / ah}, c);
    }
}

Vec2 Text::textSize() {
    float ps = currentScale();
    relayout(ps);
    Vec2 s = layout_ ? layout_->size() : Vec2{};
    return {s.x / ps, s.y / ps};
}

std::vector<int> Text::lineGlyphSizes() {
    relayout(currentScale());
    return layout_ ? layout_->lineMaxSizes() : std::vector<int>{};
}

Vec2 Text::preferredSize() {
    float ps = currentScale();
    RectTransform* rt = rectTransform();
    float wrapPx = wrap && rt ? std::max(0.f, rt->rect().width * ps) : -1.f;
    LayoutKey key = keyFor(ps, wrapPx, 0);
    // Alignment, box height and best fit do not enter into the preferred size, so they are
    // levelled out of the key and changing them keeps the cached answer.
    key.alignment = 0;
    key.bestFit = false;
    // The first call cannot match by accident: an unused key has text version 0, while
    // textVersion_ starts at 1.
    if (key == preferredKey_) return preferred_;
    TextLayout probe;
    TextLayout::Settings s;
    s.font = Font::get(fontName);
    s.bold = bold;
    s.richText = richText;
    s.lineSpacing = lineSpacing;
    s.pixelSize = std::max(1, int(std::lround(float(fontSize) * ps)));
    s.sizeScale = ps;
    probe.layout(text_, s);
    // The width is that of the text before wrapping; the second pass supplies just the height it
    // needs at the current wrap width.
    float width = probe.size().x;
    if (wrapPx >= 0) {
        s.wrapWidth = wrapPx;
        probe.layout(text_, s);
    }
    preferredKey_ = key;
    preferred_ = {std::ceil(width) / ps, std::ceil(probe.size().y) / ps};
    return preferred_;
}

void Text::loadProperties(const nlohmann::json& p, const LoadContext& context) {
    Graphic::loadProperties(p, context);
    if (p.contains("text") && p["text"].is_string()) setText(p["text"].get<std::string>());
    fontName = p.value("font", fontName);
    fontSize = p.value("fontSize", fontSize);
    bold = p.value("bold", bold);
    if (auto a = p.find("alignment"); a != p.end() && a->is_string())
        if (!alignmentNamed(a->get<std::string>(), alignment)) Log::warning("Unknown text alignment '" + a->get<std::string>() + "'");
    wrap = p.value("wrap", wrap);
    truncate = p.value("truncate", truncate);
    lineSpacing = p.value("lineSpacing", lineSpacing);
    richText = p.value("richText", richText);
    bestFit = p.value("bestFit", bestFit);
    ellipsis = p.value("ellipsis", ellipsis);
    minSize = p.value("minSize", minSize);
}

}  // namespace engine
