/*
 * Collects the run's counts in two ways: bus messages bring power-ups, environment events and
 * phase changes, while LateUpdate polls two flags to follow the mystery box. WriteJson can be
 * called at any point and writes the counts so far.
 */
#include "scenes/track_life_stats.h"

#include <string>

#include "common/pelka_constants.h"
#include "platform/core/message_bus.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/storage/preferences.h"
#include "platform/storage/world_variable.h"
#include "platform/storage/world_variable_store.h"
#include "scenes/game_scene_parts.h"

namespace {
constexpr const char* MYSTERY_BOX_SPAWNED = "MysteryBoxSpawned";
}

void TrackLifeStats::Awake() {
  MessageBus& bus = engine().messageBus();
  bus.Listen(PelkaConstants::POWERUP_ACTIVATED, this, &TrackLifeStats::OnPowerup);
  bus.Listen(PelkaConstants::ENVIRONMENT_TRIGGER, this, &TrackLifeStats::OnEnvironment);
  bus.Listen(PelkaConstants::TIME_CHANGED, this, &TrackLifeStats::OnTimeChanged);
  WorldVariableStore& vars = engine().worldVariables();
  // Stays null when the variable does not exist, and LateUpdate then reads it as 0.
  boxSpawned = vars.Has(MYSTERY_BOX_SPAWNED) ? vars.Find(MYSTERY_BOX_SPAWNED) : nullptr;
  // Taking the present value as the baseline means a flag already raised at this point is not
  // counted as a new box.
  lastSpawned = boxSpawned ? boxSpawned->Value() : 0;
}

// Mirrors Awake, so that the bus keeps no handler pointing at a destroyed component.
void TrackLifeStats::OnDestroy() {
  MessageBus& bus = engine().messageBus();
  bus.StopListening(PelkaConstants::POWERUP_ACTIVATED, this, &TrackLifeStats::OnPowerup);
  bus.StopListening(PelkaConstants::ENVIRONMENT_TRIGGER, this, &TrackLifeStats::OnEnvironment);
  bus.StopListening(PelkaConstants::TIME_CHANGED, this, &TrackLifeStats::OnTimeChanged);
}

void TrackLifeStats::LateUpdate() {
  int spawned = boxSpawned ? boxSpawned->Value() : 0;
  // Counts only the step up from 0: values of 0, 1, 1 over three frames make one box.
  if (spawned > 0 && lastSpawned == 0) {
    ++mysteryBoxesSpawned;
    // Set before the pending flag is tested below, so a box put out and collected within one frame
    // counts in both totals.
    awaitingPickup = true;
  }
  lastSpawned = spawned;
  // The box put out this run is no longer pending: it was collected (perhaps in the same frame).
  if (awaitingPickup && !engine().preferences().GetBool(PickableConstants::PENDING_MYSTERY_BOX)) {
    ++mysteryBoxesCollected;
    awaitingPickup = false;
  }
}

void TrackLifeStats::OnPowerup(const Message& message) {
  // A text that names no power-up type is ignored; otherwise the enum value is the index into the
  // counts.
  if (auto type = ParsePowerupType(message.data.Text())) ++powerups[static_cast<size_t>(*type)];
}

void TrackLifeStats::OnEnvironment(const Message& message) {
  if (auto event = ParseEnvironmentEvent(message.data.Text())) ++environment[static_cast<size_t>(*event)];
}

void TrackLifeStats::OnTimeChanged(const Message& message) {
  if (auto phase = TimeEventFrom(message.data)) timeOfDay = *phase;
}

void TrackLifeStats::WriteJson(nlohmann::json& out) const {
  nlohmann::json& p = out["powerups"];
  // Zero counts are written too, so the summary has an entry for every type.
  for (size_t i = 0; i < powerups.size(); ++i) p[std::string(POWERUP_TYPE_NAMES[i])] = powerups[i];
  nlohmann::json& e = out["environment"];
  for (size_t i = 0; i < environment.size(); ++i) e[std::string(ENVIRONMENT_EVENT_NAMES[i])] = environment[i];
  out["mysteryBoxes"] = {{"spawned", mysteryBoxesSpawned}, {"collected", mysteryBoxesCollected}};
  out["timeOfDay"] = std::string(TimeEventName(timeOfDay));
}

TrackLifeStats& AddTrackLifeStats(GameSceneParts& parts) {
  GameObject& o = parts.scene->CreateObject("TrackLifeStats", parts.world);
  return *o.AddComponent<TrackLifeStats>();
}
