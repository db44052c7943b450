// Makes the rider jump off her path (physics takes over) and puts her back on a path where she lands.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "run/pelka_data.h"

class Rigidbody;
class SplineFollower;
class Transform;
struct Message;

class JumpController : public Component {
 public:
  static constexpr const char* LANDING_LAYER = "Segment";
  // Share of the remaining turn towards the ground per second.
  static constexpr float CONTOUR_TURN_RATE = 5;

  const PelkaData* pelkaData = nullptr;
  Transform* cachedTransform = nullptr;
  Rigidbody* cachedRigidbody = nullptr;
  SplineFollower* cachedFollower = nullptr;
  bool isAirborne = false;
  Event<> onJump;
  Event<> onLand;
  // She was in the air and is back on the ground without a landing.
  Event<> onReturnedToGround;

  void Awake() override;
  void OnDestroy() override;
  void OnCollisionEnter(const Collision& collision) override;

  void Jump();
  // Both pushes are scaled by `modifier`.
  void Jump(float modifier);
  // Ends a jump without a landing (a crash, a continue): nothing is counted, the follower takes her
  // present place on her path, and the next tap jumps again.
  void ReturnToGround();
  // Turns the rider a step towards the orientation of ground with this normal.
  void RotateToContour(Vec3 normal);

  void OnGlobalJump(const Message& message);

 private:
  bool listening = false;
};
