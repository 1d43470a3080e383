#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Color.h"

namespace Picgen {

constexpr float kPi = 3.14159265f;

struct Vec2 {
    float x = 0, y = 0;
};

// Colour of a filled shape at a pixel centre (canvas coordinates, y down).
using Shader = std::function<Color(float x, float y)>;

class Paint {
public:
    Paint(Color solid) : solid_(solid) {}  // NOLINT: a colour is the common case
    Paint(Shader shader) : shader_(std::move(shader)) {}  // NOLINT
    Color at(float x, float y) const { return shader_ ? shader_(x, y) : solid_; }

private:
    Color solid_;
    Shader shader_;
};

// A float RGBA picture with anti-aliased shape filling; row 0 is the top.
class Canvas {
public:
    Canvas(int width, int height, Color fill = {}, float alpha = 1.0f);

    int width() const { return width_; }
    int height() const { return height_; }

    Color get(int x, int y) const;
    float alphaAt(int x, int y) const;
    Color sample(float x, float y) const;  // bilinear, edges clamped
    void set(int x, int y, Color c, float alpha = 1.0f);
    void blend(int x, int y, Color c, float alpha);

    // Stops are (fraction of the height, colour), in ascending order.
    void fillVertical(const std::vector<std::pair<float, Color>>& stops);
    // Rewrites every pixel from its position and present colour.
    void apply(const std::function<Color(int x, int y, Color under)>& fn);

    void fillPolygon(const std::vector<Vec2>& points, const Paint& paint, float alpha = 1.0f);
    void fillRect(float x, float y, float w, float h, const Paint& paint, float alpha = 1.0f);
    void fillEllipse(float cx, float cy, float rx, float ry, float angle, const Paint& paint,
                     float alpha = 1.0f, float soft = 1.0f);
    void fillCircle(float cx, float cy, float r, const Paint& paint, float alpha = 1.0f,
                    float soft = 1.0f);
    // Width goes linearly from w0 at the first point to w1 at the last; joints do not double up.
    void strokePath(const std::vector<Vec2>& points, float w0, float w1, const Paint& paint,
                    float alpha = 1.0f);
    void strokeLine(Vec2 a, Vec2 b, float width, const Paint& paint, float alpha = 1.0f);
    // Fills from the curve y = top(x) down to `bottom`.
    void fillBelow(const std::function<float(float x)>& top, const Paint& paint,
                   float alpha = 1.0f, float bottom = 1e9f);
    // Coverage in 0..1 from a function over a box, for clouds, glows and ragged shapes.
    void fillField(float x0, float y0, float x1, float y1,
                   const std::function<float(float x, float y)>& coverage, const Paint& paint,
                   float alpha = 1.0f);

    void draw(const Canvas& src, int x, int y);
    Canvas scaled(int w, int h) const;
    Canvas cropped(int x, int y, int w, int h) const;

    bool savePng(const std::string& path) const;
    static std::optional<Canvas> loadPng(const std::string& path);

private:
    struct Span {
        int x0, y0, x1, y1;
    };
    Span clip(float x0, float y0, float x1, float y1) const;
    void blendMask(const Span& s, const std::vector<float>& mask, const Paint& paint,
                   float alpha);

    int width_, height_;
    std::vector<Color> rgb_;
    std::vector<float> alpha_;
};

}  // namespace Picgen
