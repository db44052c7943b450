#include "frontend/swipe_recognizer.h"

#include <algorithm>

#include "run/drag_correcter.h"

namespace frontend {

float SwipeRecognizer::ThresholdFor(float dpi) {
  if (dpi <= 0) dpi = 96;
  return static_cast<float>(std::max(DragCorrecter::ComputeThreshold(BASE_THRESHOLD, dpi, BASE_PPI), MIN_THRESHOLD));
}

void SwipeRecognizer::Down(Vec2 screen) {
  start = screen;
  pressed = true;
  travelled = false;
}

void SwipeRecognizer::Move(Vec2 screen) {
  if (pressed && (screen - start).Length() >= threshold) travelled = true;
}

SwipeRecognizer::Result SwipeRecognizer::Up(Vec2 screen) {
  if (!pressed) return {};
  Move(screen);
  pressed = false;
  Vec2 d = screen - start;
  // A press that wandered off and came back is neither a clean tap nor a swipe.
  if (travelled && d.Length() < threshold) return {};
  if (!travelled) return {Kind::Tap, {}};
  return {Kind::Swipe, {d.x, -d.y}};
}

}  // namespace frontend
