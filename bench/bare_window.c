// build: cc -O2 bare_window.c $(sdl2-config --cflags --libs) -lSDL2_ttf -lm -o bare_window
// Anchor: a bare SDL window, opened and presented once: the floor of any SDL game's cold start.
// bench_lobby_start runs it (built beside it as bench/bare_window) against the game's own cold starts.
#include <SDL2/SDL.h>
int main(void) {
  SDL_Init(SDL_INIT_VIDEO);
  SDL_Window *w = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 540, 960, 0);
  SDL_Renderer *r = SDL_CreateRenderer(w, -1, 0);
  SDL_SetRenderDrawColor(r, 244, 239, 230, 255); SDL_RenderClear(r); SDL_RenderPresent(r);
  SDL_DestroyRenderer(r); SDL_DestroyWindow(w); SDL_Quit();
  return 0;
}
