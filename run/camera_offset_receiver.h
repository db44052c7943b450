// The rider's camera offset object: on a gap fall it lets go of the rider, so the camera stops
// following her down and stays where the fall began; on a revive it goes back to her.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

class FollowCamera;
class GameObject;
class Reparenter;
struct Message;

class CameraOffsetReceiver : public Component {
 public:
  GameObject* originalParent = nullptr;
  // On this object, added before it: moves it off the rider and back under her where it began.
  Reparenter* reparenter = nullptr;
  // Found in the loaded scenes when unset.
  FollowCamera* followCamera = nullptr;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // "fg"
  void OnFallGap(const Message& message);
  // "ro"
  void OnRevertOffset(const Message& message);
};
