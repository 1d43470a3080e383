#pragma once
// The benchmarks' sprite field built as engine scene objects: 100 pixels a world unit, the
// camera's centre at the screen's centre. Shared by the sprite and the UI benchmarks.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "SpriteField.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace spritefield {

// A headless game at the field's size that draws every frame, with a data folder of its own.
inline std::unique_ptr<engine::Application> startHeadless() {
    engine::AppOptions o;
    o.headless = true;
    o.mute = true;
    o.windowWidth = kWidth;
    o.windowHeight = kHeight;
    char dir[] = "/tmp/quillory-bench-XXXXXX";
    o.dataDir = mkdtemp(dir);
    auto app = std::make_unique<engine::Application>(o);
    app->init();
    app->renderer().setDrawing(true);
    return app;
}

inline std::vector<engine::Ref<engine::GameObject>> buildObjects(const std::vector<Quad>& quads) {
    using namespace engine;
    std::vector<std::shared_ptr<Sprite>> sprites;
    for (int k = 0; k < kTextures; ++k) {
        auto t = Texture::create(kTextureSize, kTextureSize);
        auto px = texturePixels(k);
        std::memcpy(t->data(), px.data(), px.size() * 4);
        t->apply();
        float s = float(kTextureSize);
        sprites.push_back(Sprite::create(t, {0, 0, s, s}, {0.5f, 0.5f}, 100));
    }
    std::vector<Ref<GameObject>> objects;
    for (const auto& q : quads) {
        auto o = GameObject::create("SPRITE");
        o->transform().setLocalPosition({(q.x - kWidth / 2.f) / 100, (kHeight / 2.f - q.y) / 100, 0});
        float scale = q.size / kTextureSize;
        o->transform().setLocalScale({scale, scale, 1});
        auto r = o->addComponent<SpriteRenderer>();
        r->sprite = sprites[size_t(q.texture)];
        r->color = Color32{q.r, q.g, q.b, q.a}.toColor();
        objects.push_back(o);
    }
    return objects;
}

// Turns the turning quads to their angle at frame n.
inline void turn(const std::vector<Quad>& quads, const std::vector<engine::Ref<engine::GameObject>>& objects, int n) {
    for (size_t i = 0; i < quads.size(); ++i)
        if (quads[i].turning) objects[i]->transform().setLocalEulerAngles({0, 0, -angleAt(quads[i], n)});
}

}  // namespace spritefield
