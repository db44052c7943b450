/*
 * Keeps two tallies of coins, high fives and cleared gaps: plain members for this run, and store
 * variables that Awake looks up once by name. Coins and high fives arrive by direct calls, gaps
 * through the message bus.
 */
#include "scenes/run_counters.h"

#include "common/environment_event.h"
#include "common/pelka_constants.h"
#include "platform/core/message_bus.h"
#include "platform/core/saturating.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/storage/world_variable.h"
#include "platform/storage/world_variable_store.h"
#include "scenes/game_scene_parts.h"

void RunCounters::Awake() {
  WorldVariableStore& vars = engine().worldVariables();
  coinsCollected = vars.Find(COINS_COLLECTED);
  coins = vars.Find(COINS);
  highFive = vars.Find(HIGH_FIVE);
  gaps = vars.Find(GAPS_JUMPED);
  engine().messageBus().Listen(PelkaConstants::ENVIRONMENT_TRIGGER, this, &RunCounters::OnEnvironmentEvent);
}

void RunCounters::OnDestroy() {
  // Names the same key, object and method as the Listen in Awake, so the bus is not left calling a
  // destroyed component.
  engine().messageBus().StopListening(PelkaConstants::ENVIRONMENT_TRIGGER, this, &RunCounters::OnEnvironmentEvent);
}

void RunCounters::Add(WorldVariable* variable, int amount) {
  // A name the store did not find is skipped here, while the run's own member still counts.
  if (variable) variable->SetDirect(saturating::Add(variable->Value(), amount));
}

void RunCounters::AddCoins(int amount) {
  // Coins only go up: 5 and then -3 leaves both tallies 5 higher.
  if (amount <= 0) return;
  coinsThisRun = saturating::Add(coinsThisRun, amount);
  Add(coinsCollected, amount);
  Add(coins, amount);
}

void RunCounters::AddHighFive() {
  highFives = saturating::Add(highFives, 1);
  Add(highFive, 1);
}

void RunCounters::OnEnvironmentEvent(const Message& message) {
  if (ParseEnvironmentEvent(message.data.Text()) != EnvironmentEvent::GapJump) return;
  gapsJumped = saturating::Add(gapsJumped, 1);
  Add(gaps, 1);
}

RunCounters& AddRunCounters(GameSceneParts& parts) {
  GameObject& o = parts.scene->CreateObject("RunCounters", parts.world);
  return *o.AddComponent<RunCounters>();
}
