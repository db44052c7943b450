/*
 * Listens for FALL_GAP, which GapKillableListener publishes with the gap's parent, and stores the
 * path found under that object on the blackboard.
 */
#include "run/force_set_computer.h"

#include "common/pelka_constants.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/message_bus.h"
#include "platform/engine/engine.h"
#include "platform/flow/blackboard.h"
#include "platform/spline/spline_computer.h"

void ForceSetComputer::Awake() {
  engine().messageBus().Listen(PelkaConstants::FALL_GAP, this, &ForceSetComputer::OnFallGap);
}

void ForceSetComputer::OnDestroy() {
  engine().messageBus().StopListening(PelkaConstants::FALL_GAP, this, &ForceSetComputer::OnFallGap);
}

void ForceSetComputer::OnFallGap(const Message& message) {
  GameObject* holder = message.data.AsObject();
  SplineComputer* path = holder ? holder->GetComponentInChildren<SplineComputer>(true) : nullptr;
  // A message without an object, or an object without a path, leaves the blackboard's former entry
  // in place.
  if (!path || !blackboard) {
    Log::Warn("ForceSetComputer: no onward path or no blackboard for the gap fall");
    return;
  }
  blackboard->Set(NEXT_SPLINE, path);
}
