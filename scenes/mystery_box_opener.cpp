#include "scenes/mystery_box_opener.h"

#include "platform/engine/engine.h"
#include "platform/flow/condition_task.h"
#include "platform/flow/state_machine.h"
#include "platform/storage/world_variable.h"
#include "platform/storage/world_variable_store.h"
#include "shop/mystery_box_reward_generator.h"
#include "track/mystery_box_killable_listener.h"

void MysteryBoxOpener::Start() { box = engine().worldVariables().Find(MysteryBoxKillableListener::MYSTERY_BOX); }

void MysteryBoxOpener::Update() {
  if (!box || !flow || box->Value() <= 0) return;
  if (flow->isStarted() && flow->activeStateName() != CLOSED) return;
  if (rewardWait && !rewardWait->isActive()) return;
  // The prize manager keeps the latest reward for the screens that show it; it must be listening
  // before the reward is announced.
  BraceUI::PrizeManager::Instance();
  box->SetDirect(0);
  ++opened;
  flow->SendEvent("Open");
}
