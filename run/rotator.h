// Turns its object steadily about one world axis, for ever.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/tween/tween.h"

class Rotator : public Component {
 public:
  enum class Axis { X = 0, Y = 1, Z = 2 };

  // Degrees per second.
  float speed = 10;
  Axis axis = Axis::Y;
  // Unit vector of `axis`, set when it starts.
  Vec3 direction{};

  void Start() override;
  // Put away (a pooled pickup), it stops turning and carries on from there when back.
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static Vec3 AxisVector(Axis axis);

 private:
  Tween spin;
};
