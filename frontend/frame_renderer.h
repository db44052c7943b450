// Draws one whole frame of the loaded scenes into an SDL renderer: the world, then the interface.
// Works with any renderer, including a software one on a plain surface (tests, screenshots).
#pragma once

#include <SDL.h>

#include "frontend/font.h"
#include "frontend/painter.h"
#include "frontend/ui_renderer.h"
#include "frontend/view.h"
#include "frontend/world_renderer.h"

class Engine;

namespace frontend {

class FrameRenderer {
 public:
  explicit FrameRenderer(SDL_Renderer* renderer);

  // Draws into the renderer's current target of this size in pixels (no present).
  void Render(Engine& engine, int pixelWidth, int pixelHeight);
  // Keeps per-frame drawing state (rider poses) current on frames that are not drawn.
  void Observe(Engine& engine) { world.Observe(engine); }
  // After a lost device: remakes the textures.
  void ReloadTextures();
  // The screen's density (dots per inch) and the edges the system keeps, for the interface's size.
  void SetDpi(float value) { dpi = value; }
  void SetSafeInsets(SafeInsets value) { insets = value; }

  const UiRenderer& ui() const { return uiPass; }
  const Painter& painterStats() const { return painter; }
  // Builds every frame's batches as for this kind of renderer, then drops them (benchmarks).
  void DropBatches(bool asSoftware) {
    painter.BuildAs(asSoftware);
    painter.DropBatches();
  }
  // Builds batches as for this kind of renderer and draws them on the one it has (tests).
  void BuildAs(bool asSoftware) { painter.BuildAs(asSoftware); }
  UiRenderer& ui() { return uiPass; }
  const WorldView& lastWorldView() const { return worldView; }
  const UiView& lastUiView() const { return uiView; }
  bool hasText() const { return font.isLoaded(); }

 private:
  SDL_Renderer* sdl;
  Painter painter;
  Font font;
  WorldRenderer world;
  UiRenderer uiPass;
  WorldView worldView;
  UiView uiView;
  float dpi = 96;
  SafeInsets insets;
};

}  // namespace frontend
