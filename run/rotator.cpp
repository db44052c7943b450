#include "run/rotator.h"

#include "platform/engine/engine.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tweens.h"

void Rotator::Start() {
  direction = AxisVector(axis);
  // One degree per loop, each loop carrying on from the last, so the turn never wraps back.
  spin = TransformTweens::Rotate(engine().tweens(), transform(), direction, speed)
             .SetEase(EaseType::Linear)
             .SetSpeedBased()
             .SetLoops(Tween::ENDLESS, LoopType::Incremental);
}

void Rotator::OnEnable() { spin.Play(); }

void Rotator::OnDisable() { spin.Pause(); }

void Rotator::OnDestroy() { spin.Kill(); }

Vec3 Rotator::AxisVector(Axis axis) {
  switch (axis) {
    case Axis::X: return {1, 0, 0};
    case Axis::Y: return {0, 1, 0};
    case Axis::Z: return {0, 0, 1};
  }
  return {0, 1, 0};
}
