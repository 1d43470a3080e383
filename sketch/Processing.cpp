/*
 * Runs a sketch and turns its drawing calls into scene objects. start sends "setup"; each update
 * then refreshes the pointer, delivers mouse and key messages, sends "draw" and last aligns the
 * recorded rectangles to device pixels. A drawing call takes an object from the Pooler, applies
 * the current colours, origin and rotation, and uses up sorting numbers so that later calls lie
 * above earlier ones. background hands the objects back and restarts the numbering, so a frame
 * that skips it adds to what is already drawn.
 */
#include "sketch/Processing.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/SpriteFinder.h"
#include "sketch/AspectCamera.h"
#include "sketch/CanvasObject.h"
#include "sketch/PSound.h"
#include "sketch/Pooler.h"
#include "sketch/SpriteObject.h"

namespace Brakken {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Vec3;

namespace {

// The unit shapes are drawn at any size, so they are rasterised large and made one world
// unit across.
constexpr int SHAPE_PIXELS = 128;

// Two hexadecimal digits at `at`; anything else reads as 0.
int hexByte(std::string_view s, size_t at) {
    if (s.size() < at + 2) return 0;
    // Both digits are tested first because from_chars accepts a minus sign: "-5" would otherwise
    // read as a negative colour value.
    if (!std::isxdigit(static_cast<unsigned char>(s[at])) || !std::isxdigit(static_cast<unsigned char>(s[at + 1]))) return 0;
    int v = 0;
    auto [end, err] = std::from_chars(s.data() + at, s.data() + at + 2, v, 16);
    return err == std::errc() && end == s.data() + at + 2 ? v : 0;
}

// Drops the file extension; like the sketches' own loaders, every occurrence of its text goes.
std::string withoutExtension(const std::string& path) {
    std::string name = path;
    auto dot = name.rfind('.');
    // A dot before the last slash belongs to a folder, not to an extension: "v1.2/cat" comes back
    // unchanged.
    if (dot == std::string::npos || name.find('/', dot) != std::string::npos) return name;
    std::string ext = name.substr(dot);
    // The extension holds at least its dot, so each erase shortens the name and the loop ends.
    // "a.png/b.png" becomes "a/b".
    for (size_t at = name.find(ext); at != std::string::npos; at = name.find(ext)) name.erase(at, ext.size());
    return name;
}

// Whether every character lies in the blocks that the Noto Sans weights of the data folder
// carry (Latin, Greek, Cyrillic, general punctuation, currency). Other symbols ("≠", "＝",
// "♪") are drawn in the interface font, which covers them.
bool inLatinFontBlocks(std::string_view utf8) {
    for (size_t i = 0; i < utf8.size();) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        uint32_t cp = c;
        // The lead byte tells how many continuation bytes follow, and the mask below keeps its
        // payload bits. "≠" is E2 89 A0: two extra bytes, 2, then 0x89, then 0x2260, which lies
        // outside the ranges. The loop's length test keeps a sequence cut off at the end of the
        // text from being read past it.
        int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        if (extra) cp = c & (0x3F >> extra);
        for (int k = 1; k <= extra && i + size_t(k) < utf8.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + size_t(k)]) & 0x3F);
        i += size_t(extra) + 1;
        bool covered = cp < 0x0530 || (cp >= 0x1E00 && cp < 0x2070) || (cp >= 0x20A0 && cp < 0x20D0);
        if (!covered) return false;
    }
    return true;
}

}  // namespace

Processing::Processing() {
    // The handlers call the methods when a message arrives, after construction is complete, so a
    // derived sketch's overrides of setup and draw are reached.
    on("setup", [this](const engine::Message&) { setup(); });
    on("draw", [this](const engine::Message&) { draw(); });
    on("mousePressed", [this](const engine::Message&) { mousePressed(); });
    on("mouseReleased", [this](const engine::Message&) { mouseReleased(); });
    on("keyPressed", [this](const engine::Message&) { keyPressed(); });
    on("keyReleased", [this](const engine::Message&) { keyReleased(); });
}

void Processing::notify(const std::string& method) { gameObject().sendMessage(engine::Message{method, Ref<engine::Object>(this), {}}); }

void Processing::start() {
    // Set before "setup" is sent, so that a frameRate call in the sketch's setup replaces this
    // default.
    engine::Time::setTargetFrameRate(60);
    // Sketch scenes carry no listener in their layouts; their sounds must still be heard.
    engine::AudioListener::ensureHeard(gameObject());
    notify("setup");
}

void Processing::update() {
    if (auto camera = engine::Camera::main()) {
        // World y grows upwards and sketch y downwards, hence the changed sign. size() places the
        // camera so that the sketch's top-left corner is the world origin, and no further offset
        // is needed.
        Vec3 world = camera->screenToWorldPoint(engine::Input::mousePosition());
        mouseX = world.x;
        mouseY = -world.y;
    }
    // Runs after the mouse position is stored because an active pad pointer overwrites mouseX and
    // mouseY, and before the messages so that their handlers see the final position.
    padPointer();
    if (engine::Input::getMouseButtonDown(0)) {
        pressedHere_ = true;
        notify("mousePressed");
    }
    // A release is passed on only if its press was seen here; a button already held when the
    // sketch began sends none.
    if (engine::Input::getMouseButtonUp(0) && pressedHere_) {
        pressedHere_ = false;
        notify("mouseReleased");
    }
    // The primary mouse button is a key code too; it already came as a mouse message.
    constexpr auto primaryButton = engine::KeyCode::Mouse0;
    if (engine::Input::anyKeyDown()) {
        for (engine::KeyCode key : engine::Input::keysDown()) {
            if (key == primaryButton) continue;
            keysDownHere_.push_back(int(key));
            keyCode = int(key);
            // Cleared before each message, so that a keyLeft_ set while one key is handled does
            // not carry over to the next. If it is still false afterwards the press is taken from
            // the input; Escape and PadB are left there in either case.
            keyLeft_ = false;
            notify("keyPressed");
            if (!keyLeft_ && key != engine::KeyCode::Escape && key != engine::KeyCode::PadB) engine::Input::takeKeyDown(key);
        }
    }
    for (engine::KeyCode key : engine::Input::keysUp()) {
        if (key == primaryButton) continue;
        // Only keys whose press was delivered here send a release. Erasing the entry pairs each
        // release with one press.
        auto here = std::find(keysDownHere_.begin(), keysDownHere_.end(), int(key));
        if (here == keysDownHere_.end()) continue;
        keysDownHere_.erase(here);
        keyCode = int(key);
        notify("keyReleased");
    }
    // In milliseconds: a frame of 0.016 s gives 16. It is set after the input messages, so their
    // handlers still see the previous frame's value.
    deltaTime = engine::Time::deltaTime() * 1000;
    notify("draw");
    // Has to follow "draw", whose rect calls fill the list that is consumed here.
    snapRectsToPixels();
    ++frameCount;
}

float Processing::worldPerPixel() const {
    auto camera = engine::Camera::main();
    if (!camera) return 0;
    engine::Rect px = camera->pixelRect();
    // orthographicSize is half the visible height, hence the doubling: a size of 320 on 640 pixels
    // gives 1 unit per pixel. The result 0 means that no pixel size is known, and renderLines then
    // leaves a stroke's weight alone.
    return px.height > 0 ? 2 * camera->orthographicSize / px.height : 0;
}

// Rectangles land on whole device pixels, at least one pixel each way, and a gap the sketch
// leaves between side-by-side rectangles stays at least one pixel wide: below scale 1 the
// one-pixel gaps of a grid would otherwise close. Rectangles that touch keep touching.
void Processing::snapRectsToPixels() {
    auto camera = engine::Camera::main();
    if (!camera || drawnRects_.empty()) {
        // Emptied even without a camera, or the rectangles of such frames would pile up until one
        // appears.
        drawnRects_.clear();
        return;
    }
    struct Snapped {
        float l, r, b, t;
    };
    std::vector<Snapped> px;
    px.reserve(drawnRects_.size());
    for (const DrawnRect& d : drawnRects_) {
        Vec3 lb = camera->worldToScreenPoint({d.left, d.bottom, 0});
        Vec3 rt = camera->worldToScreenPoint({d.right, d.top, 0});
        // Each edge is rounded by itself rather than position and size, so two rectangles sharing
        // an edge round it to the same pixel.
        px.push_back({std::round(lb.x), std::round(rt.x), std::round(lb.y), std::round(rt.y)});
    }
    const size_t n = drawnRects_.size();
    // Edges closer than this are the same edge: a row of tiles laid out by multiplication
    // meets with float noise between its neighbours, and no gap was meant there.
    constexpr float kSameEdge = 1e-3f;
    // A neighbour that starts beyond a rectangle's edge can only have been snapped onto that
    // edge's own pixel, never past it: rectangles are found by their snapped left and top edges
    // rather than by testing every pair (a frame of thousands of rectangles stays linear).
    std::unordered_multimap<int, size_t> byLeft, byTop;
    byLeft.reserve(n);
    byTop.reserve(n);
    for (size_t j = 0; j < n; ++j) {
        byLeft.emplace(int(px[j].l), j);
        byTop.emplace(int(px[j].t), j);
    }
    for (size_t i = 0; i < n; ++i) {
        const DrawnRect& a = drawnRects_[i];
        // At half scale, a from 0 to 9 and b from 10 to 19 have edges at 4.5 and 5, which both
        // round to 5. The gap would close, so a's right edge goes back to 4 and one pixel stays
        // free. Left edges are never moved, which keeps the byLeft keys valid throughout the loop.
        for (auto [it, end] = byLeft.equal_range(int(px[i].r)); it != end; ++it) {
            const DrawnRect& b = drawnRects_[it->second];
            // b starts right of a's right edge and beside it.
            if (b.bottom < a.top && a.bottom < b.top && b.left > a.right + kSameEdge) {
                px[i].r = px[it->second].l - 1;
                break;
            }
        }
        // The same for rectangles one above the other. Screen y grows upwards, so the gap is
        // opened by raising a's bottom edge one pixel above b's top.
        for (auto [it, end] = byTop.equal_range(int(px[i].b)); it != end; ++it) {
            const DrawnRect& b = drawnRects_[it->second];
            // b starts (sketch y down) below a's bottom edge and under it.
            if (b.left < a.right && a.left < b.right && b.top < a.bottom - kSameEdge) {
                px[i].b = px[it->second].t + 1;
                break;
            }
        }
        // Comes after the gaps because it outranks them: a rectangle from pixel 4 to 5 whose right
        // edge was drawn back to 4 gets 5 again, filling the gap rather than vanishing.
        if (px[i].r <= px[i].l && a.right > a.left) px[i].r = px[i].l + 1;
        if (px[i].t <= px[i].b && a.top > a.bottom) px[i].t = px[i].b + 1;
    }
    for (size_t i = 0; i < n; ++i) {
        const DrawnRect& d = drawnRects_[i];
        if (!d.object) continue;
        Vec3 lb = camera->screenToWorldPoint({px[i].l, px[i].b, 0});
        Vec3 rt = camera->screenToWorldPoint({px[i].r, px[i].t, 0});
        auto& t = d.object->transform();
        // The object's origin differs by mode: placeShape hangs a corner-mode square right of and
        // below its origin, so that one goes to the top-left corner, and a centred one to the
        // middle.
        Vec3 at = d.corner ? Vec3{lb.x, rt.y, 0} : Vec3{(lb.x + rt.x) / 2, (lb.y + rt.y) / 2, 0};
        t.setLocalPosition(at);
        t.setLocalScale({rt.x - lb.x, rt.y - lb.y, 1});
    }
    drawnRects_.clear();
}

void Processing::size(float x, float y) {
    // Centres the view on the sketch while its top-left corner stays at the world origin: 400 by
    // 600 puts the camera at (200, -300).
    if (auto camera = engine::Camera::main()) camera->transform().setPosition({x / 2, -y / 2, -10});
    width = x;
    height = y;
    if (auto aspect = AspectCamera::getInstance()) aspect->init(x, y);
}

void Processing::frameRate(int rate) { engine::Time::setTargetFrameRate(rate); }

PColor Processing::color(std::string_view hex) {
    while (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    while (!hex.empty() && hex.back() == '#') hex.remove_suffix(1);
    // Missing digits read as 0: "#FF8000" gives 255, 128, 0, while the short form "FFF" gives 255,
    // 0, 0. Alpha is fixed at 255, and an eighth digit pair is not looked at.
    return {float(hexByte(hex, 0)), float(hexByte(hex, 2)), float(hexByte(hex, 4)), 255};
}

void Processing::fill(std::string_view hex) { fill(color(hex)); }

void Processing::fill(float r, float g, float b, float a) { _fillColor = {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }

void Processing::stroke(float r, float g, float b, float a) { _strokeColor = {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }

void Processing::textAlign(int hAlign, int vAlign) {
    _textHAlign = hAlign;
    _textVAlign = vAlign;
}

void Processing::background(float r, float g, float b) {
    // Nothing is painted over: the picture is cleared by giving the pooled objects back. Shapes
    // drawn earlier in the same frame go with them, so this call belongs before the drawing.
    if (auto pool = Pooler::getInstance()) pool->reset();
    _sortingOrder = 0;
    if (auto camera = engine::Camera::main()) camera->backgroundColor = {r / 255.f, g / 255.f, b / 255.f, 1};
}

void Processing::padPointer() {
    using engine::Input;
    using engine::KeyCode;
    // A click or a moved mouse takes control back from the pad. lastMouse_ is refreshed on each
    // call, so the comparison covers one frame's movement.
    if (padActive_ && (Input::getMouseButtonDown(0) || Input::mousePosition().xy() != lastMouse_)) {
        padActive_ = false;
        showPadPointer(false);
    }
    lastMouse_ = Input::mousePosition().xy();
    auto held = [](KeyCode pad, KeyCode key) { return int(Input::getKey(pad) || Input::getKey(key)); };
    int dx = held(KeyCode::PadRight, KeyCode::RightArrow) - held(KeyCode::PadLeft, KeyCode::LeftArrow);
    // Down counts as positive because padY_ is a sketch coordinate. Opposite directions held
    // together cancel to 0, also when one comes from the pad and the other from the keyboard.
    int dy = held(KeyCode::PadDown, KeyCode::DownArrow) - held(KeyCode::PadUp, KeyCode::UpArrow);
    for (KeyCode k : {KeyCode::PadLeft, KeyCode::PadRight, KeyCode::PadUp, KeyCode::PadDown, KeyCode::PadA, KeyCode::LeftArrow,
                      KeyCode::RightArrow, KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::Space})
        if (Input::getKeyDown(k)) {
            if (!padActive_ && !padCursor_) {
                // The first time in the middle of the sketch; later where it was left.
                padX_ = width / 2;
                padY_ = height / 2;
            }
            padActive_ = true;
            Input::takeKeyDown(k);
        }
    if (!padActive_) return;
    // Across the sketch's longer side in about two seconds.
    float speed = std::max(width, height) * 0.5f * engine::Time::deltaTime();
    padX_ = std::clamp(padX_ + float(dx) * speed, 0.f, width);
    padY_ = std::clamp(padY_ + float(dy) * speed, 0.f, height);
    mouseX = padX_;
    mouseY = padY_;
    showPadPointer(true);
    if (Input::getKeyDown(KeyCode::PadA) || Input::getKeyDown(KeyCode::Space)) {
        // padPressed_ remembers that the press came from the pad or Space, so that letting go of a
        // key that pressed nothing here sends no release.
        padPressed_ = pressedHere_ = true;
        notify("mousePressed");
    }
    if ((Input::getKeyUp(KeyCode::PadA) || Input::getKeyUp(KeyCode::Space)) && padPressed_) {
        padPressed_ = pressedHere_ = false;
        notify("mouseReleased");
    }
}

void Processing::showPadPointer(bool on) {
    if (!padCursor_ && on) {
        padCursor_ = engine::GameObject::create("PAD_POINTER");
        auto renderer = padCursor_->addComponent<engine::SpriteRenderer>();
        renderer->sprite = SpriteFinder::getSprite("Sprites/Parts/puzzle_cursor");
        renderer->sortingOrder = 32000;
        engine::Rect b = renderer->bounds();
        // Measured while the new object still has its initial scale. The lower limit of 1 keeps a
        // missing or empty sprite from causing a division by zero; the cursor ends up 12% of the
        // shorter side wide, 48 units in a 400 by 600 sketch.
        float size = std::max(1.f, b.width);
        float want = std::min(width, height) * 0.12f;
        padCursor_->transform().setLocalScale({want / size, want / size, 1});
    }
    if (!padCursor_) return;
    padCursor_->setActive(on);
    if (on) padCursor_->transform().setPosition({padX_, -padY_, -1});
}

Vec3 Processing::toPosition(float x, float y) const {
    // Unturned, the polar form reduces to a plain offset; taking it directly keeps whole
    // sketch pixels whole.
    if (_rotate == 0) return {_currentMatrix.x + x, _currentMatrix.y - y, 0};
    // The angle is taken in sketch coordinates, where y points down, so a positive _rotate turns
    // clockwise on screen. Turned by a quarter, the point (10, 0) lands 10 units below the current
    // origin.
    float theta = std::atan2(y, x) + _rotate;
    float d = std::sqrt(x * x + y * y);
    // Snapped to a 1/1024 grid: the polar form's rounding noise would otherwise leave
    // edges a hair short of whole pixels and open seams between turned pieces.
    auto snap = [](float v) { return std::round(v * 1024.f) / 1024.f; };
    return {snap(_currentMatrix.x + d * std::cos(theta)), snap(_currentMatrix.y - d * std::sin(theta)), 0};
}

Ref<GameObject> Processing::makeSpriteObject() {
    auto pool = Pooler::getInstance();
    return pool ? pool->getSpriteObject() : Ref<GameObject>();
}

Ref<GameObject> Processing::makeCanvasObject() {
    auto pool = Pooler::getInstance();
    return pool ? pool->getCanvasObject() : Ref<GameObject>();
}

std::shared_ptr<engine::Sprite> Processing::getSprite(const std::string& path) const {
    return SpriteFinder::getSprite(_dataFonder_ + path);
}

std::shared_ptr<engine::Sprite> Processing::unitShape(const char* name) const {
    struct Cached {
        std::string path;
        std::shared_ptr<engine::Sprite> sprite;
    };
    // Shared by all sketches and kept for the life of the process. The key includes the data
    // folder, so sketches with different folders do not get each other's shapes.
    static std::vector<Cached> cache;
    std::string path = _dataFonder_ + name;
    for (auto& c : cache)
        if (c.path == path) return c.sprite;
    std::shared_ptr<engine::Sprite> sprite;
    if (auto file = engine::Resources::resolve(path, {".svg", ".png"})) {
        if (auto texture = engine::Texture::loadFile(*file, SHAPE_PIXELS, SHAPE_PIXELS)) {
            texture->setName(name);
            float w = float(texture->width()), h = float(texture->height());
            sprite = engine::Sprite::create(texture, {0, 0, w, h}, {0.5f, 0.5f}, w);
            sprite->setName(name);
        }
    } else {
        Log::warning("Sketch shape not found: " + path);
    }
    // A failed load is stored as well: the null sprite is returned from then on, without searching
    // the disk or logging again on each draw.
    cache.push_back({path, sprite});
    return sprite;
}

void Processing::placeShape(const char* shape, float x, float y, float w, float h, bool corner) {
    auto o = makeSpriteObject();
    if (!o) return;
    auto parts = o->getComponent<SpriteObject>();
    // The object's name records which sprite it shows. A pooled object that served the same shape
    // before skips the sprite change; whoever changes the sprite has to change the name with it.
    if (o->name() != shape) {
        o->setName(shape);
        if (parts) parts->setSprite(unitShape(shape));
    }
    if (auto* part = parts ? parts->spritePart() : nullptr) {
        part->color = _fillColor;
        part->sortingOrder = _sortingOrder++;
        // The unit shape is centred on its own origin. Moved half a unit right and down, its
        // top-left corner sits on the object's origin, so scaling and turning happen about that
        // corner.
        part->transform().setLocalPosition(corner ? Vec3{0.5f, -0.5f, 0} : Vec3{0, 0, 0});
    } else {
        // The number is used up even without a sprite part, so a shape counts two, one here and
        // one in renderLines, whatever parts its object has.
        ++_sortingOrder;
    }
    auto& t = o->transform();
    Vec3 at = toPosition(x, y);
    t.setLocalPosition(at);
    t.setLocalScale(toScale(w, h));
    t.setLocalEulerAngles(toRotation(_rotate));
    // The empty list removes the points a pooled object may still hold from an earlier use as a
    // line or arc.
    renderLines(*o, {}, _strokeColor, _strokeWeight);
    // Only upright squares of positive size are recorded: a turned one has no edges along the
    // pixel rows. In corner mode the position is already the top-left; otherwise half the size
    // leads there, upwards being positive in world units.
    if (_rotate == 0 && w > 0 && h > 0 && std::string_view(shape) == "_Square_") {
        float left = corner ? at.x : at.x - w / 2, top = corner ? at.y : at.y + h / 2;
        drawnRects_.push_back({o, left, left + w, top - h, top, corner});
    }
}

void Processing::renderLines(GameObject& o, const std::vector<Vec3>& positions, Color strokeColor, float strokeWeight) {
    auto parts = o.getComponent<SpriteObject>();
    engine::LineRenderer* line = parts ? parts->linePart() : nullptr;
    int order = _sortingOrder++;
    if (!line) return;
    line->sortingOrder = order;
    // Fewer than two points draw nothing: an emptied line part is hidden.
    if (positions.empty()) {
        if (line->positionCount() > 0) line->setPositions({});
        return;
    }
    line->setPositions(positions);
    line->setColor(strokeColor);
    // A hairline stays visible at any window scale: never thinner than one device pixel.
    float pixel = worldPerPixel();
    // With pixels 2 units wide, a weight of 1 is drawn as 2. A weight of 0 stays 0.
    line->setWidth(strokeWeight > 0 && strokeWeight < pixel ? pixel : strokeWeight);
}

void Processing::drawLineObject(const char* name, const std::vector<Vec3>& positions) {
    auto o = makeSpriteObject();
    if (!o) return;
    if (o->name() != name) {
        o->setName(name);
        // The object may have shown a square or a picture before; without dropping that sprite it
        // would appear along with the line.
        if (auto parts = o->getComponent<SpriteObject>()) parts->setSprite(nullptr);
    }
    renderLines(*o, positions, _strokeColor, _strokeWeight);
}

void Processing::line(float x, float y, float toX, float toY) { drawLineObject("_Line_", {toPosition(x, y), toPosition(toX, toY)}); }

void Processing::arc(float x, float y, float w, float h, float start, float end) {
    // 36 points, the last one step short of `end`: the arc is left open.
    std::vector<Vec3> points;
    points.reserve(36);
    for (int i = 0; i < 36; ++i) {
        // From 0 to a full turn the step is 10 degrees and the last point lies at 350. Angles run
        // clockwise on screen because y counts downwards.
        float a = start + (end - start) / 36 * float(i);
        points.push_back(toPosition(x + std::cos(a) * w / 2, y + std::sin(a) * h / 2));
    }
    drawLineObject("_Arc_", points);
}

void Processing::rect(float x, float y, float w, float h) { placeShape("_Square_", x, y, w, h, _rectMode == CORNER); }

// The position is the centre whatever _rectMode says; that setting reaches rect only.
void Processing::ellipse(float x, float y, float w, float h) { placeShape("_Circle_", x, y, w, h, false); }

PFont Processing::loadFont(const std::string& path) {
    PFont f;
    f.path = _dataFonder_ + path;
    f.font = engine::Font::get(f.path);
    return f;
}

void Processing::textFont(const PFont& font, int fontSize) {
    _font = font;
    _textSize = fontSize;
}

void Processing::text(const std::string& str, float x, float y) {
    auto o = makeCanvasObject();
    if (!o) return;
    auto parts = o->getComponent<CanvasObject>();
    engine::Text* label = parts ? parts->text() : nullptr;
    if (engine::Canvas* canvas = parts ? parts->canvas() : nullptr) canvas->sortingOrder = _sortingOrder;
    ++_sortingOrder;
    if (label) {
        label->alignment = engine::Text::Alignment::MiddleCenter;
        // The font is chosen for the whole string: a single character outside the covered blocks,
        // as in "x ≠ y", moves all of it to the template's font. The same happens while no font is
        // loaded.
        const std::string& font = _font && inLatinFontBlocks(str) ? _font.path : parts->templateFont();
        if (label->fontName != font) label->fontName = font;
        label->fontSize = _textSize * 10;
        label->color = _fillColor;
        if (label->text() != str) label->setText(str);
    }
    // Drawn ten times larger at a tenth of the scale, so the text is rasterised sharp.
    if (engine::RectTransform* box = parts ? parts->box() : nullptr) {
        engine::Vec2 size{width * 10, height * 10};
        if (box->sizeDelta() != size) box->setSizeDelta(size);
    }
    auto& t = o->transform();
    t.setLocalPosition(toPosition(x, y));
    t.setLocalEulerAngles(toRotation(_rotate));
    t.setLocalScale({0.1f, 0.1f, 1});
}

void Processing::text(int i, float x, float y) { text(std::to_string(i), x, y); }

void Processing::text(float f, float x, float y) {
    char buffer[32];
    // Writes the shortest text that reads back as the same float, independent of locale: 0.5 gives
    // "0.5" and 3 gives "3". If the conversion fails, the text is empty.
    auto [end, err] = std::to_chars(buffer, buffer + sizeof buffer, f);
    text(std::string(buffer, err == std::errc() ? end : buffer), x, y);
}

PImage Processing::loadImage(const std::string& path) {
    std::string name = withoutExtension(path);
    PImage img;
    // Stored without the data folder, which getSprite adds for the lookup. image() uses this path
    // as the pooled object's name.
    img.path = name;
    // An empty path names no picture: the image stays empty without a lookup.
    if (!name.empty()) img.sprite = getSprite(name);
    return img;
}

void Processing::image(const PImage& img, float x, float y) {
    if (!img.sprite) {
        // A picture without a sprite still takes its pooled object and sorting numbers, so the
        // calls after it keep the same objects as in frames where it has one.
        image(img, x, y, 0, 0);
        return;
    }
    engine::Rect r = img.sprite->rect();
    image(img, x, y, r.width, r.height);
}

void Processing::image(const PImage& img, float x, float y, float w, float h) {
    auto o = makeSpriteObject();
    if (!o) return;
    auto parts = o->getComponent<SpriteObject>();
    if (o->name() != img.path) {
        o->setName(img.path);
        if (parts) parts->setSprite(img.sprite);
    }
    engine::SpriteRenderer* part = parts ? parts->spritePart() : nullptr;
    if (part) {
        // The current fill colour, alpha included, is set on pictures too, so a fill chosen for a
        // shape carries over to the images after it.
        part->color = _fillColor;
        part->sortingOrder = _sortingOrder++;
    } else {
        ++_sortingOrder;
    }
    Vec3 scale{1, 1, 1};
    if (img.sprite && part) {
        engine::Rect px = img.sprite->rect();
        float u = img.sprite->pixelsPerUnit();
        // The sprite's unscaled size in world units, which the scale below has to cancel: 200
        // pixels at 100 per unit are 2 units, so a width of 50 needs a scale of 25. The corner
        // offset uses the unscaled size too, because the parent's scale multiplies it.
        float sw = px.width / u, sh = px.height / u;
        part->transform().setLocalPosition(_imageMode == CORNER ? Vec3{sw / 2, -sh / 2, 0} : Vec3{0, 0, 0});
        if (sw > 0 && sh > 0) scale = {w / sw, h / sh, 1};
    }
    auto& t = o->transform();
    t.setLocalPosition(toPosition(x, y));
    t.setLocalScale(scale);
    t.setLocalEulerAngles(toRotation(_rotate));
    renderLines(*o, {}, _strokeColor, _strokeWeight);
}

Ref<PSound> Processing::loadSound(const std::string& path) {
    std::string name = withoutExtension(path);
    std::shared_ptr<engine::AudioClip> clip;
    if (engine::Resources::resolve(_dataFonder_ + name, {".ogg", ".wav", ".flac"})) clip = engine::AudioClip::load(_dataFonder_ + name);
    if (!clip) Log::warning("Sketch sound not found: " + _dataFonder_ + name);
    // A sound object is made even when no clip was found, so the sketch can call play without
    // testing the result.
    return PSound::create(clip);
}

float Processing::random(float max) { return engine::Random::range(0.f, max); }

float Processing::random(float min, float max) { return engine::Random::range(min, max); }

// random() and the shuffle in _urlToColors_ draw from this same generator, so a shuffle also
// changes which numbers random() gives next.
void Processing::randomSeed(int seed) { engine::Random::initState(seed); }

// The lower limit is tested first and wins if the limits are swapped: 5 between 10 and 0 gives 10.
// std::clamp has no defined result for that case.
float Processing::constrain(float v, float min, float max) { return v < min ? min : (v > max ? max : v); }

float Processing::dist(float px, float py, float ex, float ey) { return std::sqrt((ex - px) * (ex - px) + (ey - py) * (ey - py)); }

float Processing::sin(float v) { return std::sin(v); }

float Processing::cos(float v) { return std::cos(v); }

float Processing::atan2(float y, float x) { return std::atan2(y, x); }

std::vector<PColor> Processing::_urlToColors_(const std::string& url, bool useShuffle) {
    std::string_view last = url;
    // Only the part after the last slash counts: "palette/FF0000-00FF00" gives red and green.
    // Without a dash the whole part is one colour, and an empty piece, as after a trailing dash,
    // reads as black.
    if (auto slash = last.rfind('/'); slash != std::string_view::npos) last.remove_prefix(slash + 1);
    std::vector<PColor> colors;
    size_t start = 0;
    while (true) {
        size_t dash = last.find('-', start);
        colors.push_back(color(last.substr(start, dash == std::string_view::npos ? std::string_view::npos : dash - start)));
        if (dash == std::string_view::npos) break;
        start = dash + 1;
    }
    if (useShuffle && !colors.empty()) {
        int count = int(colors.size());
        // Swaps random pairs, possibly an entry with itself, so the colours change places but none
        // is lost or doubled. The integer range has to leave out its upper end, since both results
        // are used as indices.
        for (int k = 0; k < 99; ++k) {
            int i = engine::Random::range(0, count);
            int j = engine::Random::range(0, count);
            std::swap(colors[size_t(i)], colors[size_t(j)]);
        }
    }
    return colors;
}

}  // namespace Brakken
