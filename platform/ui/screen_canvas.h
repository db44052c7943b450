// A canvas laid out for the screen it is shown on rather than a fixed 16:9
// frame: its shorter side is always SHORT_SIDE units and the longer one follows
// the screen's shape, so one layout holds from 4:3 to 21:9 and in portrait. The
// frontend reports the screen's pixels and density each frame; without a window
// it keeps a 1280 x 720 desktop screen at 96 dpi.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

class UiScreenCanvas : public Component {
 public:
  static constexpr float SHORT_SIDE = 1080;
  static constexpr float MM_PER_INCH = 25.4f;

  void SetScreen(Vec2 pixels, float dotsPerInch);
  Vec2 screenPixels() const { return pixels; }
  float dpi() const { return density; }
  // The canvas in its own units (origin at the centre, y up).
  Vec2 size() const;
  bool portrait() const { return pixels.y > pixels.x; }
  // Screen pixels per canvas unit.
  float pixelsPerUnit() const;
  float MillimetresToUnits(float mm) const;
  // Bumped whenever the screen changes, so layouts redo their work only then.
  int revision() const { return screenRevision; }

 private:
  Vec2 pixels{1280, 720};
  float density = 96;
  int screenRevision = 0;
};
