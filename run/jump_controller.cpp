/*
 * Switches the rider between two movers, the spline follower on the ground and the rigidbody in
 * the air, with isAirborne recording which one is in charge. Jump releases the follower and pushes
 * the body; OnCollisionEnter stops the body and puts the follower on the path that was hit.
 * ReturnToGround ends the airborne state without touching follow or the velocity, and raises its
 * own event instead of onLand. RotateToContour turns her and leaves that state alone.
 */
#include "run/jump_controller.h"

#include "common/pelka_constants.h"
#include "common/pelka_layers.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/message_bus.h"
#include "platform/engine/engine.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_layers.h"
#include "platform/physics/rigidbody.h"
#include "platform/spline/spline_computer.h"
#include "platform/spline/spline_follower.h"
#include "run/pelka_data.h"

void JumpController::Awake() {
  cachedTransform = &transform();
  cachedRigidbody = GetComponent<Rigidbody>();
  cachedFollower = GetComponent<SplineFollower>();
  engine().messageBus().Listen(PelkaConstants::GLOBAL_JUMP, this, &JumpController::OnGlobalJump);
  listening = true;
}

void JumpController::OnDestroy() {
  if (!listening) return;
  engine().messageBus().StopListening(PelkaConstants::GLOBAL_JUMP, this, &JumpController::OnGlobalJump);
  listening = false;
}

void JumpController::OnGlobalJump(const Message&) { Jump(1); }

void JumpController::Jump() { Jump(1); }

void JumpController::Jump(float modifier) {
  if (isAirborne) {
    Log::Info("already jumped");
    return;
  }
  onJump.Invoke();
  if (cachedFollower) cachedFollower->follow = false;
  if (cachedRigidbody) {
    float strength = pelkaData ? pelkaData->jumpStrength : 0.0f;
    float forward = cachedFollower ? cachedFollower->followSpeed : 0.0f;
    // The rider's own axes: on a slope she leaves perpendicular to it.
    cachedRigidbody->AddVelocityChange(cachedTransform->up().xy() * (strength * modifier));
    // The follower's speed becomes velocity here, so she keeps moving forward once it lets go.
    cachedRigidbody->AddVelocityChange(cachedTransform->right().xy() * (forward * modifier));
  }
  isAirborne = true;
}

void JumpController::OnCollisionEnter(const Collision& collision) {
  if (!isAirborne || !collision.gameObject) return;
  if (collision.gameObject->layer() != PelkaLayers::NameToLayer(LANDING_LAYER)) return;
  if (cachedRigidbody) cachedRigidbody->SetVelocity({0, 0});
  if (cachedFollower) {
    cachedFollower->follow = true;
    SplineComputer* path = cachedFollower->spline();
    if (!path || &path->gameObject() != collision.gameObject) {
      if (auto* landed = collision.gameObject->GetComponent<SplineComputer>()) cachedFollower->SetSpline(landed);
    }
    if (SplineComputer* current = cachedFollower->spline()) {
      // Projecting the contact point finds her place on the path; without contact points her own
      // position serves.
      Vec3 contact = collision.pointCount > 0 ? Vec3(collision.points[0]) : cachedTransform->position();
      cachedFollower->SetPercent(current->Project(contact).percent);
    }
  }
  // Cleared before onLand, so a listener may start the next jump at once.
  isAirborne = false;
  onLand.Invoke();
}

void JumpController::ReturnToGround() {
  if (cachedFollower) {
    if (SplineComputer* path = cachedFollower->spline())
      cachedFollower->SetPercent(path->Project(cachedTransform->position()).percent);
  }
  // The place on the path is set even for a rider on the ground; the event is for airborne ones.
  if (!isAirborne) return;
  isAirborne = false;
  onReturnedToGround.Invoke();
}

void JumpController::RotateToContour(Vec3 normal) {
  Vec3 ground = Quat::LookRotation(Vec3::Forward(), normal).EulerAngles();
  Vec3 present = cachedTransform->eulerAngles();
  // Her present x angle is kept; y and z come from the ground.
  Quat target = Quat::Euler(present.x, ground.y, ground.z);
  // At 0.02 seconds a frame the step is 0.1 of the remaining turn.
  float step = CONTOUR_TURN_RATE * engine().time().deltaTime();
  cachedTransform->SetRotation(Quat::Slerp(cachedTransform->rotation(), target, step));
}
