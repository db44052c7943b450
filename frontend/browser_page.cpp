// What the browser page (web/page.js) tells the game: the back gesture and the size of the page's
// safe area. The page has the game's one window.
#ifdef __EMSCRIPTEN__
#include <SDL.h>
#include <emscripten.h>

namespace {

constexpr Uint32 GAME_WINDOW_ID = 1;

void PushKey(Uint32 type, SDL_Keycode key, SDL_Scancode code) {
  SDL_Event e{};
  e.type = type;
  e.key.windowID = GAME_WINDOW_ID;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = key;
  e.key.keysym.scancode = code;
  SDL_PushEvent(&e);
}

}  // namespace

extern "C" {

// The browser's back gesture is the game's back key.
EMSCRIPTEN_KEEPALIVE void pelka_back() {
  PushKey(SDL_KEYDOWN, SDLK_AC_BACK, SDL_SCANCODE_AC_BACK);
  PushKey(SDL_KEYUP, SDLK_AC_BACK, SDL_SCANCODE_AC_BACK);
}

// The canvas takes the page's safe area, in CSS pixels (the renderer multiplies by the pixel ratio).
EMSCRIPTEN_KEEPALIVE void pelka_resize(int width, int height) {
  if (SDL_Window* window = SDL_GetWindowFromID(GAME_WINDOW_ID)) SDL_SetWindowSize(window, width, height);
}

}  // extern "C"
#endif
