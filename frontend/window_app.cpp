#include "frontend/window_app.h"

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "audio/pelka_sound_bank.h"
#include "frontend/audio_device.h"
#include "frontend/frame_renderer.h"
#include "frontend/input_mapper.h"
#include "frontend/screenshot.h"
#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/shape_renderer.h"
#include "platform/sound_manager.h"
#include "run/drag_correcter.h"

namespace frontend {

namespace {

constexpr float FIXED_FRAME = 1.0f / 60.0f;
constexpr float MAX_FRAME = 0.25f;
constexpr float DEFAULT_DPI = 96;
constexpr int MIN_WIDTH = 320, MIN_HEIGHT = 180;

bool RiderAirborne(Engine& engine) {
  static constexpr uint32_t IS_AIRBORNE = Animator::StringToHash("isAirborne");
  const ShapeRenderer* rider = WorldRenderer::FindRider(engine);
  const Animator* a = rider ? rider->GetComponent<Animator>() : nullptr;
  return a && a->GetBool(IS_AIRBORNE);
}

// The screen's density goes to every drag correction in the scene before it starts.
void ShareDpi(Scene& scene, float dpi) {
  std::vector<DragCorrecter*> found;
  scene.FindObjectsOfType<DragCorrecter>(found, true);
  for (DragCorrecter* d : found) d->dpi = dpi;
}

struct SdlGuard {
  bool active = false;
  ~SdlGuard() {
    if (active) SDL_Quit();
  }
};

class Session {
 public:
  Session(Engine& engine, const WindowOptions& options, const std::function<void()>& hook)
      : engine(engine), options(options), hook(hook) {}
  ~Session();

  int Run();

 private:
  bool OpenWindow(std::string& why);
  bool OpenOffscreen(std::string& why);
  void OpenAudio();
  void PollEvents();
  void HandleWindowEvent(const SDL_WindowEvent& e);
  void UpdateSizes();
  int Fail(int code, const std::string& why);

  Engine& engine;
  const WindowOptions& options;
  const std::function<void()>& hook;
  SdlGuard sdl;
  SDL_Window* window = nullptr;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<FrameRenderer> frames;
  std::unique_ptr<InputMapper> input;
  AudioDevice audio;
  bool audioAttached = false;
  int pixelWidth = 0, pixelHeight = 0;
  float dpi = DEFAULT_DPI;
  int refreshRate = 60;
  bool vsync = false;
  bool quit = false;
  bool screenshot = false;
};

Session::~Session() {
  if (audioAttached) engine.sound().SetSink(nullptr);
  audio.Close();
  engine.scenes().sceneLoaded.RemoveOwner(this);
  input.reset();
  frames.reset();
  if (renderer) SDL_DestroyRenderer(renderer);
  if (surface) SDL_FreeSurface(surface);
  if (window) SDL_DestroyWindow(window);
}

int Session::Fail(int code, const std::string& why) {
  if (options.error) *options.error = why;
  return code;
}

bool Session::OpenWindow(std::string& why) {
#if defined(__linux__) && !defined(__ANDROID__)
  // No X11 or Wayland session: say so at once instead of letting SDL probe (and print) its way there.
  if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("SDL_VIDEODRIVER")) {
    why = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return false;
  }
#endif
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    why = SDL_GetError();
    return false;
  }
  sdl.active = true;
  // Without a real display SDL falls back to drivers that show nothing; that is no display at all
  // unless someone asked for them by name.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  bool invisible = driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
  if (invisible && !(asked && SDL_strcmp(asked, driver) == 0)) {
    why = std::string("SDL found only its ") + driver + " video driver";
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) Log::Info("No gamepads: {}", SDL_GetError());
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            std::max(options.width, MIN_WIDTH), std::max(options.height, MIN_HEIGHT), flags);
  if (!window) {
    why = SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window, MIN_WIDTH, MIN_HEIGHT);
  // Screenshots take the software renderer, the same everywhere; play tries the graphics card first.
  if (!screenshot) {
    Uint32 rflags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer = SDL_CreateRenderer(window, -1, rflags);
    vsync = renderer && options.vsync;
  }
  if (!renderer) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    vsync = false;
  }
  if (!renderer) {
    why = SDL_GetError();
    return false;
  }
  int display = SDL_GetWindowDisplayIndex(window);
  float ddpi = 0;
  if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) dpi = ddpi;
  SDL_DisplayMode mode;
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) refreshRate = mode.refresh_rate;
  return true;
}

bool Session::OpenOffscreen(std::string& why) {
  int w = std::max(options.width, MIN_WIDTH), h = std::max(options.height, MIN_HEIGHT);
  surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    why = SDL_GetError();
    return false;
  }
  renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    why = SDL_GetError();
    return false;
  }
  return true;
}

void Session::OpenAudio() {
  if (!options.audio || screenshot) return;
  if (!engine.sound().isConfigured()) PelkaSoundBank::Configure(engine.sound());
  if (!audio.Open()) return;
  engine.sound().SetSink(&audio);
  audioAttached = true;
}

void Session::UpdateSizes() {
  if (window) {
    SDL_GetRendererOutputSize(renderer, &pixelWidth, &pixelHeight);
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    input->SetWindowSize({static_cast<float>(w), static_cast<float>(h)});
    if (w > 0 && h > 0)
      input->SetPixelScale({static_cast<float>(pixelWidth) / static_cast<float>(w), static_cast<float>(pixelHeight) / static_cast<float>(h)});
    return;
  }
  pixelWidth = surface->w;
  pixelHeight = surface->h;
}

void Session::HandleWindowEvent(const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED: UpdateSizes(); break;
    // A screenshot runs to the end whatever the window manager does with focus.
    case SDL_WINDOWEVENT_FOCUS_LOST:
      if (!screenshot) engine.SetFocus(false);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      if (!screenshot) engine.SetFocus(true);
      break;
    // Minimised, the game is away even where the window keeps its focus.
    case SDL_WINDOWEVENT_MINIMIZED:
      if (!screenshot) engine.SetFocus(false);
      break;
    default: break;
  }
}

void Session::PollEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) {
      quit = true;
      continue;
    }
    if (e.type == SDL_WINDOWEVENT) {
      HandleWindowEvent(e.window);
      continue;
    }
    if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) {
      frames->ReloadTextures();
      continue;
    }
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat && window) {
      bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
      SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
      continue;
    }
    input->Handle(e);
  }
}

int Session::Run() {
  screenshot = !options.screenshotPath.empty();
  std::string why;
  if (!OpenWindow(why)) {
    if (!screenshot) return Fail(EXIT_NO_DISPLAY, "no display could be opened (" + why + ")");
    // Without a display a screenshot is drawn offscreen.
    if (window) SDL_DestroyWindow(window);
    window = nullptr;
    if (!OpenOffscreen(why)) return Fail(EXIT_FAILED, "Cannot draw offscreen: " + why);
  }
  frames = std::make_unique<FrameRenderer>(renderer);
  input = std::make_unique<InputMapper>(engine, frames->ui());
  input->SetDpi(dpi);
  frames->ui().SetDpi(dpi);
  input->SetAirborneQuery([this] { return RiderAirborne(engine); });
  for (const auto& scene : engine.scenes().loadedScenes()) ShareDpi(*scene, dpi);
  engine.scenes().sceneLoaded.Add(
      [this](Scene& s, LoadSceneMode) {
        ShareDpi(s, dpi);
        // A new scene's interface learns the screen before its first frame lays anything out.
        if (frames) frames->ui().ShareScreen(engine, pixelWidth, pixelHeight);
      },
      this);
  UpdateSizes();
  OpenAudio();

  Uint64 frequency = SDL_GetPerformanceFrequency();
  Uint64 last = SDL_GetPerformanceCounter();
  float frameBudget = 1.0f / static_cast<float>(refreshRate);
  // A screenshot needs at least the one frame it shows.
  long total = screenshot ? std::max(options.frames, 1) : options.frames;
  constexpr long SCREENSHOT_PREVIEW_EVERY = 60;
  for (long frame = 1; !quit; ++frame) {
    if (window) PollEvents();
    if (quit) break;
    Uint64 now = SDL_GetPerformanceCounter();
    float real = static_cast<float>(static_cast<double>(now - last) / static_cast<double>(frequency));
    last = now;
    engine.Step(screenshot ? FIXED_FRAME : std::clamp(real, 0.0f, MAX_FRAME));
    if (hook) hook();
    if (engine.quitRequested() && !screenshot) break;
    bool finished = options.finished && options.finished();
    bool lastFrame = (total > 0 && frame >= total) || finished || engine.quitRequested();
    // Offscreen nobody watches the frames in between, and a screenshot's window only shows now and
    // then that the run is alive; only the poses need to keep up.
    bool skipDrawing = !window || (screenshot && frame % SCREENSHOT_PREVIEW_EVERY != 0);
    if (skipDrawing && !lastFrame) {
      frames->Observe(engine);
      frames->ui().ShareScreen(engine, pixelWidth, pixelHeight);
      continue;
    }
    frames->Render(engine, pixelWidth, pixelHeight);
    if (lastFrame && screenshot) {
      std::string error;
      if (!Screenshot::Save(renderer, pixelWidth, pixelHeight, options.screenshotPath, &error)) return Fail(EXIT_FAILED, error);
    }
    if (window) SDL_RenderPresent(renderer);
    if (lastFrame) break;
    if (!vsync && !screenshot) {
      // Without vertical sync, pace frames to the display's rate.
      float spent = static_cast<float>(static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(frequency));
      if (spent < frameBudget) SDL_Delay(static_cast<Uint32>((frameBudget - spent) * 1000.0f));
    }
  }
  engine.Flush();
  return EXIT_OK;
}

}  // namespace

int RunWindowed(Engine& engine, const WindowOptions& options, const std::function<void()>& perFrameHook) {
  Session session(engine, options, perFrameHook);
  return session.Run();
}

}  // namespace frontend
