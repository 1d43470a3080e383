#include "engine/ui/Text.h"

#include <cmath>
#include <sstream>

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

std::string Text::layoutKey(float ps, float wrapPx, float maxPx) const {
    std::ostringstream k;
    Color32 c = Color32::fromColor(color);
    k << fontName << '|' << fontSize << '|' << bold << '|' << int(alignment) << '|' << lineSpacing << '|' << richText << '|'
      << bestFit << '|' << minSize << '|' << int(c.r) << ',' << int(c.g) << ',' << int(c.b) << '|' << ps << '|' << wrapPx << '|'
      << maxPx << '|' << text_;
    return k.str();
}

void Text::relayout(float ps, bool forDrawing) {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    float wrapPx = wrap ? std::max(0.f, r.width * ps) : -1.f;
    float boxH = r.height * ps;
    float maxPx = truncate ? std::max(0.f, boxH) : -1.f;
    std::string key = layoutKey(ps, wrapPx, bestFit ? boxH : maxPx);
    if (key != key_ || !layout_) {
        key_ = key;
        rendered_ = false;
        if (!layout_) layout_ = std::make_unique<TextLayout>();
        TextLayout::Settings s;
        s.font = Font::get(fontName);
        s.bold = bold;
        s.richText = richText;
        s.lineSpacing = lineSpacing;
        s.wrapWidth = wrapPx;
        s.maxHeight = maxPx;
        s.align = horizontalOf(alignment);
        Color base = color;
        base.a = 1;
        s.color = base;
        int size = fontSize;
        for (;;) {
            s.pixelSize = std::max(1, int(std::lround(float(size) * ps)));
            s.sizeScale = ps * float(size) / float(std::max(1, fontSize));
            layout_->layout(text_, s);
            Vec2 got = layout_->size();
            bool fits = got.y <= boxH + 0.5f && (wrap || got.x <= r.width * ps + 0.5f);
            if (!bestFit || fits || size <= minSize) break;
            // Steps of about 5 % keep the search short for long texts.
            size = std::max(minSize, std::min(size - 1, int(float(size) * 0.95f)));
        }
        shownSize_ = size;
        layoutScale_ = ps;
    }
    if (forDrawing && !rendered_) {
        texture_ = layout_->render();
        rendered_ = true;
        ++rasterCount_;
    }
}

void Text::populateMesh(UIMesh& mesh, float ps) {
    RectTransform* rt = rectTransform();
    if (!rt || text_.empty()) return;
    relayout(ps, true);
    if (!texture_) return;
    Rect r = rt->rect();
    float pad = float(layout_->margin()) / ps;
    float w = float(texture_->width()) / ps - 2 * pad, h = float(texture_->height()) / ps;
    TextLayout::HAlign ha = horizontalOf(alignment);
    float x = ha == TextLayout::HAlign::Left ? r.x : ha == TextLayout::HAlign::Center ? r.x + (r.width - w) / 2 : r.xMax() - w;
    int va = verticalOf(alignment);
    float y = va == 0 ? r.yMax() - h : va == 1 ? r.y + (r.height - h) / 2 : r.y;
    // The glyphs are drawn at whole device pixels so that they stay crisp.
    x = std::round(x * ps) / ps;
    y = std::round(y * ps) / ps;
    // The text's colour is in the picture; the vertices carry its alpha for fades.
    mesh.addQuad({x - pad, y, w + 2 * pad, h}, {0, 1}, {1, 0}, {1, 1, 1, color.a});
}

Vec2 Text::textSize() {
    float ps = currentScale();
    relayout(ps, false);
    Vec2 s = layout_ ? layout_->size() : Vec2{};
    return {s.x / ps, s.y / ps};
}

std::vector<int> Text::lineGlyphSizes() {
    relayout(currentScale(), false);
    return layout_ ? layout_->lineMaxSizes() : std::vector<int>{};
}

Vec2 Text::preferredSize() {
    float ps = currentScale();
    RectTransform* rt = rectTransform();
    TextLayout probe;
    TextLayout::Settings s;
    s.font = Font::get(fontName);
    s.bold = bold;
    s.richText = richText;
    s.lineSpacing = lineSpacing;
    s.pixelSize = std::max(1, int(std::lround(float(fontSize) * ps)));
    s.sizeScale = ps;
    probe.layout(text_, s);
    float width = probe.size().x;
    if (wrap && rt) {
        s.wrapWidth = std::max(0.f, rt->rect().width * ps);
        probe.layout(text_, s);
    }
    return {std::ceil(width) / ps, std::ceil(probe.size().y) / ps};
}

void Text::loadProperties(const nlohmann::json& p, const LoadContext& context) {
    Graphic::loadProperties(p, context);
    if (p.contains("text") && p["text"].is_string()) text_ = p["text"].get<std::string>();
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
    minSize = p.value("minSize", minSize);
}

}  // namespace engine
