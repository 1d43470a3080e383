// A frame of 300 sprites (the sprite field of bench_render) under a canvas of 50 interface
// elements (sliced panels, icons, filled bars) and 30 texts in English and Japanese,
// headless at 640 x 1136: the engine's whole frame beside a plain SDL program drawing the
// same quads with the same textures the quickest way it can.
// Target: at most 1.5 x the plain program.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "EngineSpriteField.h"
#include "RatioReporter.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIMesh.h"

using namespace engine;

namespace {

const char* kTexts[] = {"Play", "遊ぶ", "World 3", "ワールド3", "1.23k", "Stamp card", "スタンプカード", "Settings", "設定", "Music",
                        "♪ Campfire Waltz", "焚き火のワルツ", "OK", "キャンセル", "Next", "次へ", "Tickets 3/3", "チケット", "Bonus", "ボーナス",
                        "Gold", "金", "Silver", "銀", "Bronze", "銅", "Info", "説明", "Back", "戻る"};

// The sprite field and the canvas as scene objects.
class EngineScene {
public:
    EngineScene() {
        app_ = spritefield::startHeadless();
        auto cam = GameObject::create("Main Camera");
        cam->setTag("MainCamera");
        cam->transform().setLocalPosition({0, 0, -10});
        auto c = cam->addComponent<Camera>();
        c->orthographicSize = spritefield::kHeight / 200.f;
        c->backgroundColor = Color32{244, 239, 230, 255}.toColor();
        buildSprites();
        buildCanvas();
    }
    ~EngineScene() { World::get().clear(); }

    void frame(int n) {
        spritefield::turn(quads_, sprites_, n);
        app_->step();
    }

    Application& app() { return *app_; }
    const std::vector<Ref<Graphic>>& graphics() const { return graphics_; }
    Canvas& canvas() { return *canvas_; }

private:
    void buildSprites() {
        quads_ = spritefield::field();
        sprites_ = spritefield::buildObjects(quads_);
    }

    Ref<GameObject> element(const std::string& name, Ref<GameObject> parent, Vec2 position, Vec2 size) {
        auto o = GameObject::create(name, parent);
        auto rt = o->addComponent<RectTransform>();
        rt->setSizeDelta(size);
        rt->setAnchoredPosition(position);
        return o;
    }

    void buildCanvas() {
        auto root = GameObject::create("Canvas");
        canvas_ = root->addComponent<Canvas>();
        canvas_->sortingOrder = 10;
        root->addComponent<CanvasScaler>();
        const char* icons[] = {"icon_star", "icon_coin", "icon_ticket", "icon_note", "icon_play"};
        // Five columns by ten rows of cells, 120 x 104 each.
        for (int i = 0; i < 50; ++i) {
            Vec2 at{-240.f + float(i % 5) * 120.f, 480.f - float(i / 5) * 104.f};
            auto o = element("E" + std::to_string(i), root, at, {112, 88});
            auto image = o->addComponent<Image>();
            if (i % 5 < 2) {
                image->setSpritePath(i % 2 ? "Sprites/UI/button_primary" : "Sprites/UI/panel");
                image->type = Image::Type::Sliced;
            } else if (i % 5 < 4) {
                image->setSpritePath(std::string("Sprites/UI/") + icons[i % 5]);
                image->preserveAspect = true;
            } else {
                image->color = Color32{0x2E, 0x9C, 0x9A, 255}.toColor();
                image->type = Image::Type::Filled;
                image->setFillAmount(0.25f + 0.05f * float(i / 5));
            }
            graphics_.push_back(image);
        }
        for (int i = 0; i < 30; ++i) {
            Vec2 at{-240.f + float(i % 5) * 120.f, 468.f - float(i / 5) * 208.f};
            auto o = element("T" + std::to_string(i), root, at, {112, 40});
            auto text = o->addComponent<Text>();
            text->setText(kTexts[i]);
            text->fontSize = i % 3 == 0 ? 24 : 18;
            text->alignment = Text::Alignment::MiddleCenter;
            text->color = Color32{0x22, 0x30, 0x4A, 255}.toColor();
            graphics_.push_back(text);
        }
    }

    std::unique_ptr<Application> app_;
    std::vector<spritefield::Quad> quads_;
    std::vector<Ref<GameObject>> sprites_;
    std::vector<Ref<Graphic>> graphics_;
    Ref<Canvas> canvas_;
};

// The plain program: the sprite field, then each interface element's quads (taken once from
// the engine's layout, with copies of its textures), each quad drawn the quickest way plain
// SDL has (upright ones as rectangle copies), on the same kind of offscreen software renderer.
class PlainScene {
public:
    explicit PlainScene(EngineScene& scene) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, spritefield::kWidth, spritefield::kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        for (int k = 0; k < spritefield::kTextures; ++k) {
            auto px = spritefield::texturePixels(k);
            spriteTextures_.push_back(spritefield::makeTexture(renderer_, spritefield::kTextureSize, spritefield::kTextureSize, px.data()));
        }
        quads_ = spritefield::field();
        Camera* cam = scene.canvas().camera();
        float ps = scene.canvas().scaleFactor();
        for (auto& g : scene.graphics()) {
            UIMesh mesh;
            g->populateMesh(mesh, ps);
            Element e;
            Matrix4 m = g->transform().localToWorldMatrix();
            for (const Vertex& v : mesh.vertices()) {
                Vec3 p = cam->worldToScreenPoint(m.transformPoint(v.position));
                Color32 k = Color32::fromColor(v.color);
                e.vertices.push_back({{p.x, float(spritefield::kHeight) - p.y}, {k.r, k.g, k.b, k.a}, {v.uv.x, v.uv.y}});
            }
            e.indices = mesh.indices();
            if (const Texture* t = g->mainTexture()) {
                auto it = uploaded_.find(t);
                e.texture = it != uploaded_.end() ? it->second
                                                  : (uploaded_[t] = spritefield::makeTexture(renderer_, t->width(), t->height(), t->data()));
            }
            elements_.push_back(std::move(e));
        }
    }
    ~PlainScene() {
        for (SDL_Texture* t : spriteTextures_) SDL_DestroyTexture(t);
        for (auto& [source, t] : uploaded_) SDL_DestroyTexture(t);
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    PlainScene(const PlainScene&) = delete;
    PlainScene& operator=(const PlainScene&) = delete;

    void frame(int n) {
        SDL_SetRenderDrawColor(renderer_, 244, 239, 230, 255);
        SDL_RenderClear(renderer_);
        SDL_Vertex v[4];
        for (const auto& q : quads_) {
            spritefield::corners(q, n, v);
            spritefield::drawQuad(renderer_, spriteTextures_[size_t(q.texture)], v);
        }
        // Each element's quads (a, b, c) (a, c, d) one by one, the rest as triangles.
        for (const Element& e : elements_) {
            size_t k = 0;
            for (; k + 6 <= e.indices.size() && e.indices[k] == e.indices[k + 3] && e.indices[k + 2] == e.indices[k + 4]; k += 6) {
                const SDL_Vertex quad[4] = {e.vertices[size_t(e.indices[k])], e.vertices[size_t(e.indices[k + 1])],
                                            e.vertices[size_t(e.indices[k + 2])], e.vertices[size_t(e.indices[k + 5])]};
                spritefield::drawQuad(renderer_, e.texture, quad);
            }
            if (k < e.indices.size())
                SDL_RenderGeometry(renderer_, e.texture, e.vertices.data(), int(e.vertices.size()), e.indices.data() + k, int(e.indices.size() - k));
        }
        SDL_RenderPresent(renderer_);
    }

private:
    struct Element {
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        SDL_Texture* texture = nullptr;
    };
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::vector<SDL_Texture*> spriteTextures_;
    std::vector<spritefield::Quad> quads_;
    std::vector<Element> elements_;
    std::map<const Texture*, SDL_Texture*> uploaded_;
};

void BM_EngineUiFrame(benchmark::State& state) {
    EngineScene scene;
    int n = 0;
    scene.frame(n++);
    scene.frame(n++);
    for (auto _ : state) scene.frame(n++);
    state.SetLabel(std::to_string(scene.app().renderer().device().lastFrameBatches()) + " renderer calls a frame");
}
BENCHMARK(BM_EngineUiFrame)->Unit(benchmark::kMillisecond);

// The same frames without drawing them (as tests step): layout, tweens and updates alone.
void BM_EngineUiFrameUndrawn(benchmark::State& state) {
    EngineScene scene;
    scene.app().renderer().setDrawing(false);
    int n = 0;
    scene.frame(n++);
    for (auto _ : state) scene.frame(n++);
}
BENCHMARK(BM_EngineUiFrameUndrawn)->Unit(benchmark::kMicrosecond);

// A still screen: the same frames with nothing changing, drawn. The renderer finds the picture
// unchanged and does not rasterise it again, so what is left is the frame's own work: one
// layout of the canvas, the updates and the walks that gather what to draw.
void BM_EngineUiFrameStill(benchmark::State& state) {
    EngineScene scene;
    scene.frame(0);
    scene.frame(0);
    for (auto _ : state) scene.frame(0);
}
BENCHMARK(BM_EngineUiFrameStill)->Unit(benchmark::kMicrosecond);

void BM_PlainSdlUiFrame(benchmark::State& state) {
    EngineScene scene;
    scene.frame(0);
    scene.frame(1);
    PlainScene plain(scene);
    int n = 0;
    plain.frame(n++);
    for (auto _ : state) plain.frame(n++);
}
BENCHMARK(BM_PlainSdlUiFrame)->Unit(benchmark::kMillisecond);


}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter("BM_EngineUiFrame", "BM_PlainSdlUiFrame", 1.5);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
