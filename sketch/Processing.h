#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "sketch/PColor.h"
#include "sketch/PFont.h"
#include "sketch/PImage.h"

namespace engine {
class Sprite;
}

namespace Brakken {

class PSound;

// The base of every sketch: a component whose subclass draws in the immediate-mode style of
// the Processing language. setup() runs once, draw() every frame; each drawing call places one
// pooled scene object. Sketch coordinates run right and down from the top-left corner of the
// area given to size(); a sketch point (x, y) lies at world (x, -y).
class Processing : public engine::Component {
public:
    static constexpr int CORNER = 0, CENTER = 1;
    static constexpr int LEFT = 0, RIGHT = 2, TOP = 0, BOTTOM = 2;

    Processing();

    // Sends the named message to this object at once; nothing happens when nobody answers it.
    void notify(const std::string& method);

    // Sets width and height and centres the main camera on that area (the aspect camera fits it).
    void size(float x, float y);
    // The game's target frame rate, for every scene, not only this sketch.
    void frameRate(int rate);

    // "#RRGGBB" (leading and trailing '#' ignored) as an opaque colour; channels run 0..255.
    static PColor color(std::string_view hex);
    static PColor color(float v) { return {v, v, v, 255}; }
    static PColor color(float r, float g, float b) { return {r, g, b, 255}; }
    static PColor color(float r, float g, float b, float a) { return {r, g, b, a}; }

    void fill(std::string_view hex);
    void fill(float v) { fill(v, v, v, 255); }
    void fill(float v, float a) { fill(v, v, v, a); }
    void fill(float r, float g, float b) { fill(r, g, b, 255); }
    void fill(const PColor& c) { fill(c.r, c.g, c.b, c.a); }
    void fill(const PColor& c, float a) { fill(c.r, c.g, c.b, a); }
    // Channels 0..255; the fill applies to the shapes and texts drawn after it.
    void fill(float r, float g, float b, float a);
    void noFill() { _fillColor = engine::Color::clear(); }
    void stroke(float v) { stroke(v, v, v, 255); }
    void stroke(float r, float g, float b) { stroke(r, g, b, 255); }
    void stroke(const PColor& c) { stroke(c.r, c.g, c.b, c.a); }
    void stroke(float r, float g, float b, float a);
    void noStroke() { _strokeColor = engine::Color::clear(); }
    void strokeWeight(float v) { _strokeWeight = v; }
    // LEFT / CENTER / RIGHT and TOP / CENTER / BOTTOM of the text's box at the drawing point.
    void textAlign(int hAlign, int vAlign);
    void textSize(int size) { _textSize = size; }
    void rectMode(int mode) { _rectMode = mode; }
    void imageMode(int mode) { _imageMode = mode; }

    void background(const PColor& c) { background(c.r, c.g, c.b); }
    void background(float v) { background(v, v, v); }
    // Starts the frame's drawing over: every pooled object of the last frame is released and
    // the camera clears to this colour (channels 0..255).
    void background(float r, float g, float b);

    void line(float x, float y, float toX, float toY);
    // An open outline (stroke only) from `start` to `end` radians, in 36 segments.
    void arc(float x, float y, float w, float h, float start, float end);
    void rect(float x, float y, float w, float h);
    // The corner radius is accepted for the Processing signature; corners stay square.
    void rect(float x, float y, float w, float h, float r) { rect(x, y, w, h); }
    void ellipse(float x, float y, float w, float h);

    // A font under the sketch data folder ("Fonts/NotoSans-Thin.ttf").
    PFont loadFont(const std::string& path);
    void textFont(const PFont& font, int fontSize);
    void text(const std::string& str, float x, float y);
    void text(const char* str, float x, float y) { text(std::string(str), x, y); }
    void text(int i, float x, float y);
    // The shortest text that reads back as the same float ("0.5", not "0.500000").
    void text(float f, float x, float y);

    // A picture by resource path; the extension is dropped. An empty path gives an empty image.
    PImage loadImage(const std::string& path);
    // At the picture's own size in sketch units.
    void image(const PImage& img, float x, float y);
    void image(const PImage& img, float x, float y, float w, float h);

    engine::Ref<PSound> loadSound(const std::string& path);

    // Replaces the translation (it does not add to the last one).
    void translate(float x, float y) { _currentMatrix = {x, -y}; }
    // Replaces the rotation, in radians, about the translated origin.
    void rotate(float rad) { _rotate = rad; }
    // Saves the translation in a single slot: a second push overwrites the first.
    void pushMatrix() { _pushedMatrix = _currentMatrix; }
    // Restores the saved translation and clears the rotation (the rotation is never saved).
    void popMatrix() {
        _currentMatrix = _pushedMatrix;
        _rotate = 0;
    }

    // From the game's global generator: 0..max and min..max, both ends included.
    static float random(float max);
    static float random(float min, float max);
    // Reseeds the game's global generator, not a sketch-private one.
    static void randomSeed(int seed);
    static float constrain(float v, float min, float max);
    static float dist(float px, float py, float ex, float ey);
    static float radians(float deg) { return deg * 0.017453292f; }
    static float degrees(float rad) { return rad * 57.29578f; }
    static float sin(float v);
    static float cos(float v);
    static float atan2(float y, float x);
    // The larger of the two (the parameter names follow the original signature).
    static float max(float v, float max) { return v > max ? v : max; }
    static float min(float v, float min) { return v < min ? v : min; }

    // The palette a URL ends in: its last path part, "RRGGBB-RRGGBB-...", in order
    // (shuffled with the global generator when asked).
    static std::vector<PColor> _urlToColors_(const std::string& url) { return _urlToColors_(url, false); }
    static std::vector<PColor> _urlToColors_(const std::string& url, bool useShuffle);

    // Sketch point to world point under the current translation and rotation.
    engine::Vec3 toPosition(float x, float y) const;
    engine::Vec3 toScale(float x, float y) const { return {x, y, 1}; }
    engine::Vec3 toRotation(float rad) const { return {0, 0, -degrees(rad)}; }
    std::shared_ptr<engine::Sprite> getSprite(const std::string& path) const;
    const std::string& getDataPath() const { return _dataFonder_; }

    float width = 0, height = 0;
    float mouseX = 0, mouseY = 0;
    float deltaTime = 0;
    int frameCount = 0;
    int keyCode = 0;

    engine::Color _fillColor{1, 1, 1, 1};
    engine::Color _strokeColor{0, 0, 0, 1};
    PFont _font;
    float _strokeWeight = 1;
    int _sortingOrder = 0;
    int _textHAlign = 0, _textVAlign = 0;
    int _textSize = 12;
    int _rectMode = CORNER, _imageMode = CORNER;
    engine::Vec2 _pushedMatrix{0, 0};
    engine::Vec2 _currentMatrix{0, 0};
    float _rotate = 0;
    std::string _dataFonder_ = "Brakken/data/";

protected:
    // The sketch's own steps; each is also reachable as a named message of the same name.
    virtual void setup() {}
    virtual void draw() {}
    virtual void mousePressed() {}
    virtual void mouseReleased() {}
    // A sketch that answers keys has them to itself (but Escape and the controller's B, which
    // stay the way back out); one that does not leaves them to the screen's focus.
    virtual void keyPressed() { keyLeft_ = true; }
    virtual void keyReleased() {}

    void start() override;
    void update() override;

    engine::Ref<engine::GameObject> makeSpriteObject();
    engine::Ref<engine::GameObject> makeCanvasObject();
    void renderLines(engine::GameObject& o, const std::vector<engine::Vec3>& positions, engine::Color strokeColor,
                     float strokeWeight);

private:
    // An unturned rectangle drawn this frame, in world units, for the pixel snap after draw.
    struct DrawnRect {
        engine::Ref<engine::GameObject> object;
        float left, right, bottom, top;
        bool corner;
    };
    void snapRectsToPixels();
    float worldPerPixel() const;
    void placeShape(const char* shape, float x, float y, float w, float h, bool corner);
    void drawLineObject(const char* name, const std::vector<engine::Vec3>& positions);
    std::shared_ptr<engine::Sprite> unitShape(const char* name) const;
    std::vector<DrawnRect> drawnRects_;
    // Releases count only after a press seen here: the press that left another scene has
    // its release land in this one.
    bool pressedHere_ = false;
    std::vector<int> keysDownHere_;
    bool keyLeft_ = false;
    // A game controller or the keyboard plays a sketch as a finger does: the D-pad, the stick
    // or the arrow keys move a pointer drawn over the sketch, A or Space presses and releases
    // where it is (Enter stays the sketch's own). The mouse takes over again when it moves.
    void padPointer();
    void showPadPointer(bool on);
    bool padActive_ = false, padPressed_ = false;
    float padX_ = 0, padY_ = 0;
    engine::Vec2 lastMouse_;
    engine::Ref<engine::GameObject> padCursor_;
};

}  // namespace Brakken
