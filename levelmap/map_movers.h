// What moves the map around: a tween of the map content's position, and two
// drag movers (an interface rectangle, and a camera that follows only the
// horizontal part of a drag).
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/tween/ease.h"

namespace BraceUI {

class MapMove : public Component {
 public:
  EaseType ease = EaseType::OutQuad;
  float time = 0.4f;

  void LocalMove(float x, float y, float duration, EaseType withEase);
  void LocalMove(float x, float y) { LocalMove(x, y, time, ease); }
  // Brings the point (x, y) to the origin: at once when duration is 0.
  void LocalMove(float x, float y, float duration);
};

class NavScreenMove : public Component {
 public:
  void MoveRelative(Vec2 delta);
};

class NavCameraMove : public Component {
 public:
  void MoveRelative(Vec2 delta);
};

}  // namespace BraceUI
