#include <gtest/gtest.h>

#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"

using namespace engine;

TEST(RenderDevice, AnUnchangedFrameIsNotDrawnAgain) {
    RenderDevice device;
    ASSERT_TRUE(device.openOffscreen(64, 64));
    auto texture = Texture::create(2, 2, {255, 0, 0, 255});
    auto frame = [&](float x) {
        device.clear({0.2f, 0.2f, 0.2f, 1});
        std::vector<RenderDevice::PixelVertex> quad = {
            {{x, 0}, {0, 0}, Color::white()}, {{x + 8, 0}, {1, 0}, Color::white()}, {{x + 8, 8}, {1, 1}, Color::white()}};
        device.drawGeometry(texture.get(), quad, {});
    };
    frame(0);
    EXPECT_TRUE(device.flush(false));  // the first frame always draws
    frame(0);
    EXPECT_FALSE(device.flush(false));
    frame(1);
    EXPECT_TRUE(device.flush(false));  // moved
    texture->setPixel(0, 0, {0, 255, 0, 255});
    texture->apply();
    frame(1);
    EXPECT_TRUE(device.flush(false));  // same geometry, new pixels
    frame(1);
    device.invalidate();
    EXPECT_TRUE(device.flush(false));
    frame(1);
    EXPECT_TRUE(device.flush(true));
}

TEST(RenderDevice, AnOffscreenTargetMadeAgainIsDrawnWholeEvenAtTheSameSize) {
    RenderDevice device;
    ASSERT_TRUE(device.openOffscreen(64, 64));
    auto frame = [&] {
        device.clear({0.2f, 0.2f, 0.2f, 1});
        device.drawGeometry(nullptr, {{{0, 0}, {0, 0}, Color::white()}, {{8, 0}, {0, 0}, Color::white()}, {{8, 8}, {0, 0}, Color::white()}}, {});
    };
    frame();
    EXPECT_TRUE(device.flush(false));
    device.resizeOffscreen(64, 64);
    frame();
    EXPECT_TRUE(device.flush(false)) << "the new target is blank, whatever the last frame drew";
    EXPECT_TRUE(device.lastDamage().empty());
    auto shot = device.readPixels();
    EXPECT_EQ(shot->getPixel(32, 32).r, 51);
}
