/*
 * Keeps an image as two parallel row-major arrays, float colour and float alpha, and draws
 * antialiased shapes into it. Each shape call works out how much of a pixel it covers, at pixel
 * centres or along sub-scanlines, and passes that coverage times the paint's alpha to blend, which
 * composites over what is there. Polygons and strokes first collect coverage in a temporary mask,
 * so overlapping pieces of one shape don't composite twice; ellipses and fields blend directly.
 * Writes outside the canvas are dropped, while reads outside it repeat the nearest edge pixel. PNG
 * input and output convert between these floats and 8-bit RGBA.
 */
#include "Canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace Picgen {

namespace {

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Projects the point onto the segment and clamps to its ends, which is what gives strokes round
// caps and joins. t returns the position along the segment, 0 at a and 1 at b, so the caller can
// interpolate width. A segment of almost no length yields t = 0 and the distance to a instead of
// dividing by zero.
float segmentDistance(float px, float py, Vec2 a, Vec2 b, float& t) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len2 = dx * dx + dy * dy;
    t = len2 > 1e-9f ? std::clamp(((px - a.x) * dx + (py - a.y) * dy) / len2, 0.0f, 1.0f) : 0.0f;
    const float ex = px - (a.x + t * dx), ey = py - (a.y + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

}  // namespace

// The size_t cast comes before the multiplication so that large dimensions aren't multiplied as
// int.
Canvas::Canvas(int width, int height, Color fill, float alpha)
    : width_(width), height_(height), rgb_(static_cast<size_t>(width) * height, fill),
      alpha_(static_cast<size_t>(width) * height, alpha) {}

// Clamps instead of failing, so filters may read past the border. Needs a canvas at least one
// pixel wide and high, because std::clamp requires its lower bound not to exceed the upper.
Color Canvas::get(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return rgb_[static_cast<size_t>(y) * width_ + x];
}

float Canvas::alphaAt(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return alpha_[static_cast<size_t>(y) * width_ + x];
}

// Bilinear lookup in coordinates where pixel centres lie at .5. Subtracting the half makes (0.5,
// 0.5) return pixel (0, 0) exactly, while x = 1.0 gives ix = 0 and fx = 0.5, halfway between
// pixels 0 and 1.
Color Canvas::sample(float x, float y) const {
    x -= 0.5f;
    y -= 0.5f;
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    const float fx = x - ix, fy = y - iy;
    const Color top = get(ix, iy).mix(get(ix + 1, iy), fx);
    const Color bottom = get(ix, iy + 1).mix(get(ix + 1, iy + 1), fx);
    return top.mix(bottom, fy);
}

// Replaces colour and alpha outright, without compositing.
void Canvas::set(int x, int y, Color c, float alpha) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const size_t i = static_cast<size_t>(y) * width_ + x;
    rgb_[i] = c;
    alpha_[i] = alpha;
}

void Canvas::blend(int x, int y, Color c, float a) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || a <= 0) return;
    a = std::min(a, 1.0f);
    const size_t i = static_cast<size_t>(y) * width_ + x;
    // Colours are stored unmultiplied, hence the division by the new alpha below. For a = 0.5 over
    // an alpha of 0.5, oa is 0.75 and the new colour gets a weight of 0.5 / 0.75, about 0.67.
    const float da = alpha_[i];
    const float oa = a + da * (1 - a);
    // Avoids dividing by almost zero when both layers are practically transparent.
    if (oa <= 1e-6f) return;
    // "Over" compositing; on an opaque canvas this is the plain linear blend.
    rgb_[i] = (c * a + rgb_[i] * (da * (1 - a))) * (1.0f / oa);
    alpha_[i] = oa;
}

// Stops must be non-empty and sorted by position, 0 at the top and 1 at the bottom. Rows before
// the first stop take its colour and rows after the last keep the last one.
void Canvas::fillVertical(const std::vector<std::pair<float, Color>>& stops) {
    for (int y = 0; y < height_; ++y) {
        const float t = (y + 0.5f) / height_;
        Color c = stops.front().second;
        for (size_t k = 1; k < stops.size(); ++k) {
            if (t <= stops[k].first) {
                const float span = std::max(stops[k].first - stops[k - 1].first, 1e-6f);
                const float u = clamp01((t - stops[k - 1].first) / span);
                // Smoothstep eases each transition so no crease shows at a stop: u = 0.25 becomes
                // 0.0625 * 2.5 = 0.156.
                c = stops[k - 1].second.mix(stops[k].second, u * u * (3 - 2 * u));
                break;
            }
            c = stops[k].second;
        }
        for (int x = 0; x < width_; ++x) set(x, y, c);
    }
}

// Works in place, row by row, and leaves alpha alone. A callback that reads this same canvas sees
// already changed pixels above and to the left.
void Canvas::apply(const std::function<Color(int x, int y, Color under)>& fn) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const size_t i = static_cast<size_t>(y) * width_ + x;
            rgb_[i] = fn(x, y, rgb_[i]);
        }
}

// Turns a float box into a half-open pixel range inside the canvas, with a spare pixel at the far
// side: x from 2.3 to 5.1 gives 2 up to but not including 7. A box wholly outside yields an end at
// or before the start, which callers must test before sizing a mask from it.
Canvas::Span Canvas::clip(float x0, float y0, float x1, float y1) const {
    Span s;
    s.x0 = std::max(0, static_cast<int>(std::floor(x0)));
    s.y0 = std::max(0, static_cast<int>(std::floor(y0)));
    s.x1 = std::min(width_, static_cast<int>(std::ceil(x1)) + 1);
    s.y1 = std::min(height_, static_cast<int>(std::ceil(y1)) + 1);
    return s;
}

// Expects a row-major mask of exactly the span's size. Each pixel is blended once, whatever number
// of pieces added to its coverage, and sums above 1 are capped.
void Canvas::blendMask(const Span& s, const std::vector<float>& mask, const Paint& paint,
                       float alpha) {
    const int w = s.x1 - s.x0;
    for (int y = s.y0; y < s.y1; ++y)
        for (int x = s.x0; x < s.x1; ++x) {
            const float c = mask[static_cast<size_t>(y - s.y0) * w + (x - s.x0)];
            if (c > 0) blend(x, y, paint.at(x + 0.5f, y + 0.5f), alpha * std::min(c, 1.0f));
        }
}

// Scanline fill with the even-odd rule, so a region the outline surrounds twice stays empty. The
// outline closes itself from last point to first.
void Canvas::fillPolygon(const std::vector<Vec2>& pts, const Paint& paint, float alpha) {
    if (pts.size() < 3) return;
    float minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
    for (const Vec2& p : pts) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const Span s = clip(minX, minY, maxX, maxY);
    if (s.x1 <= s.x0 || s.y1 <= s.y0) return;
    const int w = s.x1 - s.x0;
    std::vector<float> mask(static_cast<size_t>(w) * (s.y1 - s.y0), 0.0f);
    std::vector<float> xs;
    // Five sub-scanlines per pixel row, each worth a fifth of full coverage. Vertical edges are
    // therefore stepped in fifths, while horizontal coverage is computed exactly.
    constexpr int kSub = 5;
    constexpr float kWeight = 1.0f / kSub;
    for (int y = s.y0; y < s.y1; ++y) {
        float* row = &mask[static_cast<size_t>(y - s.y0) * w];
        for (int sub = 0; sub < kSub; ++sub) {
            const float sy = y + (sub + 0.5f) / kSub;
            xs.clear();
            for (size_t i = 0; i < pts.size(); ++i) {
                const Vec2& a = pts[i];
                const Vec2& b = pts[(i + 1) % pts.size()];
                // The half-open test counts a vertex shared by two edges once when the outline
                // passes through it, keeping crossings paired. It also skips horizontal edges,
                // whose b.y - a.y would be zero.
                if ((a.y <= sy) != (b.y <= sy)) {
                    const float x = a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y);
                    if (std::isfinite(x)) xs.push_back(x);
                }
            }
            std::sort(xs.begin(), xs.end());
            for (size_t k = 0; k + 1 < xs.size(); k += 2) {
                const float xa = std::clamp(xs[k] - s.x0, 0.0f, static_cast<float>(w));
                const float xb = std::clamp(xs[k + 1] - s.x0, 0.0f, static_cast<float>(w));
                if (xb <= xa) continue;
                // Partial pixels at both ends get their covered fraction. From 2.25 to 4.5, pixel
                // 2 gains 0.75, pixel 3 a full 1 and pixel 4 gains 0.5, each times kWeight.
                const int ia = static_cast<int>(xa), ib = static_cast<int>(xb);
                if (ia == ib) {
                    if (ia < w) row[ia] += (xb - xa) * kWeight;
                    continue;
                }
                row[ia] += (ia + 1 - xa) * kWeight;
                for (int i = ia + 1; i < ib; ++i) row[i] += kWeight;
                // xb may equal w when the span reaches the right edge, and that index would lie
                // past the row.
                if (ib < w) row[ib] += (xb - ib) * kWeight;
            }
        }
    }
    blendMask(s, mask, paint, alpha);
}

void Canvas::fillRect(float x, float y, float w, float h, const Paint& paint, float alpha) {
    fillPolygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, paint, alpha);
}

void Canvas::fillEllipse(float cx, float cy, float rx, float ry, float angle, const Paint& paint,
                         float alpha, float soft) {
    if (rx <= 0 || ry <= 0) return;
    const float ext = std::max(rx, ry) + soft + 1;
    const float ca = std::cos(angle), sa = std::sin(angle);
    const float rmin = std::min(rx, ry);
    fillField(cx - ext, cy - ext, cx + ext, cy + ext,
              [&](float x, float y) {
                  const float dx = x - cx, dy = y - cy;
                  const float u = (dx * ca + dy * sa) / rx;
                  const float v = (-dx * sa + dy * ca) / ry;
                  // Approximate signed distance to the edge in pixels, negative inside. It is
                  // exact for circles; on a long ellipse the fade stretches along the long axis.
                  const float d = (std::sqrt(u * u + v * v) - 1.0f) * rmin;
                  // Coverage is one half on the outline and ramps over soft pixels: with soft = 4
                  // it is full 2 pixels inside and gone 2 pixels outside. The floor of 0.5 keeps a
                  // hard edge antialiased and the divisor non-zero.
                  return clamp01(0.5f - d / std::max(soft, 0.5f));
              },
              paint, alpha);
}

void Canvas::fillCircle(float cx, float cy, float r, const Paint& paint, float alpha, float soft) {
    fillEllipse(cx, cy, r, r, 0, paint, alpha, soft);
}

// Width tapers from w0 to w1 by distance travelled, not by point index, so unevenly spaced points
// still taper smoothly. A single point becomes a dot of diameter w0.
void Canvas::strokePath(const std::vector<Vec2>& pts, float w0, float w1, const Paint& paint,
                        float alpha) {
    if (pts.empty()) return;
    if (pts.size() == 1) {
        fillCircle(pts[0].x, pts[0].y, w0 * 0.5f, paint, alpha);
        return;
    }
    std::vector<float> along(pts.size(), 0.0f);
    for (size_t i = 1; i < pts.size(); ++i)
        along[i] = along[i - 1] + std::hypot(pts[i].x - pts[i - 1].x, pts[i].y - pts[i - 1].y);
    // The floor keeps the width formula finite when all points coincide.
    const float total = std::max(along.back(), 1e-6f);
    const float wmax = std::max(w0, w1) * 0.5f + 1.5f;
    float minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
    for (const Vec2& p : pts) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const Span s = clip(minX - wmax, minY - wmax, maxX + wmax, maxY + wmax);
    if (s.x1 <= s.x0 || s.y1 <= s.y0) return;
    const int w = s.x1 - s.x0;
    std::vector<float> mask(static_cast<size_t>(w) * (s.y1 - s.y0), 0.0f);
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        const Vec2 a = pts[i], b = pts[i + 1];
        const float ha = (w0 + (w1 - w0) * along[i] / total) * 0.5f;
        const float hb = (w0 + (w1 - w0) * along[i + 1] / total) * 0.5f;
        const float hm = std::max(ha, hb) + 1.5f;
        // Each segment visits just its own neighbourhood, so a long path doesn't test every
        // segment against the whole mask.
        const Span seg = clip(std::min(a.x, b.x) - hm, std::min(a.y, b.y) - hm,
                              std::max(a.x, b.x) + hm, std::max(a.y, b.y) + hm);
        for (int y = std::max(seg.y0, s.y0); y < std::min(seg.y1, s.y1); ++y)
            for (int x = std::max(seg.x0, s.x0); x < std::min(seg.x1, s.x1); ++x) {
                float t;
                const float d = segmentDistance(x + 0.5f, y + 0.5f, a, b, t);
                const float half = ha + (hb - ha) * t;
                // Hairlines fade instead of vanishing.
                const float cov = clamp01(half + 0.5f - d) * std::min(1.0f, half * 2.0f + 0.2f);
                float& m = mask[static_cast<size_t>(y - s.y0) * w + (x - s.x0)];
                // Taking the maximum instead of adding keeps joints, where neighbouring segments
                // overlap, from turning darker in translucent strokes.
                m = std::max(m, cov);
            }
    }
    blendMask(s, mask, paint, alpha);
}

void Canvas::strokeLine(Vec2 a, Vec2 b, float width, const Paint& paint, float alpha) {
    strokePath({a, b}, width, width, paint, alpha);
}

// Evaluates top once per column, at the pixel centre, and fills from there down to bottom or the
// canvas edge, whichever comes first.
void Canvas::fillBelow(const std::function<float(float x)>& top, const Paint& paint, float alpha,
                       float bottom) {
    const float yEnd = std::min(bottom, static_cast<float>(height_));
    for (int x = 0; x < width_; ++x) {
        const float t = top(x + 0.5f);
        const int y0 = std::max(0, static_cast<int>(std::floor(t)));
        for (int y = y0; y < static_cast<int>(std::ceil(yEnd)); ++y) {
            // Partial rows at both ends: a top of 10.3 gives row 10 a coverage of 0.7, and an end
            // of 20.25 gives row 20 a coverage of 0.25.
            const float cov = clamp01(y + 1 - t) * clamp01(yEnd - y);
            if (cov > 0) blend(x, y, paint.at(x + 0.5f, y + 0.5f), alpha * cov);
        }
    }
}

// The box must enclose all of the wanted coverage, since nothing beyond its clipped span is
// evaluated. Coverage and paint both receive canvas coordinates of pixel centres.
void Canvas::fillField(float x0, float y0, float x1, float y1,
                       const std::function<float(float x, float y)>& coverage,
                       const Paint& paint, float alpha) {
    const Span s = clip(x0, y0, x1, y1);
    for (int y = s.y0; y < s.y1; ++y)
        for (int x = s.x0; x < s.x1; ++x) {
            const float c = coverage(x + 0.5f, y + 0.5f);
            if (c > 0) blend(x, y, paint.at(x + 0.5f, y + 0.5f), alpha * std::min(c, 1.0f));
        }
}

// Composites with the source's own alpha; offsets may be negative, as blend drops what falls
// outside.
void Canvas::draw(const Canvas& src, int ox, int oy) {
    for (int y = 0; y < src.height_; ++y)
        for (int x = 0; x < src.width_; ++x) blend(ox + x, oy + y, src.get(x, y), src.alphaAt(x, y));
}

Canvas Canvas::scaled(int w, int h) const {
    Canvas out(w, h);
    const float sx = static_cast<float>(width_) / w, sy = static_cast<float>(height_) / h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Box filter over the source footprint keeps thumbnails honest.
            const int ax = static_cast<int>(x * sx), bx = std::max(ax + 1, static_cast<int>((x + 1) * sx));
            const int ay = static_cast<int>(y * sy), by = std::max(ay + 1, static_cast<int>((y + 1) * sy));
            Color sum;
            float asum = 0;
            for (int v = ay; v < by; ++v)
                for (int u = ax; u < bx; ++u) {
                    sum = sum + get(u, v);
                    asum += alphaAt(u, v);
                }
            const float n = static_cast<float>((bx - ax) * (by - ay));
            out.set(x, y, sum * (1.0f / n), asum / n);
        }
    return out;
}

// A rectangle reaching past the border is filled out with repeated edge pixels.
Canvas Canvas::cropped(int x, int y, int w, int h) const {
    Canvas out(w, h);
    for (int v = 0; v < h; ++v)
        for (int u = 0; u < w; ++u) out.set(u, v, get(x + u, y + v), alphaAt(x + u, y + v));
    return out;
}

bool Canvas::savePng(const std::string& path) const {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    static const float kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    auto* pixels = static_cast<uint8_t*>(surface->pixels);
    for (int y = 0; y < height_; ++y) {
        uint8_t* row = pixels + static_cast<size_t>(y) * surface->pitch;
        for (int x = 0; x < width_; ++x) {
            // Ordered dither keeps smooth skies from banding at 8 bits.
            const float d = (kBayer[y & 3][x & 3] + 0.5f) / 16.0f;
            const Color c = get(x, y).clamped();
            row[x * 4 + 0] = static_cast<uint8_t>(std::min(255.0f, c.r * 255.0f + d));
            row[x * 4 + 1] = static_cast<uint8_t>(std::min(255.0f, c.g * 255.0f + d));
            row[x * 4 + 2] = static_cast<uint8_t>(std::min(255.0f, c.b * 255.0f + d));
            // Alpha is rounded plainly, without dither, so even transparency stays free of a
            // pattern.
            row[x * 4 + 3] = static_cast<uint8_t>(std::min(255.0f, clamp01(alphaAt(x, y)) * 255.0f + 0.5f));
        }
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

// Returns nullopt if loading or conversion fails. Converting to RGBA32 first lets the loop assume
// four bytes per pixel in r, g, b, a order, whatever the file held.
std::optional<Canvas> Canvas::loadPng(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // Conversion makes a new surface, so the loaded one is released here, before the failure
    // check, to cover both outcomes.
    SDL_FreeSurface(loaded);
    if (!rgba) return std::nullopt;
    Canvas out(rgba->w, rgba->h);
    const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are located by pitch, as a surface may pad them beyond w * 4 bytes.
        const uint8_t* row = pixels + static_cast<size_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x)
            out.set(x, y, {row[x * 4] / 255.0f, row[x * 4 + 1] / 255.0f, row[x * 4 + 2] / 255.0f},
                    row[x * 4 + 3] / 255.0f);
    }
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace Picgen
