#include "frontend/debug_overlay.h"

#include "audio/debug_sounds_tester.h"
#include "platform/core/scene_manager.h"
#include "platform/debug/debug_panel.h"
#include "platform/engine/engine.h"

namespace frontend {

bool DebugOverlay::isOpen() const { return engine.debugPanel().isOpen(); }

bool DebugOverlay::Handle(const SDL_Event& e) {
  DebugPanel& panel = engine.debugPanel();
  if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F12) {
    if (!e.key.repeat) panel.Toggle();
    return true;
  }
  if (!panel.isOpen()) return false;
  return backend.ProcessEvent(e);
}

void DebugOverlay::Draw(int pixelWidth, int pixelHeight, float seconds) {
  DebugPanel& panel = engine.debugPanel();
  if (!panel.isOpen()) {
    if (drawn) {
      drawer.Hidden();
      backend.ReleaseInput();
    }
    drawn = false;
    return;
  }
  // The menu's sound tester, when the menu runs.
  auto* sounds = engine.scenes().FindObjectOfType<DebugSoundsTester>();
  // ImGui measures a new window in a frame it does not show; that frame is run unseen, so the panel
  // appears whole in the first picture after opening (screenshots draw few frames).
  if (!drawn) {
    backend.NewFrame(pixelWidth, pixelHeight, seconds);
    drawer.Draw(panel, sounds);
    backend.EndFrameUnseen();
  }
  drawn = true;
  backend.NewFrame(pixelWidth, pixelHeight, seconds);
  drawer.Draw(panel, sounds);
  backend.Render();
}

}  // namespace frontend
