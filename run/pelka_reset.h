// Run-graph task: brings the rider back to her riding state after a crash and a continue.
#pragma once

#include "platform/core/math.h"
#include "platform/flow/action_task.h"
#include "platform/flow/bb_parameter.h"

class Accelerator;
class ComboTracker;
class FollowCamera;
class PelkaAnimatorController;
class ShapeRenderer;

class PelkaReset : public ActionTask {
 public:
  static constexpr float CAMERA_HORIZONTAL_INFLUENCE = 0.17f;
  static constexpr float CAMERA_VERTICAL_INFLUENCE = 1;
  static constexpr float CAMERA_TRANSITION = 0;
  static constexpr Vec2 CAMERA_OFFSET{0, 0};

  BBParameter<PelkaAnimatorController*> pelkaAnimator;
  BBParameter<ComboTracker*> comboTracker;
  BBParameter<Accelerator*> accelerator;
  // The speed-lines sprite; shown again.
  ShapeRenderer* speedlinesSpr = nullptr;

  void OnExecute() override;

 private:
  void AttachCamera(PelkaAnimatorController* animator, ComboTracker* combo);
  FollowCamera* FindCamera() const;
};
