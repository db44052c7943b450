// The windowed frame drawn offscreen (the run's frame, then the picture of it into SDL's software
// renderer on a plain surface), with as many live segments as asked, and how the frame grows with the
// track kept alive behind the rider; the frontend's own work alone, its batches dropped. Where a display exists, also
// the frame shown in a real window through SDL's accelerated renderer (software GL under xvfb).
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "bench/allocation_counter.h"
#include "bench/warm_run.h"
#include "frontend/frame_renderer.h"
#include "platform/core/scene.h"
#include "track/segment_despawner.h"

namespace {

constexpr int WIDTH = 1280;
constexpr int HEIGHT = 720;
constexpr benchmark::IterationCount MEASURED_FRAMES = 1200;

using Clock = std::chrono::steady_clock;

double Microseconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::micro>(to - from).count();
}

// CPU of every thread of the process (a software GL rasterises on threads of its own).
double ProcessCpuUs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

void KeepSegments(Scene& scene, int count) {
  if (auto* despawner = scene.FindObjectOfType<SegmentDespawner>(true)) despawner->segmentCountLimit = count;
}

// SDL's software renderer on a plain surface of its own.
struct SoftwareTarget {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;

  SoftwareTarget(int width, int height) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  }
  ~SoftwareTarget() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  SoftwareTarget(const SoftwareTarget&) = delete;
  SoftwareTarget& operator=(const SoftwareTarget&) = delete;
};

// A run with as many live segments as the benchmark's argument, and its frames simulated and drawn
// one after the other at a window's size: both times, what went to the renderer and the
// frontend's allocations, as counters named after what the drawing is.
void SimulateAndDraw(benchmark::State& state, frontend::FrameRenderer& frames, WarmRun& run, const char* drawn) {
  frames.Render(run.engine(), WIDTH, HEIGHT);
  const frontend::Painter& stats = frames.painterStats();
  uint64_t geometryBefore = stats.geometryCalls(), fillsBefore = stats.fillCalls(),
           trianglesBefore = stats.trianglesSent();
  double simUs = 0, drawUs = 0;
  uint64_t drawAllocations = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    run.Frame();
    auto t1 = Clock::now();
    uint64_t allocationsBefore = AllocationCounter::Count();
    frames.Render(run.engine(), WIDTH, HEIGHT);
    drawAllocations += AllocationCounter::Count() - allocationsBefore;
    auto t2 = Clock::now();
    simUs += Microseconds(t0, t1);
    drawUs += Microseconds(t1, t2);
  }
  if (run.finished()) state.SkipWithError("the run ended while being measured");
  double n = static_cast<double>(state.iterations());
  std::string name = drawn;
  state.counters["sim_us"] = simUs / n;
  state.counters[name + "_us"] = drawUs / n;
  state.counters[name + "_per_sim"] = drawUs / simUs;
  state.counters["geometry_calls"] = static_cast<double>(stats.geometryCalls() - geometryBefore) / n;
  state.counters["fills"] = static_cast<double>(stats.fillCalls() - fillsBefore) / n;
  state.counters["triangles"] = static_cast<double>(stats.trianglesSent() - trianglesBefore) / n;
  // Through operator new: the frontend's own, not the C renderer's.
  state.counters[name + "_allocations"] = static_cast<double>(drawAllocations) / n;
  state.counters["segments_live"] = run.segmentsLive();
}

// The live segments a growth benchmark is measured at.
void LiveSegmentSteps(benchmark::internal::Benchmark* b) {
  b->Arg(5)->Arg(10)->Arg(20)->Arg(40)->Iterations(MEASURED_FRAMES)->Unit(benchmark::kMicrosecond);
}

std::function<void(Scene&)> SegmentsOf(const benchmark::State& state) {
  int segments = static_cast<int>(state.range(0));
  return [segments](Scene& scene) { KeepSegments(scene, segments); };
}

// The frame drawn into SDL's software renderer on a plain surface.
void BM_WindowedFrame(benchmark::State& state) {
  WarmRun run(1, WarmRun::WARM_UP_FRAMES, SegmentsOf(state));
  SoftwareTarget target(WIDTH, HEIGHT);
  if (!target.renderer) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  frontend::FrameRenderer frames(target.renderer);
  SimulateAndDraw(state, frames, run, "draw");
}
BENCHMARK(BM_WindowedFrame)->Apply(LiveSegmentSteps);

// Frames measured in a window; PELKA_BENCH_GL_FRAMES asks for fewer (a profiler's run).
benchmark::IterationCount GlFrames() {
  const char* frames = std::getenv("PELKA_BENCH_GL_FRAMES");
  return frames ? std::max(1, std::atoi(frames)) : MEASURED_FRAMES / 4;
}

// The frame drawn into a shown window through the renderer play would pick, and presented: the CPU
// the whole process spends drawing it, the rasteriser's threads included. PELKA_BENCH_GL_SHOT names a
// BMP file the last frame's picture is read back into (to compare pictures through the driver).
void BM_WindowedFrameGl(benchmark::State& state) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  // SDL's stand-in drivers show nothing and have no graphics card behind them.
  const char* driver = SDL_GetCurrentVideoDriver();
  bool real = driver && SDL_strcmp(driver, "offscreen") != 0 && SDL_strcmp(driver, "dummy") != 0;
  SDL_Window* window = real ? SDL_CreateWindow("bench", 0, 0, WIDTH, HEIGHT, 0) : nullptr;
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (!renderer) {
    state.SkipWithError("no display with an accelerated renderer");
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return;
  }
  SDL_RendererInfo info;
  SDL_GetRendererInfo(renderer, &info);
  state.SetLabel(info.name);
  {
    WarmRun run(1, WarmRun::WARM_UP_FRAMES, SegmentsOf(state));
    frontend::FrameRenderer frames(renderer);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    frames.Render(run.engine(), w, h);
    SDL_RenderPresent(renderer);
    uint64_t geometryBefore = frames.painterStats().geometryCalls(),
             trianglesBefore = frames.painterStats().trianglesSent();
    double simCpu = 0, drawCpu = 0;
    for (auto _ : state) {
      double t0 = ProcessCpuUs();
      run.Frame();
      double t1 = ProcessCpuUs();
      frames.Render(run.engine(), w, h);
      SDL_RenderPresent(renderer);
      double t2 = ProcessCpuUs();
      simCpu += t1 - t0;
      drawCpu += t2 - t1;
    }
    if (const char* shot = std::getenv("PELKA_BENCH_GL_SHOT")) {
      frames.Render(run.engine(), w, h);
      if (SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32)) {
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, picture->pixels, picture->pitch);
        SDL_SaveBMP(picture, shot);
        SDL_FreeSurface(picture);
      }
    }
    if (run.finished()) state.SkipWithError("the run ended while being measured");
    double n = static_cast<double>(state.iterations());
    state.counters["sim_cpu_us"] = simCpu / n;
    state.counters["draw_cpu_us"] = drawCpu / n;
    state.counters["geometry_calls"] = static_cast<double>(frames.painterStats().geometryCalls() - geometryBefore) / n;
    state.counters["triangles"] = static_cast<double>(frames.painterStats().trianglesSent() - trianglesBefore) / n;
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_WindowedFrameGl)->Arg(5)->Arg(40)->Iterations(GlFrames())->Unit(benchmark::kMicrosecond);

// The frontend's own work on a window-sized frame (collecting, culling, sorting, building the
// batches, laying out text) as for a graphics card, its batches dropped instead of rasterised; the
// simulated frame of the same run beside it. The renderer behind it only holds the glyphs.
void BM_FrontendFrame(benchmark::State& state) {
  WarmRun run(1, WarmRun::WARM_UP_FRAMES, SegmentsOf(state));
  SoftwareTarget target(16, 16);
  if (!target.renderer) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  frontend::FrameRenderer frames(target.renderer);
  frames.DropBatches(false);
  SimulateAndDraw(state, frames, run, "frontend");
}
BENCHMARK(BM_FrontendFrame)->Apply(LiveSegmentSteps);

// The simulated frame alone as the track kept alive grows.
void BM_RunFrameSegments(benchmark::State& state) {
  WarmRun run(1, WarmRun::WARM_UP_FRAMES, SegmentsOf(state));
  for (auto _ : state) run.Frame();
  if (run.finished()) state.SkipWithError("the run ended while being measured");
  state.counters["segments_live"] = run.segmentsLive();
}
BENCHMARK(BM_RunFrameSegments)->Apply(LiveSegmentSteps);

}  // namespace
