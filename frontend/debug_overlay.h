// The debug panel over whatever screen the window shows: F12 opens and closes it, and while it is
// open the pointer over it and the keyboard while it has the focus are its own, not the game's.
#pragma once

#include <SDL.h>

#include "frontend/debug_panel_drawer.h"
#include "frontend/imgui_backend.h"

class Engine;

namespace frontend {

class DebugOverlay {
 public:
  DebugOverlay(Engine& engine, SDL_Renderer* renderer) : engine(engine), backend(renderer) {}

  // True when the overlay took the event (F12, or input meant for the open panel).
  bool Handle(const SDL_Event& event);
  // Draws the panel, when open, over the frame just drawn (a target of this size in pixels).
  void Draw(int pixelWidth, int pixelHeight, float seconds);
  bool isOpen() const;

  void SetPixelScale(Vec2 scale) { backend.SetPixelScale(scale); }
  void ReloadTextures() { backend.ReloadTextures(); }

 private:
  Engine& engine;
  ImGuiBackend backend;
  DebugPanelDrawer drawer;
  bool drawn = false;
};

}  // namespace frontend
