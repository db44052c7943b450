// The mystery-box reward in the flows: a state action that draws one, a graph condition that is true
// once per announced reward (filling the icon, message and claim for the screen), and the claim task.
#pragma once

#include <functional>
#include <string>

#include "platform/core/message_bus.h"
#include "platform/flow/action_task.h"
#include "platform/flow/bb_parameter.h"
#include "platform/flow/condition_task.h"
#include "platform/flow/state_action.h"

class GameObject;

namespace BraceUI {

class GenerateInGameReward : public StateAction {
 public:
  // The object carrying the MysteryBoxRewardGenerator.
  GameObject* mysteryBoxRewardGenerator = nullptr;

  void OnEnter() override;
};

class CheckRewardEvent : public ConditionTask {
 public:
  BBParameter<std::string> icon;
  BBParameter<std::string> messageText;
  BBParameter<std::function<void()>> claimAction;

  void OnEnable() override;
  void OnDisable() override;
  bool Check() override { return false; }

 private:
  void OnReward(const Message& message);
  bool listening = false;
};

class ClaimRewardTask : public ActionTask {
 public:
  BBParameter<std::function<void()>> claimAction;

  void OnExecute() override;
};

}  // namespace BraceUI
