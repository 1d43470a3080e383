/* Emscripten's C library defines PAGE_SIZE (the WebAssembly page) for GNU sources; the game
   uses the name for its own constants. For the browser build alone. */
#include_next <limits.h>
#undef PAGE_SIZE
