#include "frontend/window_app.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "audio/pelka_sound_bank.h"
#include "common/shape_renderer.h"
#include "frontend/audio_device.h"
#include "frontend/debug_overlay.h"
#include "frontend/frame_pacer.h"
#include "frontend/frame_renderer.h"
#include "frontend/input_mapper.h"
#include "frontend/screenshot.h"
#include "frontend/window_geometry.h"
#include "platform/audio/sound_manager.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/storage/preferences.h"
#include "platform/view/animator.h"
#include "run/drag_correcter.h"

namespace frontend {

namespace {

constexpr float FIXED_FRAME = 1.0f / 60.0f;
constexpr float MAX_FRAME = 0.25f;
constexpr float DEFAULT_DPI = 96;
constexpr int MIN_WIDTH = WindowGeometry::MIN_WIDTH, MIN_HEIGHT = WindowGeometry::MIN_HEIGHT;

bool RiderAirborne(Engine& engine) {
  static constexpr uint32_t IS_AIRBORNE = Animator::StringToHash("isAirborne");
  const ShapeRenderer* rider = FindRiderShape(engine.scenes());
  const Animator* a = rider ? rider->GetComponent<Animator>() : nullptr;
  return a && a->GetBool(IS_AIRBORNE);
}

// The screen's density goes to every drag correction in the scene before it starts.
void ShareDpi(Scene& scene, float dpi) {
  std::vector<DragCorrecter*> found;
  scene.FindObjectsOfType<DragCorrecter>(found, true);
  for (DragCorrecter* d : found) d->dpi = dpi;
}

// The desktop's quit keys: Ctrl+Q, and Cmd+Q on a Mac.
bool IsQuitKey(const SDL_KeyboardEvent& key) {
  return key.keysym.sym == SDLK_q && (key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0 && !key.repeat;
}

std::vector<PixelRect> UsableDisplays() {
  std::vector<PixelRect> found;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(i, &r) == 0) found.push_back({r.x, r.y, r.w, r.h});
  }
  return found;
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
  int Begin();
  bool Frame();
  int End();
  const UiRenderer& ui() const { return frames->ui(); }

 private:
  bool OpenWindow(std::string& why);
  bool OpenOffscreen(std::string& why);
  void OpenAudio();
  void PollEvents();
  void HandleWindowEvent(const SDL_WindowEvent& e);
  void UpdateSizes();
  WindowGeometry StartGeometry() const;
  void RememberGeometry();
  void ToggleFullscreen();
  // The one way out of play (the window closed, Ctrl+Q or Cmd+Q): what is remembered is written,
  // and the loop ends, after which everything is saved.
  void Close();
  void WaitForNextFrame(Uint64 frameStart, Uint64 frequency);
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
  std::unique_ptr<DebugOverlay> overlay;
  AudioDevice audio;
  bool audioAttached = false;
  int pixelWidth = 0, pixelHeight = 0;
  float dpi = DEFAULT_DPI;
  int refreshRate = 60;
  WindowGeometry placement;
  bool vsync = false;
  bool quit = false;
  bool screenshot = false;
  Uint64 frequency = 1, last = 0;
  long frame = 0, total = 0;
  int exitCode = EXIT_OK;
};

Session::~Session() {
  if (audioAttached) engine.sound().SetSink(nullptr);
  audio.Close();
  engine.scenes().sceneLoaded.RemoveOwner(this);
  input.reset();
  overlay.reset();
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
  // A screenshot takes the size it was asked for, even past the screen's edge.
  placement = screenshot ? StartGeometry() : StartGeometry().FitInto(UsableDisplays());
#ifdef __EMSCRIPTEN__
  // The page sizes the canvas to its safe area (browser_page.h); SDL would stretch it over the notch.
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
#else
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#endif
  if (placement.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  int x = placement.x ? *placement.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
  int y = placement.y ? *placement.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
  window = SDL_CreateWindow(options.title.c_str(), x, y, placement.width, placement.height, flags);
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
    // The software renderer's picture goes straight to the window's own surface; left to itself SDL
    // would upload it through OpenGL as well, paying for two renderers per frame.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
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
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
    refreshRate = mode.refresh_rate;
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

WindowGeometry Session::StartGeometry() const {
  WindowGeometry asked;
  asked.width = std::max(options.width, MIN_WIDTH);
  asked.height = std::max(options.height, MIN_HEIGHT);
  asked.fullscreen = options.fullscreen;
  if (!options.rememberGeometry || screenshot) return asked;
  WindowGeometry g = WindowGeometry::Load(engine.preferences(), asked);
  if (options.sizeGiven) {
    g.width = asked.width;
    g.height = asked.height;
    g.fullscreen = options.fullscreen;
  }
  g.fullscreen = g.fullscreen || options.fullscreen;
  return g;
}

// The windowed size and place are kept while the window is fullscreen, maximised or minimised, so
// leaving those gives the player's own window back next time.
void Session::RememberGeometry() {
  if (!options.rememberGeometry || screenshot || !window) return;
  Uint32 flags = SDL_GetWindowFlags(window);
  placement.fullscreen = (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (!(flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED))) {
    int x = 0, y = 0;
    SDL_GetWindowPosition(window, &x, &y);
    placement.x = x;
    placement.y = y;
    SDL_GetWindowSize(window, &placement.width, &placement.height);
  }
  placement.Save(engine.preferences());
}

void Session::Close() {
  RememberGeometry();
  quit = true;
}

void Session::ToggleFullscreen() {
  bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  RememberGeometry();
}

void Session::UpdateSizes() {
  if (window) {
    SDL_GetRendererOutputSize(renderer, &pixelWidth, &pixelHeight);
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    input->SetWindowSize({static_cast<float>(w), static_cast<float>(h)});
    if (w > 0 && h > 0) {
      Vec2 pixelScale{static_cast<float>(pixelWidth) / static_cast<float>(w),
                      static_cast<float>(pixelHeight) / static_cast<float>(h)};
      input->SetPixelScale(pixelScale);
      overlay->SetPixelScale(pixelScale);
      // The display's density is of window points; the interface measures renderer pixels.
      frames->SetDpi(dpi * pixelScale.x);
    }
    return;
  }
  pixelWidth = surface->w;
  pixelHeight = surface->h;
  frames->SetDpi(dpi);
}

void Session::HandleWindowEvent(const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
      UpdateSizes();
      RememberGeometry();
      break;
    case SDL_WINDOWEVENT_MOVED: RememberGeometry(); break;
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
#ifdef __EMSCRIPTEN__
    // A hidden tab is away; the player resumes from the pause menu.
    case SDL_WINDOWEVENT_HIDDEN: engine.SetFocus(false); break;
    case SDL_WINDOWEVENT_SHOWN: engine.SetFocus(true); break;
#endif
    default: break;
  }
}

void Session::PollEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) {
      Close();
      continue;
    }
    if (e.type == SDL_WINDOWEVENT) {
      HandleWindowEvent(e.window);
      continue;
    }
    if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) {
      frames->ReloadTextures();
      overlay->ReloadTextures();
      continue;
    }
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat && window) {
      ToggleFullscreen();
      continue;
    }
    if (e.type == SDL_KEYDOWN && IsQuitKey(e.key)) {
      Close();
      continue;
    }
    if (overlay->Handle(e)) continue;
    input->Handle(e);
  }
}

// Vertical sync paces a moving game by itself; without it the rest of the display's frame is slept
// away. While nothing moves the frame is longer, and input ends its wait at once, so a paused game
// still answers at once; a pointer only moving over the still picture is taken in without drawing.
void Session::WaitForNextFrame(Uint64 frameStart, Uint64 frequency) {
  PacingInputs state = FramePacer::Read(engine);
  // The open debug panel answers the pointer as it moves.
  bool idle = FramePacer::IsIdle(state) && !overlay->isOpen();
  if (vsync && !idle) return;
  float budget = FramePacer::FrameSeconds(state, refreshRate);
  for (;;) {
    float spent = static_cast<float>(static_cast<double>(SDL_GetPerformanceCounter() - frameStart) /
                                     static_cast<double>(frequency));
    if (spent >= budget) return;
    int ms = std::max(static_cast<int>((budget - spent) * 1000.0f), 1);
    if (!idle) {
      SDL_Delay(static_cast<Uint32>(ms));
      return;
    }
    if (!SDL_WaitEventTimeout(nullptr, ms)) return;
    SDL_Event e;
    if (SDL_PeepEvents(&e, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 1 || e.type != SDL_MOUSEMOTION) return;
    SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_MOUSEMOTION, SDL_MOUSEMOTION);
    input->Handle(e);
  }
}

// Opens the window (or the offscreen surface) and everything drawn and heard; -1 when play can start,
// otherwise the exit code.
int Session::Begin() {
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
  overlay = std::make_unique<DebugOverlay>(engine, renderer);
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
  frequency = SDL_GetPerformanceFrequency();
  last = SDL_GetPerformanceCounter();
  // A screenshot needs at least the one frame it shows.
  total = screenshot ? std::max(options.frames, 1) : options.frames;
  return -1;
}

// One frame: input, an engine step, drawing. False when play is over (exitCode says how).
bool Session::Frame() {
  constexpr long SCREENSHOT_PREVIEW_EVERY = 60;
  ++frame;
  if (window) PollEvents();
  if (quit) return false;
  Uint64 now = SDL_GetPerformanceCounter();
  float real = static_cast<float>(static_cast<double>(now - last) / static_cast<double>(frequency));
  last = now;
  engine.Step(screenshot ? FIXED_FRAME : std::clamp(real, 0.0f, MAX_FRAME));
  if (hook) hook();
  if (engine.quitRequested() && !screenshot) return false;
  bool finished = options.finished && options.finished();
  bool lastFrame = (total > 0 && frame >= total) || finished || engine.quitRequested();
  // Offscreen nobody watches the frames in between, and a screenshot's window only shows now and
  // then that the run is alive; only the poses need to keep up.
  bool skipDrawing = !window || (screenshot && frame % SCREENSHOT_PREVIEW_EVERY != 0);
  if (skipDrawing && !lastFrame) {
    frames->Observe(engine);
    frames->ui().ShareScreen(engine, pixelWidth, pixelHeight);
    return true;
  }
  frames->Render(engine, pixelWidth, pixelHeight);
  overlay->Draw(pixelWidth, pixelHeight, engine.time().unscaledDeltaTime());
  if (lastFrame && screenshot) {
    std::string error;
    if (!Screenshot::Save(renderer, pixelWidth, pixelHeight, options.screenshotPath, &error)) {
      exitCode = Fail(EXIT_FAILED, error);
      return false;
    }
  }
  if (window) SDL_RenderPresent(renderer);
  if (lastFrame) return false;
#ifndef __EMSCRIPTEN__
  // The browser paces the frames itself.
  if (!screenshot) WaitForNextFrame(now, frequency);
#endif
  return true;
}

int Session::End() {
  engine.Quit();
  return EXIT_OK;
}

int Session::Run() {
  if (int code = Begin(); code >= 0) return code;
  while (Frame()) {
  }
  return exitCode != EXIT_OK ? exitCode : End();
}

}  // namespace

int RunWindowed(Engine& engine, const WindowOptions& options, const std::function<void()>& perFrameHook) {
  Session session(engine, options, perFrameHook);
  return session.Run();
}

#ifdef __EMSCRIPTEN__
namespace {

// What the browser's loop keeps between animation frames.
struct BrowserLoop {
  WindowOptions options;
  std::function<void()> hook;
  std::function<void(int)> ended;
  std::unique_ptr<Session> session;
};

void BrowserFrame(void* arg) {
  auto* loop = static_cast<BrowserLoop*>(arg);
  if (loop->session->Frame()) return;
  emscripten_cancel_main_loop();
  std::unique_ptr<BrowserLoop> owned(loop);  // released to the browser's loop when it started
  int code = owned->session->End();
  owned->session.reset();
  if (owned->ended) owned->ended(code);
}

}  // namespace

const UiRenderer* StartInBrowser(Engine& engine, const WindowOptions& options, std::function<void()> perFrameHook,
                                 std::function<void(int)> ended) {
  auto loop = std::make_unique<BrowserLoop>();
  loop->options = options;
  loop->hook = std::move(perFrameHook);
  loop->ended = std::move(ended);
  loop->session = std::make_unique<Session>(engine, loop->options, loop->hook);
  if (int code = loop->session->Begin(); code >= 0) {
    if (loop->ended) loop->ended(code);
    return nullptr;
  }
  const UiRenderer* drawn = &loop->session->ui();
  // 0 frames per second: on the browser's animation frames.
  emscripten_set_main_loop_arg(&BrowserFrame, loop.release(), 0, 0);
  return drawn;
}
#endif

}  // namespace frontend
