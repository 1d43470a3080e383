// build: cc -O2 picture_disc.c $(sdl2-config --cflags --libs) -lSDL2_image -lm -o picture_disc
// Anchor: a finished screen that is still but for one turning disc, the cheapest honest way:
// each frame copies one full-window picture (a screenshot of the screen, argument 2) and draws
// one disc (a 120 px circle cut from the same picture) turned a little more, at 30 fps with a
// sleeping frame cap, for N seconds (argument 1). Usage: picture_disc SECONDS SCREEN.png [WxH]
// bench_window_frames runs it (built beside it as bench/picture_disc) against the game on the same screen.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <stdio.h>
#include <stdlib.h>
int main(int argc, char **argv) {
  if (argc < 3) { fprintf(stderr, "usage: picture_disc SECONDS SCREEN.png [WxH]\n"); return 2; }
  int secs = atoi(argv[1]), w = 540, h = 960;
  if (argc > 3) sscanf(argv[3], "%dx%d", &w, &h);
  SDL_Init(SDL_INIT_VIDEO); IMG_Init(IMG_INIT_PNG);
  SDL_Window *win = SDL_CreateWindow("picture_disc", 0, 0, w, h, 0);
  SDL_Renderer *r = SDL_CreateRenderer(win, -1, 0);
  SDL_Surface *s = IMG_Load(argv[2]);
  if (!s) { fprintf(stderr, "cannot read %s\n", argv[2]); return 1; }
  SDL_Texture *screen = SDL_CreateTextureFromSurface(r, s);
  SDL_Surface *d = SDL_CreateRGBSurfaceWithFormat(0, 120, 120, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Rect from = { s->w / 2 - 60, s->h / 2 - 60, 120, 120 };
  SDL_BlitSurface(s, &from, d, NULL);
  Uint32 *px = d->pixels;  // cut the square to a circle
  for (int y = 0; y < 120; y++) for (int x = 0; x < 120; x++)
    if ((x - 60) * (x - 60) + (y - 60) * (y - 60) > 3600) px[y * (d->pitch / 4) + x] = 0;
  SDL_Texture *disc = SDL_CreateTextureFromSurface(r, d);
  SDL_SetTextureBlendMode(disc, SDL_BLENDMODE_BLEND);
  SDL_Rect at = { w - 140, h - 140, 120, 120 };
  double angle = 0;
  Uint32 end = SDL_GetTicks() + secs * 1000;
  while (SDL_GetTicks() < end) {
    Uint32 t = SDL_GetTicks(); SDL_Event e; while (SDL_PollEvent(&e)) {}
    SDL_RenderCopy(r, screen, NULL, NULL);
    SDL_RenderCopyEx(r, disc, NULL, &at, angle, NULL, SDL_FLIP_NONE);
    SDL_RenderPresent(r); angle -= 1.5;
    Uint32 used = SDL_GetTicks() - t; if (used < 33) SDL_Delay(33 - used);
  }
  SDL_Quit(); return 0;
}
