// Counts what the track's life did in a run for the headless summary: powerups picked up, environment
// events, mystery boxes put out and collected, and the present time of day.
#pragma once

#include <array>
#include <string_view>

#include <nlohmann/json.hpp>

#include "common/environment_event.h"
#include "common/powerup_type.h"
#include "common/time_event.h"
#include "platform/core/component.h"

class WorldVariable;
struct GameSceneParts;
struct Message;

class TrackLifeStats : public Component {
 public:
  std::array<int, POWERUP_TYPE_COUNT> powerups{};
  std::array<int, ENVIRONMENT_EVENT_COUNT> environment{};
  int mysteryBoxesSpawned = 0;
  int mysteryBoxesCollected = 0;
  // The ambience starts every run in the day.
  TimeEvent timeOfDay = TimeEvent::Day;

  void Awake() override;
  void OnDestroy() override;
  // Mystery boxes are seen through their flags: the run's "MysteryBoxSpawned" rising (at most once a
  // run), and then the pending box being cleared when it is collected.
  void LateUpdate() override;

  void OnPowerup(const Message& message);
  void OnEnvironment(const Message& message);
  void OnTimeChanged(const Message& message);

  // "powerups", "environment", "mysteryBoxes" and "timeOfDay" members of `out`.
  void WriteJson(nlohmann::json& out) const;

 private:
  WorldVariable* boxSpawned = nullptr;
  int lastSpawned = 0;
  bool awaitingPickup = false;
};

// Adds the counter to the run scene (call once while building it).
TrackLifeStats& AddTrackLifeStats(GameSceneParts& parts);
