// Dear ImGui on our SDL window: SDL's events become ImGui's input, and ImGui's draw lists are drawn
// with SDL_RenderGeometry through any SDL renderer (the software one of screenshots included).
#pragma once

#include <SDL.h>

#include "platform/core/math.h"

struct ImGuiContext;

namespace frontend {

class ImGuiBackend {
 public:
  explicit ImGuiBackend(SDL_Renderer* renderer);
  ~ImGuiBackend();
  ImGuiBackend(const ImGuiBackend&) = delete;
  ImGuiBackend& operator=(const ImGuiBackend&) = delete;

  // How window points map to renderer pixels; ImGui works in pixels, its text grows with the scale.
  void SetPixelScale(Vec2 scale);
  // Feeds the event to ImGui; true when ImGui takes it (the pointer is over one of its windows, or
  // one of them has the keyboard), so the game must not see it.
  bool ProcessEvent(const SDL_Event& event);
  // Forgets held buttons and keys, for when the overlay goes away while they are down.
  void ReleaseInput();

  // Begins an ImGui frame for a target of this size in pixels; the caller then builds its windows.
  void NewFrame(int pixelWidth, int pixelHeight, float seconds);
  // Ends the frame and draws it over whatever the renderer holds.
  void Render();
  // Ends the frame without drawing it.
  void EndFrameUnseen();
  // After a lost device: remakes the font texture.
  void ReloadTextures();

 private:
  void MakeFontTexture();
  void MapKeys();

  SDL_Renderer* renderer;
  ImGuiContext* context = nullptr;
  SDL_Texture* fontTexture = nullptr;
  Vec2 pixelScale{1, 1};
};

}  // namespace frontend
