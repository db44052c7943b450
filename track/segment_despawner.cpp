#include "track/segment_despawner.h"

#include <algorithm>

#include "common/pelka_constants.h"
#include "platform/core/message_bus.h"
#include "platform/core/scene.h"
#include "platform/core/timers.h"
#include "platform/engine/engine.h"
#include "platform/flow/blackboard.h"
#include "platform/pool/object_pool.h"
#include "run/node_connections_handler.h"
#include "track/segment_controller.h"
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
  // At or past the limit, not only at it: a chain that overshot (a tutorial longer than the limit,
  // two requests within the second) must still come back. A removal already on its way is left to
  // run, so requests in quick succession cannot keep putting it off.
  if (!list || static_cast<int>(list->size()) < segmentCountLimit) return;
  Timers& timers = engine().timers();
  if (timers.IsRunning(this, &SegmentDespawner::DespawnOldestSegment)) return;
  timers.StartOnce(this, &SegmentDespawner::DespawnOldestSegment, 1.0f);
}

size_t SegmentDespawner::SegmentsBehindRider(const GameObjectList& list) {
  // Entering a segment marks it; the rider is on the newest marked one.
  for (size_t i = list.size(); i-- > 0;) {
    auto* controller = list[i] ? list[i]->GetComponent<SegmentController>() : nullptr;
    if (controller && controller->hasConnectedTerrain) return i;
  }
  return 0;
}

void SegmentDespawner::Release(GameObject& segment) {
  if (auto* handler = segment.GetComponentInChildren<NodeConnectionsHandler>(true)) handler->RemoveLastConnection();
  if (ObjectPool* pool = engine().objectPool()) pool->Despawn(segment);
}

void SegmentDespawner::DespawnOldestSegment() {
  auto* list = SpawnedList(blackboard);
  if (!list || list->empty()) return;
  // Back to one below the limit, as a single removal at the limit leaves it; at least the oldest.
  int over = static_cast<int>(list->size()) - segmentCountLimit + 1;
  size_t count = std::min(static_cast<size_t>(std::max(over, 1)), SegmentsBehindRider(*list));
  for (size_t i = 0; i < count; ++i)
    if (GameObject* oldest = (*list)[i]) Release(*oldest);
  list->erase(list->begin(), list->begin() + static_cast<std::ptrdiff_t>(count));
}

void SegmentDespawner::DespawnAllSegments() {
  auto* list = SpawnedList(blackboard);
  if (!list) return;
  for (GameObject* segment : *list)
    if (segment) Release(*segment);
  // The list itself is left as it is: the run ends by leaving or reloading the scene.
}
