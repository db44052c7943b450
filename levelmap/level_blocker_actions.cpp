/*
 * Actions that query or change the LevelBlocker on a game object, each doing its work on entry.
 * All but ChangeBlockerState need only the blocker's level config; without one, the two checks
 * send failEvent and the others leave their output variable as it was.
 */
#include "levelmap/level_blocker_actions.h"

#include "levelmap/level_blocker.h"
#include "levelmap/level_locked_config.h"
#include "platform/core/game_object.h"
#include "platform/engine/engine.h"

using BraceUI::LevelBlocker;

// Null when the object, its LevelBlocker or that blocker's config is missing, so callers need a
// single check.
const LevelLockedConfig* BlockerConfig(GameObject* blocker) {
  LevelBlocker* b = blocker ? blocker->GetComponent<LevelBlocker>() : nullptr;
  return b ? b->config : nullptr;
}

void CanPurchaseLevel::OnEnter() {
  const LevelLockedConfig* c = BlockerConfig(blocker.value());
  SendEvent(c && c->CanPurchase(engine().worldVariables()) ? passEvent : failEvent);
}

void CanUnlockLevel::OnEnter() {
  const LevelLockedConfig* c = BlockerConfig(blocker.value());
  if (c && c->CanUnlockNow(engine().worldVariables())) {
    SendEvent(passEvent);
    return;
  }
  SendEvent(failEvent);
  Finish();
}

void ChangeBlockerState::OnEnter() {
  GameObject* o = blocker.value();
  LevelBlocker* b = o ? o->GetComponent<LevelBlocker>() : nullptr;
  std::string name = state.value();
  // The three names differ, so at most one line applies; another name, say "Open", leaves the
  // blocker's state alone.
  if (b && name == LevelBlocker::UNBLOCKED) b->SetUnblocked();
  if (b && name == LevelBlocker::BLOCKED) b->SetBlocked();
  if (b && name == LevelBlocker::ACTIVE) b->SetActive();
  Finish();
}

void GetLevelBlockerLevelName::OnEnter() {
  if (const LevelLockedConfig* c = BlockerConfig(blocker.value())) levelName.SetValue(c->levelName);
  Finish();
}

void GetLevelBlockerPrice::OnEnter() {
  if (const LevelLockedConfig* c = BlockerConfig(blocker.value())) price.SetValue(c->price);
  Finish();
}

// The text is made from the world variables as they stand on entry.
void SetPurchaseLevelText::OnEnter() {
  if (const LevelLockedConfig* c = BlockerConfig(blocker.value()))
    messageText.SetValue(c->GetPurchaseLevelMessage(engine().worldVariables()));
  Finish();
}

void SetUnlockLevelText::OnEnter() {
  if (const LevelLockedConfig* c = BlockerConfig(blocker.value()))
    messageText.SetValue(c->GetUnlockLevelMessage(engine().worldVariables()));
  Finish();
}
