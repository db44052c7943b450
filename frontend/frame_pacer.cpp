/*
 * Boils the engine's current state down to a few flags, then picks the shortest time a frame may
 * take from them. Only Read touches the engine; IsIdle and FrameSeconds work from the flags alone.
 */
#include "frontend/frame_pacer.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui_element.h"
#include "run/result_display_handler.h"

namespace frontend {

namespace {

// Shown as the results' last step, once the lines have counted up and the stars have come.
constexpr const char* RESULTS_DONE = "RestartButton";

}  // namespace

PacingInputs FramePacer::Read(Engine& engine) {
  PacingInputs in;
  in.paused = engine.time().timeScale() <= 0;
  const UiElementRegistry& elements = engine.uiElements();
  in.interfaceAnimating = std::any_of(elements.animating().begin(), elements.animating().end(), [](const UiElement* e) {
    return e->isAnimating() && e->gameObject().activeInHierarchy();
  });
  if (const UiElement* results = elements.Find(ResultDisplayHandler::ELEMENT); results && results->isVisible()) {
    in.resultsShown = true;
    const auto* handler = results->GetComponent<ResultDisplayHandler>();
    const UiElement* done = elements.Find(RESULTS_DONE);
    // A missing handler or button does not count as still counting; a button that is found but
    // hidden does.
    in.resultsCounting = (handler && handler->isSequenceRunning()) || (done && !done->isVisible());
  }
  return in;
}

bool FramePacer::IsIdle(const PacingInputs& in) {
  // Animation outranks pause: a panel fading while game time stands still gets the full rate.
  if (in.interfaceAnimating) return false;
  return in.paused || (in.resultsShown && !in.resultsCounting);
}

float FramePacer::FrameSeconds(const PacingInputs& in, int refreshRate) {
  if (IsIdle(in)) return 1.0f / IDLE_FPS;
  // A rate of 0 or below becomes 1, so nothing divides by zero.
  return 1.0f / static_cast<float>(std::max(refreshRate, 1));
}

}  // namespace frontend
