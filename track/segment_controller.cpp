/*
 * Publishes the request for another segment on the first entry; one flag swallows repeats until
 * the component is disabled.
 */
#include "track/segment_controller.h"

#include "common/pelka_constants.h"
#include "platform/core/message_bus.h"
#include "platform/engine/engine.h"

void SegmentController::OnPlayerEnteredSegment() {
  if (initialTerrain) {
    // The initial terrain is marked as entered but requests nothing.
    hasConnectedTerrain = true;
    return;
  }
  if (hasConnectedTerrain) return;
  hasConnectedTerrain = true;
  engine().messageBus().Publish(PelkaConstants::SPAWN_SEGMENT);
}
