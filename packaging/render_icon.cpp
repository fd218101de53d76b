// Renders the game's SVG icon to a square PNG of the given size, for the icon theme's bitmap
// folders: render_icon heartflow.svg 64 out.png
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s ICON.svg SIZE OUT.png\n", argv[0]);
    return 2;
  }
  const int size = std::atoi(argv[2]);
  if (size <= 0 || size > 4096) {
    std::fprintf(stderr, "render_icon: bad size %s\n", argv[2]);
    return 2;
  }
  SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
  SDL_Surface* icon = in ? IMG_LoadSizedSVG_RW(in, size, size) : nullptr;
  if (in) SDL_RWclose(in);
  if (!icon) {
    std::fprintf(stderr, "render_icon: cannot read %s: %s\n", argv[1], IMG_GetError());
    return 1;
  }
  const int saved = IMG_SavePNG(icon, argv[3]);
  SDL_FreeSurface(icon);
  if (saved != 0) {
    std::fprintf(stderr, "render_icon: cannot write %s: %s\n", argv[3], IMG_GetError());
    return 1;
  }
  return 0;
}
