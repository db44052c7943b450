/*
 * Hands the laying to a coroutine on the spawner and ends the action at once. With a count of 3,
 * segments 0, 1 and 2 are requested at about 0, 0.3 and 0.6 s.
 */
#include "track/spawn_segment_action.h"

#include "platform/core/log.h"
#include "track/segment_spawner.h"

void SpawnSegmentAction::OnExecute() {
  SegmentSpawner* spawner = segmentSpawner.value();
  if (spawner && indexValue > 0) spawner->StartCoroutine(LaySegments(spawner, indexValue));
  EndAction(true);
}

Coroutine SpawnSegmentAction::LaySegments(SegmentSpawner* spawner, int count) {
  for (int i = 0; i < count; ++i) {
    Log::Info("Spawning segment");
    spawner->SpawnSpecificSegmenet(i);
    co_await Wait(0.3f);
  }
  co_await EndOfFrame();
}
