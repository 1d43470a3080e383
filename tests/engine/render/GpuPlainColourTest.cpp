// Plain colour on a GPU renderer goes through a white texel, so that pictures and colour share
// one program. SDL's offscreen video driver gives an OpenGL renderer without a display (Mesa's
// software GL); what the device draws there must be what SDL draws for untextured triangles.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

constexpr int kWidth = 40, kHeight = 32;
const SDL_Color kClear{40, 90, 160, 255};

// Turned triangles and quads of several colours and alphas, corners off whole pixels.
std::vector<RenderDevice::DeviceVertex> plainShapes() {
    std::vector<RenderDevice::DeviceVertex> v;
    auto tri = [&](float x0, float y0, float x1, float y1, float x2, float y2, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
        v.push_back({x0, y0, r, g, b, a, 0, 0});
        v.push_back({x1, y1, r, g, b, a, 0, 0});
        v.push_back({x2, y2, r, g, b, a, 0, 0});
    };
    tri(1.3f, 2.7f, 30.6f, 5.2f, 8.4f, 29.1f, 250, 120, 30, 255);
    tri(10.2f, 1.4f, 38.7f, 12.9f, 20.3f, 30.6f, 20, 200, 90, 128);
    tri(0.4f, 20.2f, 25.8f, 14.6f, 33.3f, 31.2f, 230, 230, 240, 77);
    tri(5.6f, 5.6f, 35.1f, 6.3f, 6.2f, 26.8f, 0, 0, 0, 13);
    tri(17.5f, 3.3f, 39.2f, 3.3f, 39.2f, 24.4f, 255, 255, 255, 201);
    return v;
}

std::vector<uint32_t> readBack(SDL_Renderer* renderer) {
    std::vector<uint32_t> pixels(size_t(kWidth) * kHeight);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, pixels.data(), kWidth * 4);
    return pixels;
}

class GpuPlainColour : public ::testing::Test {
protected:
    // One window for the test program's life: closing it unloads Mesa, whose allocations would
    // then read as leaks to the address sanitizer. Mesa's softpipe rather than llvmpipe: no JIT
    // compiler, whose frames registered with the unwinder deadlock the sanitizer's slow
    // unwinding (make asan-test); SDL's GL renderer runs the same.
    static RenderDevice* window(std::string& why) {
        static std::string failure;
        static RenderDevice* opened = [] () -> RenderDevice* {
            setenv("GALLIUM_DRIVER", "softpipe", 0);
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
                failure = std::string("the offscreen video driver did not start: ") + SDL_GetError();
                return nullptr;
            }
            auto* d = new RenderDevice();
            if (!d->openWindow("gpu", kWidth, kHeight, false)) {
                failure = "no renderer on the offscreen driver";
                return nullptr;
            }
            return d;
        }();
        why = failure;
        return opened;
    }
    void SetUp() override {
        std::string why;
        gpu = window(why);
        if (!gpu) GTEST_SKIP() << why;
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(gpu->sdlRenderer(), &info);
        if (info.flags & SDL_RENDERER_SOFTWARE) GTEST_SKIP() << "the offscreen driver has no GL here (" << info.name << ")";
    }
    RenderDevice* gpu = nullptr;
};

}  // namespace

TEST_F(GpuPlainColour, DrawsWhatSdlDrawsForUntexturedTriangles) {
    RenderDevice& device = *gpu;
    const auto shapes = plainShapes();
    std::vector<RenderDevice::PixelVertex> pixelShapes;
    for (const auto& p : shapes)
        pixelShapes.push_back({{p.x, p.y}, {p.u, p.v}, Color32{p.r, p.g, p.b, p.a}.toColor()});
    device.clear(Color32{kClear.r, kClear.g, kClear.b, kClear.a}.toColor());
    device.drawGeometry(nullptr, pixelShapes, {});
    ASSERT_TRUE(device.flush(true));
    auto ours = readBack(device.sdlRenderer());

    SDL_Renderer* sdl = device.sdlRenderer();
    SDL_SetRenderDrawColor(sdl, kClear.r, kClear.g, kClear.b, kClear.a);
    SDL_RenderClear(sdl);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(sdl, nullptr, reinterpret_cast<const SDL_Vertex*>(shapes.data()), int(shapes.size()), nullptr, 0);
    auto theirs = readBack(sdl);

    ASSERT_EQ(ours.size(), theirs.size());
    int differing = 0;
    for (size_t i = 0; i < ours.size(); ++i) differing += ours[i] != theirs[i];
    EXPECT_EQ(differing, 0) << "of " << ours.size() << " pixels";
    // The shapes were drawn at all: the clear colour is not all that is there.
    int cleared = 0;
    for (uint32_t p : ours) cleared += p == (0xFF000000u | uint32_t(kClear.b) << 16 | uint32_t(kClear.g) << 8 | kClear.r);
    EXPECT_LT(cleared, int(ours.size()) / 2);
}

// A picture drawn after plain colour, and plain colour after it, keep their own colours: the
// white texel leaves nothing behind on the picture's texture or the renderer.
TEST_F(GpuPlainColour, PicturesAndPlainColourAlternateUnchanged) {
    RenderDevice& device = *gpu;
    auto picture = Texture::create(4, 4, {10, 200, 30, 255});
    auto quad = [](float x, float y, Color32 k) {
        return std::vector<RenderDevice::PixelVertex>{{{x, y}, {0, 0}, k.toColor()},       {{x + 8, y}, {1, 0}, k.toColor()},
                                                       {{x + 8, y + 8}, {1, 1}, k.toColor()}, {{x, y}, {0, 0}, k.toColor()},
                                                       {{x + 8, y + 8}, {1, 1}, k.toColor()}, {{x, y + 8}, {0, 1}, k.toColor()}};
    };
    device.clear(Color::black());
    device.drawGeometry(nullptr, quad(2, 2, {255, 0, 0, 255}), {});
    device.drawGeometry(picture.get(), quad(12, 2, {255, 255, 255, 255}), {});
    device.drawGeometry(nullptr, quad(22, 2, {0, 0, 255, 255}), {});
    device.drawGeometry(picture.get(), quad(2, 14, {255, 255, 255, 128}), {});
    ASSERT_TRUE(device.flush(true));
    auto shot = readBack(device.sdlRenderer());
    auto at = [&](int x, int y) { return shot[size_t(y) * kWidth + size_t(x)]; };
    EXPECT_EQ(at(5, 5), 0xFF0000FFu);
    EXPECT_EQ(at(15, 5), 0xFF1EC80Au);
    EXPECT_EQ(at(25, 5), 0xFFFF0000u);
    uint32_t half = at(5, 17);
    EXPECT_NEAR(int(half & 0xFF), 5, 1);
    EXPECT_NEAR(int(half >> 8 & 0xFF), 100, 1);
    EXPECT_NEAR(int(half >> 16 & 0xFF), 15, 1);
}
