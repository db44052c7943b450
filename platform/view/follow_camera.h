// A side-view camera that follows weighted targets with per-axis influence and offsets, and shakes by
// named preset. Logic only: the frontend reads position() and size each frame.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

class Transform;

struct CameraTarget {
  Transform* target = nullptr;
  float horizontalInfluence = 1;
  float verticalInfluence = 1;
  Vec2 offset{};
  float weight = 0;      // grows to 1 over the transition when added, shrinks to 0 when removed
  float transition = 0;  // seconds
  bool removing = false;
};

struct ShakePreset {
  std::string name;
  float strength = 0.6f;   // world units
  float duration = 0.35f;  // seconds
  float frequency = 22;    // oscillations per second
};

class FollowCamera : public Component {
 public:
  static constexpr IndexedKind SCENE_INDEX = IndexedKind::Camera;

  FollowCamera();

  void AddTarget(Transform* target, float horizontalInfluence, float verticalInfluence, float transitionTime,
                 Vec2 offset);
  void RemoveTarget(Transform* target, float transitionTime = 0);
  bool HasTarget(const Transform* target) const;
  size_t targetCount() const;
  void AddShakePreset(ShakePreset preset) { presets.push_back(std::move(preset)); }
  // Shakes with the named preset; an unknown name does nothing.
  void Shake(std::string_view presetName);
  void Shake(float strength, float duration);
  // The player's screen-shake setting: 0 keeps the camera still.
  float shakeScale = 1;

  Vec3 position() const { return {focus.x + shakeOffset.x, focus.y + shakeOffset.y, -10}; }
  Vec2 focusPoint() const { return focus; }
  float shakeStrength() const { return shakeLeft > 0 ? shakeAmplitude : 0; }

  // Orthographic half-height of the view, in world units.
  float size = 9;
  // Where the focus sits on screen, as a world offset from the followed point.
  Vec2 framingOffset{6, 3.0f};
  // Seconds for the camera to close most of the gap to its goal (0 snaps).
  float damping = 0.12f;

  // The world moved by -offset (re-centred): the focus moves with it, so the view does not jump.
  void ShiftFocus(Vec2 offset) { focus -= offset; }

  void LateUpdate() override;
  void OnEnable() override { snapNext = true; }

 private:
  Vec2 Goal() const;
  std::vector<CameraTarget> targets;
  std::vector<ShakePreset> presets;
  Vec2 focus{};
  Vec2 shakeOffset{};
  float shakeAmplitude = 0;
  float shakeDuration = 0;
  float shakeLeft = 0;
  float shakeFrequency = 20;
  float shakePhase = 0;
  bool snapNext = true;
};
