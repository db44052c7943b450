/*
 * Runs the despawner's bulk return once and finishes successfully, even when no despawner is set.
 */
#include "track/despawn_all.h"

#include "track/segment_despawner.h"

void DespawnAll::OnExecute() {
  if (SegmentDespawner* d = segmentBoard.value()) d->DespawnAllSegments();
  EndAction(true);
}
