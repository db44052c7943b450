#include "track/segment_despawner.h"

#include "platform/flow/blackboard.h"
#include "platform/engine/engine.h"
#include "platform/core/message_bus.h"
#include "platform/pool/object_pool.h"
#include "platform/core/scene.h"
#include "platform/core/timers.h"
#include "run/node_connections_handler.h"
#include "common/pelka_constants.h"
#include "track/track_variables.h"

namespace {
GameObjectList* SpawnedList(Blackboard* blackboard) {
  auto* var = blackboard ? blackboard->Find<GameObjectList>(TrackVariables::SPAWNED_SEGMENTS) : nullptr;
  return var ? &var->value : nullptr;
}
}  // namespace

void SegmentDespawner::Awake() {
  engine().messageBus().Listen(PelkaConstants::SPAWN_SEGMENT, this, &SegmentDespawner::CountSpawnedSegments);
}

void SegmentDespawner::OnDestroy() {
  engine().messageBus().StopListening(PelkaConstants::SPAWN_SEGMENT, this, &SegmentDespawner::CountSpawnedSegments);
  // An unloading scene takes its segments with it; only a despawner removed on its own returns them.
  if (!gameObject().scene().isTearingDown()) DespawnAllSegments();
}

void SegmentDespawner::CountSpawnedSegments(const Message&) {
  auto* list = SpawnedList(blackboard);
  if (!list || static_cast<int>(list->size()) != segmentCountLimit) return;
  engine().timers().StartOnce(this, &SegmentDespawner::DespawnOldestSegment, 1.0f);
}

void SegmentDespawner::Release(GameObject& segment) {
  if (auto* handler = segment.GetComponentInChildren<NodeConnectionsHandler>(true)) handler->RemoveLastConnection();
  if (ObjectPool* pool = engine().objectPool()) pool->Despawn(segment);
}

void SegmentDespawner::DespawnOldestSegment() {
  auto* list = SpawnedList(blackboard);
  if (!list || list->empty()) return;
  GameObject* oldest = list->front();
  list->erase(list->begin());
  if (oldest) Release(*oldest);
}

void SegmentDespawner::DespawnAllSegments() {
  auto* list = SpawnedList(blackboard);
  if (!list) return;
  for (GameObject* segment : *list)
    if (segment) Release(*segment);
  // The list itself is left as it is: the run ends by leaving or reloading the scene.
}
