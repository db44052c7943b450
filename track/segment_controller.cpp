#include "track/segment_controller.h"

#include "platform/engine.h"
#include "platform/message_bus.h"
#include "run/pelka_constants.h"

void SegmentController::OnPlayerEnteredSegment() {
  if (initialTerrain) {
    hasConnectedTerrain = true;
    return;
  }
  if (hasConnectedTerrain) return;
  hasConnectedTerrain = true;
  engine().messageBus().Publish(PelkaConstants::SPAWN_SEGMENT);
}
