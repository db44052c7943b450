#include "scenes/run_stats.h"

#include <algorithm>

#include "platform/flow/blackboard.h"
#include "track/segment_spawner.h"
#include "track/track_variables.h"

int RunStats::segmentsSpawned() const { return spawner ? spawner->segmentsLaid : 0; }

void RunStats::LateUpdate() {
  if (!blackboard) return;
  // Found by name once per change of the blackboard's variables, not every frame.
  if (segmentsFrom != blackboard || segmentsAt != blackboard->version()) {
    segmentsFrom = blackboard;
    segmentsAt = blackboard->version();
    segments = blackboard->Find<GameObjectList>(TrackVariables::SPAWNED_SEGMENTS);
  }
  if (segments) segmentsLive = std::max(segmentsLive, static_cast<int>(segments->value.size()));
}
