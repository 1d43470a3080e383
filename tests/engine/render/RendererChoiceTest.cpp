/*
 * Checks by table how RenderDevice sorts OpenGL renderer names into software and hardware, and how
 * it turns the text of a setting into a choice.
 */
#include <gtest/gtest.h>

#include "engine/render/RenderDevice.h"

using namespace engine;

TEST(RendererChoice, OnlyMesaDrawingOnTheCpuCountsAsASoftwareRasteriser) {
    struct Case {
        const char* glName;
        bool software;
    };
    for (const Case& c : {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, Case{"softpipe", true},
                          Case{"Software Rasterizer", true}, Case{"Mesa X11 swrast", true},
                          // A GPU driver built with LLVM is still a GPU.
                          Case{"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
                          Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false}, Case{"NVIDIA GeForce GTX 1650/PCIe/SSE2", false},
                          Case{"", false}})
        EXPECT_EQ(RenderDevice::isSoftwareRasteriser(c.glName), c.software) << c.glName;
}

TEST(RendererChoice, TheSettingNamesAChoiceAndAnUnknownOneChoosesByItself) {
    struct Case {
        const char* name;
        RenderDevice::Choice choice;
        bool known;
    };
    // The empty text is a known way to ask for the automatic choice. "vulkan" ends in the same
    // choice but is reported as unknown, so only the flag tells the two apart.
    for (const Case& c : {Case{"", RenderDevice::Choice::Automatic, true}, Case{"auto", RenderDevice::Choice::Automatic, true},
                          Case{"software", RenderDevice::Choice::Software, true}, Case{"gpu", RenderDevice::Choice::Gpu, true},
                          Case{"opengl", RenderDevice::Choice::Gpu, true}, Case{"vulkan", RenderDevice::Choice::Automatic, false}}) {
        // Starts as the opposite of the expected value, so a call that leaves the flag untouched
        // fails: for "vulkan" it goes in true and must come back false.
        bool known = !c.known;
        EXPECT_EQ(RenderDevice::choiceNamed(c.name, known), c.choice) << c.name;
        EXPECT_EQ(known, c.known) << c.name;
    }
}
