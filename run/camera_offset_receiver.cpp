/*
 * Detaches the camera offset from the rider on a gap fall and attaches it again on a revert
 * message. Awake records the original parent and local position in the Reparenter, which both
 * handlers rely on; without that component they do nothing.
 */
#include "run/camera_offset_receiver.h"

#include "common/pelka_constants.h"
#include "platform/core/game_object.h"
#include "platform/core/message_bus.h"
#include "platform/engine/engine.h"
#include "platform/view/follow_camera.h"
#include "run/reparenter.h"

void CameraOffsetReceiver::Awake() {
  // Kept because the object's current parent no longer leads to the rider once Unparent has run.
  originalParent = gameObject().parent();
  reparenter = GetComponent<Reparenter>();
  if (!reparenter) return;
  reparenter->parent = originalParent;
  reparenter->parentPos = transform().localPosition();
  reparenter->unparent = nullptr;
}

void CameraOffsetReceiver::Start() {
  MessageBus& bus = engine().messageBus();
  bus.Listen(PelkaConstants::FALL_GAP, this, &CameraOffsetReceiver::OnFallGap);
  bus.Listen(PelkaConstants::REVERT_OFFSET, this, &CameraOffsetReceiver::OnRevertOffset);
}

void CameraOffsetReceiver::OnDestroy() {
  MessageBus& bus = engine().messageBus();
  bus.StopListening(PelkaConstants::FALL_GAP, this, &CameraOffsetReceiver::OnFallGap);
  bus.StopListening(PelkaConstants::REVERT_OFFSET, this, &CameraOffsetReceiver::OnRevertOffset);
}

void CameraOffsetReceiver::OnFallGap(const Message&) {
  GameObject* parent = gameObject().parent();
  // Already let go (a second gap before a revive).
  if (!parent || !reparenter) return;
  if (!followCamera) followCamera = engine().scenes().FindObjectOfType<FollowCamera>();
  if (followCamera && originalParent) followCamera->RemoveTarget(&originalParent->transform(), 0);
  // Read while still attached: after Unparent the rider's position could not be reached through
  // this parent.
  reparenter->unparentPos = parent->transform().position();
  reparenter->Unparent();
}

void CameraOffsetReceiver::OnRevertOffset(const Message&) {
  if (reparenter) reparenter->Reparent();
}
