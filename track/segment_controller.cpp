#include "track/segment_controller.h"

#include "platform/engine/engine.h"
#include "platform/core/message_bus.h"
#include "common/pelka_constants.h"

void SegmentController::OnPlayerEnteredSegment() {
  if (initialTerrain) {
    hasConnectedTerrain = true;
    return;
  }
  if (hasConnectedTerrain) return;
  hasConnectedTerrain = true;
  engine().messageBus().Publish(PelkaConstants::SPAWN_SEGMENT);
}
