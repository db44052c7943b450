/*
 * Lays track segments end to end: a spawn request draws a random template, takes it from the pool
 * and places it where the previous path ended. The members describe the segment laid last (its
 * object, path, controller and connections handler), and the next Lay reads them to find the
 * chain's end. Before the first segment, the blackboard's defaults stand in for them. A short
 * timer then sets the end node's position once more.
 */
#include "track/segment_spawner.h"

#include "common/pelka_constants.h"
#include "platform/core/log.h"
#include "platform/core/message_bus.h"
#include "platform/core/timers.h"
#include "platform/engine/engine.h"
#include "platform/flow/blackboard.h"
#include "platform/pool/object_pool.h"
#include "platform/spline/spline_computer.h"
#include "platform/spline/spline_node.h"
#include "run/node_connections_handler.h"
#include "track/segment_controller.h"
#include "track/track_variables.h"

void SegmentSpawner::Awake() {
  engine().messageBus().Listen(PelkaConstants::SPAWN_SEGMENT, this, &SegmentSpawner::SpawnSegment);
}

void SegmentSpawner::Start() {
  const auto* templates = Templates(TrackVariables::SEGMENT_PREFABS);
  // Random indices are drawn from this count, not from the list's current size, so the template
  // list must not shrink after Start.
  segmentPrefabsCount = templates ? static_cast<int>(templates->size()) : 0;
  spawnedOnce = false;
}

void SegmentSpawner::OnDestroy() {
  engine().messageBus().StopListening(PelkaConstants::SPAWN_SEGMENT, this, &SegmentSpawner::SpawnSegment);
}

const std::vector<std::string>* SegmentSpawner::Templates(const char* variable) const {
  if (!blackboard) return nullptr;
  auto* var = blackboard->Find<std::vector<std::string>>(variable);
  return var ? &var->value : nullptr;
}

void SegmentSpawner::SpawnSegment(const Message&) {
  // A template the pool cannot make costs a new draw; a bounded number keep a broken catalogue
  // from hanging the game.
  for (int draw = 0; draw < MAX_DRAWS; ++draw)
    if (Lay(nullptr)) return;
  // A missing pool, blackboard or starting path fails each draw alike and ends here too.
  Log::Error("SegmentSpawner: no segment template could be spawned");
}

// Adds a chosen tutorial template to the same chain as the random ones. A failure is logged and
// not retried, because another draw could not replace the requested segment.
void SegmentSpawner::SpawnSpecificSegmenet(int index) {
  const auto* tutorial = Templates(TrackVariables::TUTORIAL_SEGMENTS);
  if (!tutorial || index < 0 || index >= static_cast<int>(tutorial->size())) {
    Log::Error("SegmentSpawner: no tutorial segment {}", index);
    return;
  }
  if (!Lay(&(*tutorial)[static_cast<size_t>(index)]))
    Log::Error("SegmentSpawner: tutorial segment {} could not be spawned", index);
}

// Picks the path that the chain continues from. A segment marked isWithGap ends on the spline of
// its first child; the others end on the root's own path, which is also the fallback when the
// child has no spline.
SplineComputer* SegmentSpawner::EndPath(SegmentController* controller, GameObject* root, SplineComputer* rootPath) {
  if (!controller || !controller->isWithGap || !root) return rootPath;
  Transform* first = root->transform().GetChild(0);
  childSplineComp = first ? first->gameObject().GetComponent<SplineComputer>() : nullptr;
  return childSplineComp ? childSplineComp : rootPath;
}

// Adds one segment at the chain's end, using templateName or, when it is null, a random draw. On
// false nothing was spawned and splineTrans still names the previous segment, so SpawnSegment can
// simply call again.
bool SegmentSpawner::Lay(const std::string* templateName) {
  ObjectPool* pool = engine().objectPool();
  if (!pool || !blackboard) return false;
  // 1-3: where the chain ends now.
  GameObject* root = spawnedOnce ? splineTrans : blackboard->Get<GameObject*>(TrackVariables::DEFAULT_SPLINE_TRANSFORM);
  segmentCtrler = root ? root->GetComponent<SegmentController>() : nullptr;
  // Needed only for the first segment; afterwards splineComp still holds the path of the segment
  // laid last.
  if (!spawnedOnce) splineComp = blackboard->Get<SplineComputer*>(TrackVariables::DEFAULT_SPLINE_COMPUTER);
  SplineComputer* continued = EndPath(segmentCtrler, root, splineComp);
  if (!continued || continued->pointCount() == 0) return false;
  // Read before spawning, because splineComp and segmentCtrler are about to be overwritten with
  // the new segment's.
  lastPtPos = continued->GetPoint(continued->pointCount() - 1).position;

  // 4: choose and spawn.
  if (templateName) {
    segmentName = *templateName;
    Log::Info("Segment Name: {}", segmentName);
  } else {
    const auto* templates = Templates(TrackVariables::SEGMENT_PREFABS);
    if (!templates || segmentPrefabsCount <= 0) return false;
    int index = engine().random().Range(0, segmentPrefabsCount);
    segmentName = (*templates)[static_cast<size_t>(index)];
  }
  GameObject* spawned = pool->Spawn(segmentName, Vec3{}, Quat{}, &gameObject());
  if (!spawned) return false;
  splineTrans = spawned;
  ++segmentsLaid;

  // 5-7: record it and put it in place.
  if (auto* list = blackboard->Find<GameObjectList>(TrackVariables::SPAWNED_SEGMENTS)) list->value.push_back(spawned);
  splineComp = spawned->GetComponent<SplineComputer>();
  segmentCtrler = spawned->GetComponent<SegmentController>();
  if (!splineComp || !segmentCtrler || splineComp->pointCount() == 0) return true;
  splineYOffset = segmentCtrler->splineYOffset;
  if (splineYOffset == 0) {
    // The segment was spawned at the origin and has not been moved yet, so this y is the height
    // above its own origin; after SetPosition it would include the height of the track. Storing it
    // on the controller spares measuring the same object again, except when the height really is
    // 0.
    splineYOffset = splineComp->GetPoint(0).position.y;
    segmentCtrler->splineYOffset = splineYOffset;
  }
  // Brings the first path point to the height of the chain's end: with an end at y = 12 and an
  // offset of 2.5 the segment goes to y = 9.5, which puts its first point back at 12. Only y is
  // corrected, so a path has to start at local x = 0 to join without a step.
  spawned->transform().SetPosition({lastPtPos.x, lastPtPos.y - splineYOffset, 0});

  // 8: join the new path to the end of the previous one.
  if (!spawnedOnce)
    nodeConnectionsHandler = blackboard->Get<NodeConnectionsHandler*>(TrackVariables::DEFAULT_NODE_CONNECTIONS_HANDLER);
  // This is still the previous segment's handler, or the default one for the first segment. The
  // new segment's handler replaces it only afterwards, so that the old end is what gets connected
  // to the new path.
  if (nodeConnectionsHandler) nodeConnectionsHandler->AddConnection(splineComp);

  // 9-10: the new segment's end node sits on the last point of its end path.
  node = spawned->GetComponentInChildren<SplineNode>();
  // Asked again for the new segment, since with a gap the end node belongs on the child's path and
  // not on the root's.
  SplineComputer* end = EndPath(segmentCtrler, spawned, splineComp);
  if (node && end && end->pointCount() > 0) {
    int last = end->pointCount() - 1;
    node->UpdatePoint(end, last, end->GetPoint(last), true);
  }
  engine().timers().StartOnce(this, &SegmentSpawner::UpdateNodePosition, 0.1f);

  // 11.
  nodeConnectionsHandler = spawned->GetComponentInChildren<NodeConnectionsHandler>();
  // Set after the steps above, which still need to know whether this is the first segment.
  spawnedOnce = true;
  return true;
}

// Timer callback started by Lay. It reads the members when it fires, so it works on whichever
// segment is the latest by then, and moves the node to where that segment's end path finishes at
// that moment. A segment without a SplineNode leaves node null and nothing happens.
void SegmentSpawner::UpdateNodePosition() {
  if (!node || !splineTrans) return;
  SplineComputer* end = EndPath(segmentCtrler, splineTrans, splineComp);
  if (!end || end->pointCount() == 0) return;
  node->transform().SetPosition(end->GetPoint(end->pointCount() - 1).position);
}
