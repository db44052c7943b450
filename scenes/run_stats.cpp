#include "scenes/run_stats.h"

#include <algorithm>

#include "platform/flow/blackboard.h"
#include "track/segment_spawner.h"
#include "track/track_variables.h"

int RunStats::segmentsSpawned() const { return spawner ? spawner->segmentsLaid : 0; }

void RunStats::LateUpdate() {
  if (!blackboard) return;
  if (auto* list = blackboard->Find<GameObjectList>(TrackVariables::SPAWNED_SEGMENTS))
    segmentsLive = std::max(segmentsLive, static_cast<int>(list->value.size()));
}
