// The plain SDL program that draws the sprite field of bench_render (300 alpha-blended quads,
// a third of them turning, 640 x 1136, software renderer offscreen): CPU time per frame.
//   build/bench/bench_plain_sdl_sprites [frames]
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "SpriteField.h"

namespace {
double cpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}
}  // namespace

int main(int argc, char** argv) {
    int frames = argc > 1 ? std::atoi(argv[1]) : 300;
    if (frames <= 0) frames = 300;
    SDL_Init(0);
    {
        spritefield::PlainRenderer plain;
        plain.frame(0);  // textures are uploaded and caches warm before timing
        double t0 = cpuSeconds();
        for (int i = 1; i <= frames; ++i) plain.frame(i);
        double perFrame = (cpuSeconds() - t0) / frames;
        std::printf("plain SDL, 300 sprites at 640x1136: %.3f ms CPU per frame (%d frames)\n", perFrame * 1000, frames);
    }
    SDL_Quit();
    return 0;
}
