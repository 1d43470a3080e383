// build: cc -O2 idle_loop.c $(sdl2-config --cflags --libs) -lSDL2_ttf -lm -o idle_loop
// Anchor: a still scene at 30 fps with a sleeping frame cap, run for N seconds.
// bench_window_frames runs it (built beside it as bench/idle_loop) against the game's still screens.
#include <SDL2/SDL.h>
#include <stdlib.h>
int main(int argc, char **argv) {
  int secs = argc > 1 ? atoi(argv[1]) : 5;
  SDL_Init(SDL_INIT_VIDEO);
  SDL_Window *w = SDL_CreateWindow("idle", 0, 0, 540, 960, 0);
  SDL_Renderer *r = SDL_CreateRenderer(w, -1, 0);
  Uint32 end = SDL_GetTicks() + secs * 1000;
  while (SDL_GetTicks() < end) {
    Uint32 t = SDL_GetTicks(); SDL_Event e; while (SDL_PollEvent(&e)) {}
    SDL_SetRenderDrawColor(r, 244, 239, 230, 255); SDL_RenderClear(r); SDL_RenderPresent(r);
    Uint32 used = SDL_GetTicks() - t; if (used < 33) SDL_Delay(33 - used);
  }
  SDL_Quit(); return 0;
}
