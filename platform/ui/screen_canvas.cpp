/*
 * Holds the screen's pixels and density and converts them to canvas units.
 */
#include "platform/ui/screen_canvas.h"

#include <algorithm>

void UiScreenCanvas::SetScreen(Vec2 p, float dotsPerInch) {
  if (p.x <= 0 || p.y <= 0) return;
  // A density of zero or less keeps the last one.
  float d = dotsPerInch > 0 ? dotsPerInch : density;
  if (p.x == pixels.x && p.y == pixels.y && d == density) return;
  pixels = p;
  density = d;
  ++screenRevision;
}

float UiScreenCanvas::pixelsPerUnit() const { return std::min(pixels.x, pixels.y) / SHORT_SIDE; }

Vec2 UiScreenCanvas::size() const {
  float k = pixelsPerUnit();
  return {pixels.x / k, pixels.y / k};
}

// At 1280 x 720 and 96 dpi, 9 mm is 34 pixels or 51 units.
float UiScreenCanvas::MillimetresToUnits(float mm) const { return mm / MM_PER_INCH * density / pixelsPerUnit(); }
