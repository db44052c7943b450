/*
 * Subscribes to the environment message from Awake to OnDestroy and routes each one, by its parsed
 * text, through a map of handlers to one of the public events.
 */
#include "track/environment_event_tracker.h"

#include "common/pelka_constants.h"
#include "platform/core/message_bus.h"
#include "platform/engine/engine.h"

void EnvironmentEventTracker::Awake() {
  // Filled before subscribing, so the first message already finds its handler. The lambdas reach
  // the events through this at call time, so goals attached later are served too.
  environmentTriggerMap = {
      {EnvironmentEvent::RockJump, [this] { onRockJump.Invoke(); }},
      {EnvironmentEvent::GapJump, [this] { onGapJump.Invoke(); }},
      {EnvironmentEvent::ForestPass, [this] { onForestPass.Invoke(); }},
      {EnvironmentEvent::VillagePass, [this] { onVillagePass.Invoke(); }},
      {EnvironmentEvent::Sunset, [this] { onSunset.Invoke(); }},
      {EnvironmentEvent::Sunrise, [this] { onSunrise.Invoke(); }},
      {EnvironmentEvent::OnPlatformRide, [this] { onRidePlatform.Invoke(); }},
  };
  engine().messageBus().Listen(PelkaConstants::ENVIRONMENT_TRIGGER, this,
                               &EnvironmentEventTracker::OnEnvironmentTrigger);
}

void EnvironmentEventTracker::OnDestroy() {
  engine().messageBus().StopListening(PelkaConstants::ENVIRONMENT_TRIGGER, this,
                                      &EnvironmentEventTracker::OnEnvironmentTrigger);
  environmentTriggerMap.clear();
}

void EnvironmentEventTracker::OnEnvironmentTrigger(const Message& message) {
  std::optional<EnvironmentEvent> event = ParseEnvironmentEvent(message.data.Text());
  if (!event) return;
  auto it = environmentTriggerMap.find(*event);
  // The map is public, so an entry may be gone or hold an empty function, and calling an empty
  // std::function throws.
  if (it != environmentTriggerMap.end() && it->second) it->second();
}
