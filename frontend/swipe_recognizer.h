// Tells a tap from a swipe for one pointer: a press that travels less than the threshold before it
// is released is a tap, farther is a swipe with its vector (screen pixels, y up).
#pragma once

#include "platform/core/math.h"

namespace frontend {

class SwipeRecognizer {
 public:
  enum class Kind { None, Tap, Swipe };
  struct Result {
    Kind kind = Kind::None;
    Vec2 vector{};
  };

  // Base threshold in pixels on a screen of the base density, as the drag correction scales it.
  static constexpr int BASE_THRESHOLD = 48;
  static constexpr int BASE_PPI = 220;
  static constexpr int MIN_THRESHOLD = 8;

  // The threshold for a screen of this density (dots per inch; 0 or less means unknown, 96).
  static float ThresholdFor(float dpi);

  explicit SwipeRecognizer(float thresholdPixels = 20) : threshold(thresholdPixels) {}
  void SetThreshold(float pixels) { threshold = pixels; }
  float thresholdPixels() const { return threshold; }

  // Screen positions are y down, as the window reports them.
  void Down(Vec2 screen);
  void Move(Vec2 screen);
  Result Up(Vec2 screen);
  void Cancel() { pressed = false; }
  bool isPressed() const { return pressed; }
  // Farther than the threshold from where the press began, at any moment of it.
  bool hasTravelled() const { return travelled; }

 private:
  Vec2 start{};
  float threshold;
  bool pressed = false;
  bool travelled = false;
};

}  // namespace frontend
