/*
 * Blends weighted targets into a goal point, eases the focus towards it and computes a fading
 * shake on top. Adding or removing a target with a transition only marks the list; LateUpdate then
 * moves the weights, drops the targets that have faded out, and asks Goal for the new point. The
 * focus and the shake offset stay separate, so shaking never disturbs the following.
 */
#include "platform/view/follow_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine_core.h"
#include "platform/core/transform.h"

FollowCamera::FollowCamera() {
  targets.reserve(8);
  presets.push_back({"PlayerHit", 0.6f, 0.35f, 22});
  presets.push_back({"Small", 0.25f, 0.2f, 25});
}

void FollowCamera::AddTarget(Transform* target, float horizontalInfluence, float verticalInfluence,
                             float transitionTime, Vec2 offset) {
  if (!target) return;
  for (auto& t : targets)
    if (t.target == target) {
      // Adding a known target again updates it in place and cancels a pending removal. With a
      // transition it keeps its present weight, so the blend continues without a jump.
      t = {target, horizontalInfluence, verticalInfluence, offset, transitionTime > 0 ? t.weight : 1, transitionTime,
           false};
      return;
    }
  targets.push_back({target, horizontalInfluence, verticalInfluence, offset, transitionTime > 0 ? 0.0f : 1.0f,
                     transitionTime, false});
  if (targets.size() == 1) snapNext = true;
}

void FollowCamera::RemoveTarget(Transform* target, float transitionTime) {
  for (auto& t : targets) {
    if (t.target != target) continue;
    if (transitionTime <= 0) {
      // Only marked here and erased after the loop, since erasing inside it would invalidate the
      // iteration.
      t.target = nullptr;
    } else {
      t.removing = true;
      t.transition = transitionTime;
    }
  }
  std::erase_if(targets, [](const CameraTarget& t) { return t.target == nullptr; });
}

bool FollowCamera::HasTarget(const Transform* target) const {
  return std::any_of(targets.begin(), targets.end(),
                     [target](const CameraTarget& t) { return t.target == target && !t.removing; });
}

size_t FollowCamera::targetCount() const { return targets.size(); }

void FollowCamera::Shake(std::string_view presetName) {
  for (const auto& p : presets)
    if (p.name == presetName) {
      shakeFrequency = p.frequency;
      Shake(p.strength, p.duration);
      return;
    }
}

void FollowCamera::Shake(float strength, float duration) {
  // The scale is taken when a shake starts, so a changed setting counts from the next shake. A new
  // shake replaces the strength and time of a running one.
  shakeAmplitude = strength * shakeScale;
  shakeDuration = duration;
  shakeLeft = duration;
}

Vec2 FollowCamera::Goal() const {
  // Per axis: influence-weighted mean of the targets' points; axes nobody influences stay put.
  float wx = 0, wy = 0, x = 0, y = 0;
  for (const auto& t : targets) {
    if (!t.target) continue;
    Vec3 p = t.target->position();
    // Weights are relative: a target at x 0 with weight 1 and one at x 10 with weight 0.5 give 5 /
    // 1.5, about 3.33, at equal influence and no offset.
    float hx = t.horizontalInfluence * t.weight, hy = t.verticalInfluence * t.weight;
    x += (p.x + t.offset.x) * hx;
    y += (p.y + t.offset.y) * hy;
    wx += hx;
    wy += hy;
  }
  // The framing offset is removed here and added back at the end, so an axis without influence
  // returns the present focus exactly.
  Vec2 g = focus - framingOffset;
  if (wx > 0) g.x = x / wx;
  if (wy > 0) g.y = y / wy;
  return g + framingOffset;
}

void FollowCamera::LateUpdate() {
  float dt = core().time().deltaTime();
  for (auto& t : targets) {
    if (t.transition <= 0) {
      t.weight = t.removing ? 0 : 1;
      continue;
    }
    float step = dt / t.transition;
    t.weight = std::clamp(t.weight + (t.removing ? -step : step), 0.0f, 1.0f);
  }
  // Runs after the weights have moved and before Goal, so a target that has just faded out no
  // longer counts.
  std::erase_if(targets, [](const CameraTarget& t) { return t.removing && t.weight <= 0; });
  Vec2 goal = Goal();
  if (snapNext || damping <= 0) {
    focus = goal;
    snapNext = false;
  } else if (dt > 0) {
    // The exponential makes the easing independent of frame rate: with damping 0.12, one step of
    // 0.12 s or two of 0.06 s both close about 63% of the gap to a fixed goal.
    float k = 1 - std::exp(-dt / damping);
    focus = focus + (goal - focus) * k;
  }
  if (shakeLeft > 0 && dt > 0) {
    shakeLeft = std::max(0.0f, shakeLeft - dt);
    shakePhase += dt * shakeFrequency * 2 * PI_F;
    // Falls from 1 to 0 over the shake: with 0.07 s left of 0.35 s the swing is at 0.2 of its
    // strength, and it ends at zero offset.
    float fade = shakeDuration > 0 ? shakeLeft / shakeDuration : 0;
    shakeOffset = {std::sin(shakePhase) * shakeAmplitude * fade,
                   std::cos(shakePhase * 1.3f) * shakeAmplitude * fade * 0.6f};
  } else if (shakeLeft <= 0) {
    shakeOffset = {};
  }
}
