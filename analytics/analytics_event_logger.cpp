/*
 * Turns game moments into Analytics events, looking the service up anew for each one and dropping
 * the event when no Analytics object exists. The continue count lives in a world variable:
 * IncreaseContinueCount raises it and LogContinueCount sends its current value.
 * AttributionInitializer works apart from this and touches only its own flag and the log.
 */
#include "analytics/analytics_event_logger.h"

#include "analytics/analytics.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/spline/spline_computer.h"
#include "platform/storage/world_variable.h"
#include "platform/storage/world_variable_store.h"

namespace {

Analytics* Service(Engine& engine) { return Analytics::Find(engine); }

}  // namespace

void AnalyticsEventLogger::Start() {
  if (Analytics* a = Service(engine())) a->LogEvent("GameStart");
}

void AnalyticsEventLogger::IncreaseContinueCount() {
  if (WorldVariable* v = engine().worldVariables().Find(CONTINUE_COUNT)) v->SetDirect(v->Value() + 1);
}

void AnalyticsEventLogger::LogContinueCount() {
  WorldVariable* v = engine().worldVariables().Find(CONTINUE_COUNT);
  // A missing variable is reported as 0 rather than skipping the event.
  if (Analytics* a = Service(engine())) a->LogEvent("Continue", "Count", v ? v->Value() : 0);
}

void AnalyticsEventLogger::LogSegmentDeath(const SplineComputer* path) {
  if (!path) return;
  if (Analytics* a = Service(engine())) a->LogEvent("Segment Death", path->gameObject().name(), 1);
}

void AttributionInitializer::Start() {
  if (!enableAttribution) return;
  launchReported = true;
  Log::Info("Attribution: launch of {} (no attribution service on this machine)", appID);
}
